/*
 * Holds the config tables and the boss lists by kind, and answers the questions of the boss pages,
 * the soul page and the scene maps from them. A kind's list is replaced whole and sorted, after
 * which UpdateCanKillBossList gathers the waiting-free records into the CAN_KILL list; both lists
 * share the same record objects. Stored refresh times are not ticked down here: the time left is
 * worked out at each read from the moment the record arrived. The field-boss groups and the soul
 * shop rows are built on first use and kept.
 */
#include "client/game/boss/BossData.h"

#include <algorithm>
#include <set>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "client/ports/MonthCardPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

}  // namespace

BossData::BossData(BossTables tables) : Singleton(this, "BossData"), tables_(std::move(tables)) {}

// The list is stored before sorting because SortBossInfoList looks it up by kind. Whatever kind
// the caller left in the list is overwritten, so key and content agree.
void BossData::SetBossInfoList(int boss_type, BossList list) {
  list.boss_type = boss_type;
  boss_list_[boss_type] = std::move(list);
  SortBossInfoList(boss_type);
}

// Personal bosses keep the order they arrived in. A list of fewer than two records returns early,
// so its sortIndex is not filled in either.
void BossData::SortBossInfoList(int boss_type) {
  BossList* list = FindBossList(boss_type);
  if (list == nullptr || list->records.size() < 2 || boss_type == BOSS_TYPE::PERSON) return;
  for (const BossInfoPtr& record : list->records) {
    // A record without a config row keeps the sortIndex it already has and is still sorted by it.
    if (const BossCfgRow* row = GetBossCfgByTypeAndId(list->boss_type, record->bossId)) {
      record->sortIndex = row->sortIndex;
    }
  }
  std::sort(list->records.begin(), list->records.end(), [](const BossInfoPtr& a, const BossInfoPtr& b) {
    if (a->sortIndex != b->sortIndex) return a->sortIndex < b->sortIndex;
    // The id breaks ties, since std::sort may otherwise put records of equal sortIndex in any
    // order.
    return a->bossId < b->bossId;
  });
}

// Built from nothing each time, so a boss that is no longer alive drops out. The result is stored
// even when empty, which makes the CAN_KILL kind present from the first call on.
void BossData::UpdateCanKillBossList() {
  BossList can_kill{.boss_type = BOSS_TYPE::CAN_KILL};
  for (int type = 1; type <= BOSS_TYPE::MAX; ++type) {
    if (type == BOSS_TYPE::PERSON || type == BOSS_TYPE::NEWHOME || type == BOSS_TYPE::ELITE) continue;
    const BossList* list = FindBossList(type);
    if (list == nullptr) continue;
    for (const BossInfoPtr& record : list->records) {
      if (record->refresh_time > 0) continue;
      // Of the kinds gathered here, only this one is also filtered by the role's circle.
      if (type == BOSS_TYPE::CIRCLE && !IsCanKill(BOSS_TYPE::CIRCLE, record->bossId)) continue;
      // Copies the pointer, not the record, so a change to the record shows in both lists.
      can_kill.records.push_back(record);
    }
  }
  boss_list_[BOSS_TYPE::CAN_KILL] = std::move(can_kill);
}

const BossList& BossData::GetBossListByBossType(int boss_type) const {
  // A shared empty list lets the method return a reference for a kind never stored; callers can't
  // tell that from a stored empty list.
  static const BossList EMPTY;
  const auto found = boss_list_.find(boss_type);
  return found != boss_list_.end() ? found->second : EMPTY;
}

BossList* BossData::FindBossList(int boss_type) {
  const auto found = boss_list_.find(boss_type);
  return found != boss_list_.end() ? &found->second : nullptr;
}

// Counts the unbroken run from kind 1: kinds 1, 2 and 4 give 2, and kinds 2 and 3 without 1 give
// 0.
int BossData::CountStoredKindsFromFirst() const {
  int count = 0;
  while (boss_list_.contains(count + 1)) ++count;
  return count;
}

