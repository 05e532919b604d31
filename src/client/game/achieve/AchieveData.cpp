/*
 * Turns the static achievement tables and the server's flags into the lists, marks and medal
 * figures the windows read. The constructor sorts the records once into group lists, liveness
 * tasks and liveness chests, all holding pointers into tables_, so its records must not move or
 * change in number afterwards. The setters write the raw maps first; those that touch a finish or
 * claim flag then bring the group concerned up to date through RefreshGroup. The medal is not
 * stored: its level and star are decoded from a role attribute at each call.
 */
#include "client/game/achieve/AchieveData.h"

#include <algorithm>
#include <tuple>

#include "client/game/common/CommonFunc.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"

namespace ostrel {
namespace {

constexpr size_t MAX_TAB_NAMES = 9;
constexpr int LISTED = 0;
constexpr int LIVENESS = 2;
// The medal attribute packs two numbers: the star in the low 16 bits and the level above them.
// 0x20003 reads as level 2, star 3.
constexpr int MEDAL_SHIFT = 16;
constexpr int STAR_MASK = 0xFFFF;

int64_t MedalAttr() {
  return static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_MEDAL_LEVEL));
}

}  // namespace

// The body loops over the member tables_, not the parameter: the parameter has been moved from,
// and the lists need addresses that live as long as this object.
AchieveData::AchieveData(AchieveTables tables) : Singleton(this, "AchieveData"), tables_(std::move(tables)) {
  std::vector<const AchieveRecord*> listed;
  for (const AchieveRecord& record : tables_.records) {
    if (record.isDelete) continue;
    // A record whose showPos is neither 0 nor 2 joins no list; its flags are still kept by id.
    if (record.showPos == LISTED) {
      listed.push_back(&record);
    } else if (record.showPos == LIVENESS) {
      (record.groupId == 0 ? active_list_ : active_prize_).push_back(&record);
    }
  }
  // Equal thresholds fall back to the id, which keeps the order fixed. A chest whose event has no
  // threshold sorts as 0.
  std::sort(active_prize_.begin(), active_prize_.end(),
            [this](const AchieveRecord* a, const AchieveRecord* b) {
              return std::pair(GetPrizeThreshold(*a), a->id) < std::pair(GetPrizeThreshold(*b), b->id);
            });
  // Group() itself is included, so with 9 names the groups 0 to 9 are built, and a record with a
  // higher groupId is not listed. Indexing the maps also creates an empty list for a group without
  // records.
  for (int group = 0; group <= Group(); ++group) {
    std::vector<AchieveEntry>& entries = achieve_data_[group];
    std::vector<const AchieveRecord*>& records = single_group_config_[group];
    for (const AchieveRecord* record : listed) {
      if (record->groupId != group) continue;
      records.push_back(record);
      total_group_[record->id] = group;
      AchieveEntry entry{.name = record->name,
                         .index_id = record->id,
                         .event_id = record->event_id,
                         .consume = record->count,
                         .current_index = group};
      if (!record->awards.empty()) entry.award_1 = record->awards[0].count;
      if (record->awards.size() > 1) entry.award_2 = record->awards[1].count;
      entries.push_back(std::move(entry));
    }
  }
}

// Both flags of each id are overwritten, but an event missing from the message keeps its earlier
// count. The flags must be in place before the groups are refreshed, because RefreshGroup copies
// them into the entries.
void AchieveData::SetAchieveInfo(const SCAchieveInfo& message) {
  for (int id = 0; id <= tables_.max; ++id) {
    reward_flag_t_[id] = {message.IsFinished(static_cast<size_t>(id)) ? 1 : 0,
                          message.IsRewarded(static_cast<size_t>(id)) ? 1 : 0};
  }
  for (const AchieveCounter& counter : message.type_flag_t)
    achieve_id_need_[counter.eventid].counts = counter.counts;
  for (int group = 0; group <= Group(); ++group) RefreshGroup(group, true);
}

void AchieveData::SetFinishOne(int achieve_id) {
  reward_flag_t_[achieve_id].finish = 1;
  // Liveness ids are not in total_group_, so for them the flag alone changes. A listed group is
  // recounted only if the full status has counted it before; until then its mark stays absent and
  // reads as 0.
  if (auto found = total_group_.find(achieve_id); found != total_group_.end())
    RefreshGroup(found->second, data_number_tab_.contains(found->second));
}

void AchieveData::SetEventCount(int event_id, int32_t counts) {
  achieve_id_need_[event_id].counts = counts;
}

// A result of 0 changes nothing. Any other value is stored as it came, and since only a reward of
// 0 counts as claimable, the entry leaves the group's count.
void AchieveData::SetRewardResult(int achieve_id, int result) {
  if (result == 0) return;
  reward_flag_t_[achieve_id].reward = result;
  if (auto found = total_group_.find(achieve_id); found != total_group_.end())
    RefreshGroup(found->second, data_number_tab_.contains(found->second));
}

// Copies the flags into the group's entries, counts those finished and unclaimed, and sorts again.
// An entry without a stored state keeps its own values. Without recount the list is still updated,
// but the number and the mark stay as they were.
void AchieveData::RefreshGroup(int group, bool recount) {
  std::vector<AchieveEntry>& entries = achieve_data_[group];
  int claimable = 0;
  for (AchieveEntry& entry : entries) {
    if (auto state = reward_flag_t_.find(entry.index_id); state != reward_flag_t_.end()) {
      entry.finishs = state->second.finish;
      entry.rewards = state->second.reward;
    }
    if (entry.finishs == 1 && entry.rewards == 0) ++claimable;
  }
  SortEntries(entries);
  if (!recount) return;
  data_number_tab_[group] = claimable;
  data_index_tab_[group] = claimable > 0 ? 1 : 0;
}

