#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/boss/BossTables.h"
#include "client/ports/BossPort.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

inline constexpr int BOSS_MAX_TYPE = 199;  // The highest field-boss group type.
inline constexpr int SH_MAX_LEVEL = 12;
inline constexpr int SH_GRADE_CYCLE = 4;
inline constexpr int SH_MAX_GRADE = 16;

// A boss as the client keeps it. One record may stand in its kind's list and in the can-kill list at once,
// so a change through one shows in the other.
struct BossInfo {
  int bossId = 0;
  int boss_type = 0;
  int64_t refresh_time = 0;   // Seconds from `get_info_time` until the boss returns; 0 while it lives.
  int remain_count = 0;       // Challenges left; personal bosses only.
  int64_t get_info_time = 0;  // The device's calendar clock when the list was read.
  int sortIndex = 0;
  int level = 0;
};
using BossInfoPtr = std::shared_ptr<BossInfo>;

// The bosses of one kind, in their shown order.
struct BossList {
  int boss_type = 0;
  std::vector<BossInfoPtr> records;
};

// A place of a field-boss kind: the boss of one scene and how to get there.
struct FieldBossPoint {
  int cs_index = 0;
  int npc_id = 0;
  int boss_id = 0;
  int scene_id = 0;
  std::string scene_name;
  bool is_can_kill = false;  // The boss is alive in its scene, as of the last GetCanKillBossList.
};

// A field-boss kind: its first row describes it, every row of the kind is one of its places.
struct FieldBossGroup {
  int type = 0;
  ModBossRow param;
  std::vector<FieldBossPoint> points;
};

// The boss lists by kind, the personal-boss reminders and the tables they are read against.
class BossData : public Singleton<BossData> {
 public:
  explicit BossData(BossTables tables = BossTables::Load());

  // Stores the list under its kind and sorts it.
  void SetBossInfoList(int boss_type, BossList list);
  void SortBossInfoList(int boss_type);
  // Rebuilds the list of bosses alive now from the wild, VIP, special and circle lists.
  void UpdateCanKillBossList();
  // The stored list, or an empty one.
  const BossList& GetBossListByBossType(int boss_type) const;
  BossList* FindBossList(int boss_type);
  // How many kinds are stored counting from kind 1 up to the first missing one.
  int CountStoredKindsFromFirst() const;

  // The kind shown by a tab of the boss window (an index of 10 or more is divided by 10 first).
  static std::optional<int> GetBossTypeByIndex(int index);
  const BossCfgRow* GetBossCfgByTypeAndId(int boss_type, int boss_id) const;
  const std::map<int, BossPoints>& GetBossListPos() const { return tables_.BossMapPoint; }
  const BossPoint* GetBossPoint(int boss_type, int boss_id) const;
  // The first kind, in kind order, with a boss in the scene; 0 when none (the remembered kind stays).
  int GetBossScenceType(int scene_id);
  bool IsPersonBossScene(int scene_id) const;
  void SetNowBossType(int boss_type) { bossTypeNow_ = boss_type; }
  std::optional<int> GetNowBossType() const { return bossTypeNow_; }

  void SetPsBossRemindData(std::vector<PersonalBossRemind> entries) { Ps_remind_list_ = std::move(entries); }
  const std::vector<PersonalBossRemind>& GetPsBossRemindData() const { return Ps_remind_list_; }
  // 1 when a personal boss (the given one, or any) is worth a reminder; 0 otherwise.
  int CheckFirstEnterPsBoss(std::optional<int> boss_id = std::nullopt) const;
  bool IsCanKill(int boss_type, int boss_id) const;

  // The grade and point of a soul count (the role's ACTOR_SOUL1 without one): count 0 is grade 0, point 12.
  static std::pair<int, int> GetSoulLevel(int count);
  std::pair<int, int> GetSoulLevel() const;
  // The points activated within a grade, 0 to 12.
  int GetSoulLevelByGrade(int grade) const;
  bool IsGoingToAct(int grade, int point) const;
  static std::string GetSoulName(int grade);
  // The attributes the point adds for the role's profession; zeros of grade 1 point 1's types without a row.
  std::vector<SoulAttr> GetSoulAttrCfg(int grade, int point) const;
  const SoulPointRow* GetSoulPoint(int grade, int point) const;
  // The exchange at exactly that role level; none below the first row's level.
  const BossSoulExchangeRow* GetExchangeCfg(int level) const;
  // The soul-energy rows of the mall's common class (ids 30019 to 30021), in table order; built once.
  const std::vector<ShopItemRow>& GetSoulShopCfg();
  void SetSoulInfo(int exchange_times) { exchange_times_ = exchange_times; }
  int GetSoulInfo() const { return exchange_times_; }

  // The field-boss kinds by ascending type, from the rows of a type up to BOSS_MAX_TYPE; built once.
  const std::vector<FieldBossGroup>& GetWildBossList();
  // Marks every place whose boss is alive in its scene at `wall_now` and gives the kinds with an alive place.
  std::vector<FieldBossGroup> GetCanKillBossList(int64_t wall_now, double frame_now);

  const MonsterRow* GetMosterCfg(int monster_id) const;
  const BossTables& Tables() const { return tables_; }

  // Every stored boss with the scene of its position row, its time left counted down to `wall_now` and
  // stamped with the frame time `frame_now`. A boss without a position row has no scene and is left out.
  std::vector<BossRefresh> GetSceneBossList(int64_t wall_now, double frame_now) const;
  // The bosses alive in the scene.
  std::vector<int> GetOneSceneBossList(int scene_id, int64_t wall_now) const;
  // Seconds left of a record at `wall_now`, not below 0.
  static int64_t RemainingSeconds(const BossInfo& record, int64_t wall_now);

 private:
  BossTables tables_;
  std::map<int, BossList> boss_list_;
  std::vector<PersonalBossRemind> Ps_remind_list_;
  std::optional<int> bossTypeNow_;
  int exchange_times_ = 0;
  std::optional<std::vector<FieldBossGroup>> wild_groups_;
  std::optional<std::vector<ShopItemRow>> soul_shop_;
};

}  // namespace ostrel