std::optional<int> BossData::GetBossTypeByIndex(int index) {
  // Accepts a page number or a two-digit tab index, whose tens digit is the page: 3, 30 and 35 all
  // give SPECIAL. 100 becomes 10 and yields nothing.
  if (index >= 10) index /= 10;
  static constexpr int BY_TAB[] = {BOSS_TYPE::CAN_KILL, BOSS_TYPE::WILD,   BOSS_TYPE::SPECIAL, BOSS_TYPE::VIP,
                                   BOSS_TYPE::PERSON,   BOSS_TYPE::CIRCLE, BOSS_TYPE::ELITE};
  if (index < 1 || index > 7) return std::nullopt;
  return BY_TAB[index - 1];
}

const BossCfgRow* BossData::GetBossCfgByTypeAndId(int boss_type, int boss_id) const {
  for (const BossGroup& group : tables_.BossChallengeConfig) {
    if (group.bossType != boss_type) continue;
    for (const BossCfgRow& row : group.bosses) {
      if (row.bossId == boss_id) return &row;
    }
    // The first group of a kind decides; a second group with the same bossType would not be
    // searched.
    return nullptr;
  }
  return nullptr;
}

const BossPoint* BossData::GetBossPoint(int boss_type, int boss_id) const {
  const auto kind = tables_.BossMapPoint.find(boss_type);
  if (kind == tables_.BossMapPoint.end()) return nullptr;
  const auto point = kind->second.points.find(boss_id);
  return point != kind->second.points.end() ? &point->second : nullptr;
}

// Besides answering, a hit is remembered in bossTypeNow_. A miss returns 0 and leaves the
// remembered kind as it was.
int BossData::GetBossScenceType(int scene_id) {
  for (const auto& [type, kind] : tables_.BossMapPoint) {
    if (kind.clientNoUse) continue;
    for (const auto& [id, point] : kind.points) {
      if (point.sceneId != scene_id) continue;
      bossTypeNow_ = type;
      return type;
    }
  }
  return 0;
}

bool BossData::IsPersonBossScene(int scene_id) const {
  for (const BossGroup& group : tables_.BossChallengeConfig) {
    if (group.bossType != BOSS_TYPE::PERSON) continue;
    for (const BossCfgRow& row : group.bosses) {
      if (row.teleSceneId == scene_id) return true;
    }
  }
  return false;
}

// The result is a flag of 0 or 1, not a count. With a boss_id only that boss's entries are
// considered, and nothing is reported while the personal tab can't be shown.
int BossData::CheckFirstEnterPsBoss(std::optional<int> boss_id) const {
  if (ViewManager::Instance != nullptr &&
      !ViewManager::Instance->CanShowUi(ViewName::Boss, TabIndex::boss_personal))
    return 0;
  const int level = RoleAttr(OBJ_ATTR::CREATURE_LEVEL);
  const int circle = RoleAttr(OBJ_ATTR::ACTOR_CIRCLE);
  for (const PersonalBossRemind& entry : Ps_remind_list_) {
    if (boss_id && entry.bossId != *boss_id) continue;
    const BossCfgRow* row = GetBossCfgByTypeAndId(BOSS_TYPE::PERSON, entry.bossId);
    if (row == nullptr || entry.flag != 1) continue;
    // Both parts must be met separately: with a noticeLevel of {2, 80}, a role of circle 3 and
    // level 50 is passed over.
    if (row->noticeLevel && (row->noticeLevel->first > circle || row->noticeLevel->second > level)) continue;
    if (row->monthCardVip > 0 && MonthCardPort::Get().GetMonthCardTimeByType(row->monthCardVip) <= 0)
      return 0;
    return 1;
  }
  return 0;
}

// An unknown boss can't be killed, and a row without an interval admits any circle. Both ends
// count: {2, 4} admits circles 2, 3 and 4.
bool BossData::IsCanKill(int boss_type, int boss_id) const {
  const BossCfgRow* row = GetBossCfgByTypeAndId(boss_type, boss_id);
  if (row == nullptr) return false;
  if (!row->nCircleInterval) return true;
  const int circle = RoleAttr(OBJ_ATTR::ACTOR_CIRCLE);
  return circle >= row->nCircleInterval->first && circle <= row->nCircleInterval->second;
}

// A full grade stays at its last point instead of moving on: SH_MAX_LEVEL gives {1, SH_MAX_LEVEL}
// and one more gives {2, 1}. A count of 0 gives {0, SH_MAX_LEVEL}, a full grade 0, which
// IsGoingToAct relies on.
std::pair<int, int> BossData::GetSoulLevel(int count) {
  const int grade = count > 0 ? (count - 1) / SH_MAX_LEVEL + 1 : 0;
  return {grade, count - (grade - 1) * SH_MAX_LEVEL};
}

