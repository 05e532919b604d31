/*
 * Keeps the player's relation lists, their counts, the search rows and the death-record lines in
 * memory. SetFullList, MergeUpdates and AddOrDelete change the lists and end in SortAndSum, which
 * orders them, drops rows that can't be shown and refreshes the counts that GetOnlineAndTotalNum
 * hands to the tab captions. Readers therefore see sorted, filtered lists between calls. A role
 * with two relations stands in two lists as two separate copies.
 */
#include "client/game/society/SocietyData.h"

#include <algorithm>
#include <ctime>

#include "client/config/Language.h"
#include "client/config/SceneConfig.h"
#include "client/game/common/TabIndex.h"
#include "client/gameui/richtext/Markup.h"
#include "protocolcommon/CommonReader.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

// A relation entry stands in its list when it has a name and a profession of 1 to 3.
bool IsShown(const RelationEntry& entry) {
  return !entry.name.empty() && entry.prof >= 1 && entry.prof <= 3;
}

// Overwrites what an update carries; the row keeps its time and its second relation.
void Overwrite(RelationEntry& row, const RelationEntry& update) {
  // The row's type stays too, so a row in the list of the update's second relation still names its
  // own list.
  row.name = update.name;
  row.prof = update.prof;
  row.level = update.level;
  row.avatar_id = update.avatar_id;
  row.feel = update.feel;
  row.sex = update.sex;
  row.guild_name = update.guild_name;
  row.is_online = update.is_online;
  row.intimacy = update.intimacy;
}

// The type must match the list that holds the copy, because a row's menu is chosen by that type
// and not by the list.
RelationEntry CopyAs(const RelationEntry& entry, SOCIETY_RELATION_TYPE type) {
  RelationEntry copy = entry;
  copy.type = type;
  return copy;
}

}  // namespace