void AchieveData::SortEntries(std::vector<AchieveEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const AchieveEntry& a, const AchieveEntry& b) {
    // Negating finishs puts finished entries before unfinished ones among the unclaimed. With id 5
    // finished, id 3 unfinished and id 1 claimed, the keys (0,-1,5), (0,0,3) and (1,-1,1) give the
    // order 5, 3, 1.
    return std::tuple(a.rewards, -a.finishs, a.index_id) < std::tuple(b.rewards, -b.finishs, b.index_id);
  });
}

std::vector<std::string> AchieveData::GetAchieveNameList() const {
  const size_t count = std::min(MAX_TAB_NAMES, tables_.group_names.size());
  return {tables_.group_names.begin(), tables_.group_names.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::vector<const AchieveRecord*> AchieveData::GetGroupData(int group) const {
  auto found = single_group_config_.find(group);
  return found != single_group_config_.end() ? found->second : std::vector<const AchieveRecord*>{};
}

const std::vector<AchieveEntry>& AchieveData::GetAchieveListData(int group) const {
  // The result is a reference, so an unknown group needs an empty list that outlives the call.
  static const std::vector<AchieveEntry> NONE;
  auto found = achieve_data_.find(group);
  return found != achieve_data_.end() ? found->second : NONE;
}

AchieveState AchieveData::GetAwardType(int achieve_id) const {
  auto found = reward_flag_t_.find(achieve_id);
  return found != reward_flag_t_.end() ? found->second : AchieveState{};
}

AchieveEventCount AchieveData::GetEventCount(int event_id) const {
  auto found = achieve_id_need_.find(event_id);
  return found != achieve_id_need_.end() ? found->second : AchieveEventCount{};
}

int AchieveData::GetAchievementData() const {
  for (int group = 0; group <= Group(); ++group) {
    if (GetGroupMark(group) == 1) return 1;
  }
  return 0;
}

int AchieveData::GetGroupMark(int group) const {
  auto found = data_index_tab_.find(group);
  return found != data_index_tab_.end() ? found->second : 0;
}

std::vector<const AchieveRecord*> AchieveData::GetLivenessList() const {
  // Sorts a copy and leaves active_list_ as loaded. Unlike in SortEntries, finish is not negated,
  // so open tasks come before claimable ones.
  std::vector<const AchieveRecord*> tasks = active_list_;
  std::sort(tasks.begin(), tasks.end(), [this](const AchieveRecord* a, const AchieveRecord* b) {
    const AchieveState sa = GetAwardType(a->id);
    const AchieveState sb = GetAwardType(b->id);
    return std::tuple(sa.reward, sa.finish, a->id) < std::tuple(sb.reward, sb.finish, b->id);
  });
  return tasks;
}

int AchieveData::GetPrizeThreshold(const AchieveRecord& prize) const {
  auto found = tables_.thresholds.find(prize.event_id);
  return found != tables_.thresholds.end() ? found->second : 0;
}

int AchieveData::GetLivenessNum() const {
  for (const AchieveRecord* prize : active_prize_) {
    const AchieveState state = GetAwardType(prize->id);
    if (state.finish == 1 && state.reward == 0) return 1;
  }
  return 0;
}

std::pair<int, int> AchieveData::GetMedalLevel() const {
  const int64_t value = MedalAttr();
  return {static_cast<int>(value >> MEDAL_SHIFT), static_cast<int>(value & STAR_MASK)};
}

bool AchieveData::IsActived() const {
  return GetMedalLevel().first > 0;
}

int AchieveData::GetMedalIndex() const {
  const auto [level, star] = GetMedalLevel();
  // Positions count from 1 across all levels: with 5 stars to a level, level 2 star 3 is (2 - 1) *
  // 5 + 3 = 8. Level 0 star 0 gives -5, which GetMedalLevelConfig answers with null.
  return (level - 1) * tables_.badge.starToLvl + star;
}

// Callers also ask for position + 1 and take null as the sign that no further step exists.
const MedalRow* AchieveData::GetMedalLevelConfig(int index) const {
  if (index < 1 || static_cast<size_t>(index) > tables_.badge.leveldetail.size()) return nullptr;
  return &tables_.badge.leveldetail[static_cast<size_t>(index - 1)];
}

std::optional<std::string> AchieveData::GetMedalName(int level) const {
  if (level < 1 || static_cast<size_t>(level) > tables_.badge.medal.size()) return std::nullopt;
  return tables_.badge.medal[static_cast<size_t>(level - 1)].name;
}

int AchieveData::GetMedalIcon(int level) const {
  if (level < 1 || static_cast<size_t>(level) > tables_.badge.medal.size()) return -1;
  return tables_.badge.medal[static_cast<size_t>(level - 1)].icon;
}

int AchieveData::GetMedalData() const {
  const RolePort& role = RolePort::Get();
  if (!IsActived()) {
    // Circle and level are joined into one number to match openLvl: circle 1 at level 80 gives
    // 1080.
    const double reached =
        role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE) * 1000 + role.GetAttr(OBJ_ATTR::CREATURE_LEVEL);
    return reached >= tables_.badge.openLvl ? 1 : 0;
  }
  const int position = GetMedalIndex();
  const MedalRow* row = GetMedalLevelConfig(position);
  // The current row holds the price of the next step, so both rows must exist before the price is
  // compared.
  if (row == nullptr || GetMedalLevelConfig(position + 1) == nullptr) return 0;
  const double coins = CommonFunc::CheckMoneyCount(OBJ_ATTR::ACTOR_BIND_COIN);
  return static_cast<double>(row->needexp) <= role.GetAttr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE) &&
                 static_cast<double>(row->needcoin) <= coins
             ? 1
             : 0;
}

}  // namespace ostrel