std::pair<int, int> BossData::GetSoulLevel() const {
  return GetSoulLevel(RoleAttr(OBJ_ATTR::ACTOR_SOUL1));
}

// Points lit within one grade. At a count of SH_MAX_LEVEL + 3, grade 1 gives SH_MAX_LEVEL, grade 2
// gives 3 and grade 3 is clamped to 0.
int BossData::GetSoulLevelByGrade(int grade) const {
  return std::clamp(RoleAttr(OBJ_ATTR::ACTOR_SOUL1) - (grade - 1) * SH_MAX_LEVEL, 0, SH_MAX_LEVEL);
}

bool BossData::IsGoingToAct(int grade, int point) const {
  const auto [current_grade, current_point] = GetSoulLevel();
  // The next point is either the following one in this grade or the first of the next grade once
  // this one is full. With no souls the second case makes grade 1, point 1 the next.
  return (grade == current_grade && point == current_point + 1) ||
         (grade == current_grade + 1 && current_point == SH_MAX_LEVEL && point == 1);
}

std::string BossData::GetSoulName(int grade) {
  if (grade < 1) return {};
  // A plain remainder would give 0 for the last name of a cycle. Grade SH_GRADE_CYCLE takes prefix
  // 1 and the last name; the grade after it takes prefix 2 and name 1.
  const int name = grade % SH_GRADE_CYCLE == 0 ? SH_GRADE_CYCLE : grade % SH_GRADE_CYCLE;
  return Language::Text("Boss", "ShNamePrefix", (grade - 1) / SH_GRADE_CYCLE + 1) +
         Language::Text("Boss", "ShName", name);
}

// Grade and point count from 1, and anything outside the table gives null, including the grade 0
// of a role without souls.
const SoulPointRow* BossData::GetSoulPoint(int grade, int point) const {
  const auto& layers = tables_.soul.soulLayers;
  if (grade < 1 || grade > static_cast<int>(layers.size())) return nullptr;
  const auto& points = layers[grade - 1];
  if (point < 1 || point > static_cast<int>(points.size())) return nullptr;
  return &points[point - 1];
}

std::vector<SoulAttr> BossData::GetSoulAttrCfg(int grade, int point) const {
  // Only the last digit selects the attribute set, so 13 and 3 read the same one.
  const int prof = RoleAttr(OBJ_ATTR::ACTOR_PROF) % 10;
  const auto of_prof = [prof](const SoulPointRow* row) -> const std::vector<SoulAttr>* {
    if (row == nullptr || prof < 1 || prof > static_cast<int>(row->addAttrs.size())) return nullptr;
    return &row->addAttrs[prof - 1];
  };
  if (const std::vector<SoulAttr>* attrs = of_prof(GetSoulPoint(grade, point))) return *attrs;
  std::vector<SoulAttr> zeros;
  // For a point that doesn't exist, the attribute types of the very first point are returned with
  // value 0, so there are still rows to show. The result is empty only if that point has no
  // attributes for the profession either.
  if (const std::vector<SoulAttr>* first = of_prof(GetSoulPoint(1, 1))) {
    for (const SoulAttr& attr : *first) zeros.push_back({attr.type, 0});
  }
  return zeros;
}

const std::vector<ShopItemRow>& BossData::GetSoulShopCfg() {
  if (soul_shop_) return *soul_shop_;
  constexpr int SOUL_SHOP_IDS[] = {30019, 30020, 30021};
  constexpr size_t MAX_ROWS = 3;
  soul_shop_.emplace();
  // Rows come out in the shop table's order, not in the order of the ids above.
  for (const ShopItemRow& row : tables_.ShopCommon) {
    if (soul_shop_->size() >= MAX_ROWS) break;
    if (std::ranges::find(SOUL_SHOP_IDS, row.id) != std::end(SOUL_SHOP_IDS)) soul_shop_->push_back(row);
  }
  return *soul_shop_;
}