SocietyData::SocietyData()
    : Singleton(this, "SocietyData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {}

// Replaces all lists at once. An entry with type FRIEND and type2 ENEMY gives one row in each
// list, and both types are returned; an entry without a type is skipped, even if it has a type2.
std::set<SOCIETY_RELATION_TYPE> SocietyData::SetFullList(const std::vector<RelationEntry>& entries) {
  relation_list_.clear();
  std::set<SOCIETY_RELATION_TYPE> touched;
  for (const RelationEntry& entry : entries) {
    if (!entry.type) continue;
    ListOf(*entry.type).push_back(entry);
    touched.insert(*entry.type);
    if (entry.type2) {
      ListOf(*entry.type2).push_back(CopyAs(entry, *entry.type2));
      touched.insert(*entry.type2);
    }
  }
  // An empty list is counted too, so the captions never show roles that are gone.
  SortAndSum();
  return touched;
}

// Unlike SetFullList, this leaves roles that the message doesn't mention in place. A known role is
// overwritten in its row, a new one is appended.
std::set<SOCIETY_RELATION_TYPE> SocietyData::MergeUpdates(const std::vector<RelationEntry>& entries) {
  std::set<SOCIETY_RELATION_TYPE> touched;
  const auto merge = [&](SOCIETY_RELATION_TYPE type, const RelationEntry& entry) {
    RelationList& list = ListOf(type);
    const auto row = std::ranges::find(list, entry.role_id, &RelationEntry::role_id);
    if (row != list.end()) {
      Overwrite(*row, entry);
    } else {
      list.push_back(CopyAs(entry, type));
    }
    touched.insert(type);
  };
  for (const RelationEntry& entry : entries) {
    if (!entry.type) continue;
    merge(*entry.type, entry);
    if (entry.type2) merge(*entry.type2, entry);
  }
  SortAndSum();
  return touched;
}

void SocietyData::AddOrDelete(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE column, int64_t role_id,
                              const RelationEntry& entry) {
  using enum SOCIETY_RELATION_TYPE;
  // Searches from the back and erases one row at most; an absent role changes nothing. The
  // std::next before base() is needed because a reverse iterator's base points one element past
  // the row it stands for.
  const auto remove_last = [this, role_id](SOCIETY_RELATION_TYPE type) {
    RelationList& list = ListOf(type);
    const auto row = std::ranges::find(list.rbegin(), list.rend(), role_id, &RelationEntry::role_id);
    if (row != list.rend()) list.erase(std::next(row).base());
  };
  ListOf(column);
  if (operation == SOCIETY_OPERATE_TYPE::ADD) {
    // A role can't be friend and blacklisted at once, so adding it to one list takes it off the
    // other. The enemy list is left alone.
    if (column == BLACKLIST) remove_last(FRIEND);
    if (column == FRIEND) remove_last(BLACKLIST);
    ListOf(column).push_back(CopyAs(entry, column));
  } else {
    remove_last(column);
  }
  SortAndSum();
}

const SocietyData::RelationList& SocietyData::GetRelationshipList(SOCIETY_RELATION_TYPE type) const {
  // Const lookup can't create a missing list, so callers get a reference to this shared empty one.
  static const RelationList none;
  const auto found = relation_list_.find(type);
  return found == relation_list_.end() ? none : found->second;
}

bool SocietyData::IsInList(SOCIETY_RELATION_TYPE type, int64_t role_id) const {
  return std::ranges::find(GetRelationshipList(type), role_id, &RelationEntry::role_id) !=
         GetRelationshipList(type).end();
}

bool SocietyData::IsMyFriend(int64_t role_id) const {
  return IsInList(SOCIETY_RELATION_TYPE::FRIEND, role_id);
}

// Turns a tab index into a position in the counts, and gives zeros before the data object exists.
SocietySum SocietyData::GetOnlineAndTotalNum(int tab_index) {
  if (Instance == nullptr) return {};
  if (tab_index == TabIndex::society_friend) return Instance->sum_up_[0];
  if (tab_index == TabIndex::society_enemy) return Instance->sum_up_[1];
  if (tab_index == TabIndex::society_blacklist) return Instance->sum_up_[2];
  return {};
}

void SocietyData::DelSearchResultData(int32_t role_id) {
  std::erase_if(search_result_, [role_id](const RoleSearchEntry& row) { return row.role_id == role_id; });
}

void SocietyData::SetDeadRecords(const std::vector<DeadRecordEntry>& records, const SceneLookup& scenes) {
  if (records.empty()) return;
  dead_record_list.clear();
  std::shared_ptr<const SceneConfig> scene;
  for (const DeadRecordEntry& record : records) {
    // Looks a scene up again only when the id changes, so a run of deaths in one scene costs one
    // lookup. A scene that wasn't found is asked for again at the next record.
    if (!scene || scene->id != record.scene_id) scene = scenes ? scenes(record.scene_id) : nullptr;
    const std::string scene_name = scene ? scene->name : "**";
    // Widened to 64 bits before the base is added, so the sum can't wrap in 32 bits.
    const std::tm time = TimeUtil::ServerLocalTime(static_cast<int64_t>(record.dead_time) + MINI_TIME_BASE);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024 and 1. The names are
    // escaped because the line is parsed as rich text later.
    dead_record_list.push_back(Language::Format(
        "Society", "DeadRecordString", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour,
        time.tm_min, RichTextUtil::Escape(scene_name), RichTextUtil::Escape(record.name)));
  }
}

void SocietyData::SortAndSum() {
  // Creates the three counted lists if they are missing, so that an empty one gets a count of 0/0
  // instead of keeping its old numbers.
  for (size_t index = 0; index < sum_up_.size(); ++index) ListOf(static_cast<SOCIETY_RELATION_TYPE>(index));
  for (auto& [type, list] : relation_list_) {
    std::ranges::sort(list, [](const RelationEntry& a, const RelationEntry& b) {
      if (a.is_online != b.is_online) return a.is_online == SOCIETY_ONLINE;
      return a.level > b.level;
    });
    // Taken before the erase below: of 5 rows with one nameless, total is 5 while online can be 4
    // at most.
    SocietySum sum{.online = 0, .total = static_cast<int>(list.size())};
    std::erase_if(list, [](const RelationEntry& row) { return !IsShown(row); });
    sum.online = static_cast<int>(std::ranges::count(list, SOCIETY_ONLINE, &RelationEntry::is_online));
    const auto index = static_cast<size_t>(type);
    // Types beyond the three counted ones are sorted and filtered but have no count.
    if (index < sum_up_.size()) sum_up_[index] = sum;
  }
}

}  // namespace ostrel