// Needs an exact level: one that falls between two rows gives null, just as one below the first
// row does.
const BossSoulExchangeRow* BossData::GetExchangeCfg(int level) const {
  const auto& rows = tables_.soul.DataConfig;
  if (rows.empty() || level < rows.front().level) return nullptr;
  for (const BossSoulExchangeRow& row : rows) {
    if (row.level == level) return &row;
  }
  return nullptr;
}

const std::vector<FieldBossGroup>& BossData::GetWildBossList() {
  if (wild_groups_) return *wild_groups_;
  std::map<int, FieldBossGroup> by_type;
  for (const ModBossRow& row : tables_.ModBossConfig) {
    if (row.type > BOSS_MAX_TYPE) continue;
    // try_emplace leaves an existing group alone, so param is the first table row of each type.
    // The map also puts the groups in ascending type order.
    auto [group, added] = by_type.try_emplace(row.type, FieldBossGroup{.type = row.type, .param = row});
    group->second.points.push_back({.cs_index = row.cs_index,
                                    .npc_id = row.npc_id,
                                    .boss_id = row.BossId,
                                    .scene_id = row.scene_id,
                                    .scene_name = row.scene_name});
  }
  wild_groups_.emplace();
  for (auto& [type, group] : by_type) wild_groups_->push_back(std::move(group));
  return *wild_groups_;
}

std::vector<FieldBossGroup> BossData::GetCanKillBossList(int64_t wall_now, double frame_now) {
  // Called for its effect: it makes sure wild_groups_ is filled before the loop below dereferences
  // it.
  GetWildBossList();
  std::set<std::pair<int, int>> alive;  // Scene and boss.
  for (const BossRefresh& boss : GetSceneBossList(wall_now, frame_now)) {
    if (boss.refresh_time <= 0) alive.insert({boss.scene_id, boss.boss_id});
  }
  std::vector<FieldBossGroup> can_kill;
  for (FieldBossGroup& group : *wild_groups_) {
    bool any = false;
    for (FieldBossPoint& point : group.points) {
      // Written for every point, true or false, so marks from an earlier call don't linger. The
      // marks go into the kept groups, so GetWildBossList shows them too.
      point.is_can_kill = alive.contains({point.scene_id, point.boss_id});
      any = any || point.is_can_kill;
    }
    // A group with one boss alive is copied with all its points; is_can_kill tells which of them
    // are alive.
    if (any) can_kill.push_back(group);
  }
  return can_kill;
}

const MonsterRow* BossData::GetMosterCfg(int monster_id) const {
  const auto found = tables_.StdMonster.find(monster_id);
  return found != tables_.StdMonster.end() ? &found->second : nullptr;
}

// A refresh time of 600 received at 1000 leaves 350 at 1250 and 0 at 1700. If the clock reads
// earlier than the arrival, elapsed time counts as 0, so the result never exceeds the time
// received.
int64_t BossData::RemainingSeconds(const BossInfo& record, int64_t wall_now) {
  if (record.refresh_time <= 0) return 0;
  return std::max<int64_t>(0, record.refresh_time - std::max<int64_t>(0, wall_now - record.get_info_time));
}

std::vector<BossRefresh> BossData::GetSceneBossList(int64_t wall_now, double frame_now) const {
  std::vector<BossRefresh> bosses;
  for (const auto& [type, list] : boss_list_) {
    if (type == BOSS_TYPE::CAN_KILL) continue;  // Its records stand in their own kinds' lists too.
    for (const BossInfoPtr& record : list.records) {
      const BossPoint* point = GetBossPoint(type, record->bossId);
      // A boss without a map point has no scene to report and is left out.
      if (point == nullptr) continue;
      bosses.push_back({.scene_id = point->sceneId,
                        .boss_id = record->bossId,
                        .refresh_time = static_cast<double>(RemainingSeconds(*record, wall_now)),
                        .now_time = frame_now});
    }
  }
  return bosses;
}

std::vector<int> BossData::GetOneSceneBossList(int scene_id, int64_t wall_now) const {
  std::vector<int> ids;
  // The frame time is passed as 0 because only the scene, the id and the time left are read here.
  // A boss counts as alive once its countdown has run out, without a new message.
  for (const BossRefresh& boss : GetSceneBossList(wall_now, 0)) {
    if (boss.scene_id == scene_id && boss.refresh_time <= 0) ids.push_back(boss.boss_id);
  }
  return ids;
}

}  // namespace ostrel
