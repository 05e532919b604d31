#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client/game/fuben/FubenTables.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/records/CommonLeftViewInfo.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCEnterFubenInit;

// The row of the current dungeon in the list of its type: none, a material, personal-boss, checkpoint or
// tower-defence row. The rows belong to the data's tables.
using FubenCfgRow = std::variant<std::monostate, const FubenAwardRow*, const GameFubenRow*,
                                 const ChallengeFubenCfg*, const TafangFubenCfg*>;

// The extras of a visit; an entry is absent until something sets it.
struct FubenOtherInfo {
  std::optional<int> Level;  // The checkpoint, from 1.
  std::optional<uint32_t> left_award_num;
  std::optional<int> kill_monster_num;
  std::optional<double> cumulative_exp;
  std::optional<int> add_level_num;         // Checkpoints passed in this stay.
  std::optional<STRENFTH_FB_STATE> result;  // The last checkpoint's outcome.
  // The checkpoint result window's reward: what the rows of the last drawing counted.
  struct TotalAward {
    int is_bind = 0;
    int item_id = 0;
    int64_t num = 0;
  };
  std::optional<TotalAward> total_award_data;
};

// What the client knows of the player's dungeon visits: the current visit, the entries left, and the
// world boss's damage ranking. The tables give every dungeon id its type.
class FubenData : public Singleton<FubenData> {
 public:
  // How the right-hand quest panel shows on entering (right tab) and on leaving (left tab).
  static constexpr int SHOW_TYPE_LEFT = 1;
  static constexpr int SHOW_TYPE_RIGHT = 2;

  struct WorldBossRankRow {
    int index = 0;  // The place, from 1.
    uint32_t hurt = 0;
    std::string name;
  };
  struct WorldBossInfo {
    int myIndex = 0;
    uint32_t myHurt = 0;
    uint32_t remainTime = 0;
    double scTime = 0;  // The device clock at the message's arrival.
  };

  // `server_clock` answers the server's clock in seconds.
  FubenData(FubenTables tables, std::function<double()> server_clock);

  const FubenTables& Tables() const { return tables_; }
  // The FubenType of the list that holds the dungeon; 0 when no list does.
  int GetFubenTypeById(int fuben_id) const;
  // Whether the type has a list of rows (material, personal boss, checkpoint challenge, tower defence).
  static bool HasFubenList(int fuben_type);

  // The current visit.
  int GetFubenType() const { return fuben_type_; }
  bool IsInFuben() const { return fuben_type_ > 0; }
  int GetFubenId() const { return fuben_id_; }
  const std::string& GetFubenName() const { return fuben_name_; }
  const FubenCfgRow& GetFubenCfg() const { return fuben_cfg_; }
  bool IsFinish() const { return is_finish_; }
  void SetFinish(bool is_finish) { is_finish_ = is_finish; }
  int GetCurMonsterNum() const { return cur_monster_num_; }
  const FubenOtherInfo& GetOtherInfo() const { return fuben_other_info_; }
  FubenOtherInfo& OtherInfo() { return fuben_other_info_; }
  // Seconds left: what the visit start said, less the server time passed since; below 0 once over.
  double GetFubenLeftTime() const;

  // `scene_id` is the scene the visit starts in; leaving it ends the visit.
  void SetFubenInfo(const SCEnterFubenInit& message, int scene_id);
  int GetFubenSceneId() const { return fuben_scene_id_; }
  void SetFubenMonsterNum(const SCFubenMonsterNum& message);
  void SetKillMonsterNum(int num) { fuben_other_info_.kill_monster_num = num; }
  void SetCumulativeExp(double num) { fuben_other_info_.cumulative_exp = num; }
  // Counts a passed checkpoint and keeps the outcome, which answers the checkpoints passed in this stay.
  int SetStrengthFbResult(STRENFTH_FB_STATE result);
  // Back outside: every field of the visit as before any visit. The entry counts stay.
  void InitFubenInfo();

  // The entries left.
  void SetFubenEnterInfo(std::vector<FubenEnterEntry> list) { fuben_enter_info_ = std::move(list); }
  const std::vector<FubenEnterEntry>& GetFubenEnterInfo() const { return fuben_enter_info_; }
  std::vector<FubenEnterEntry> GetMaterialFbList() const;
  void ChanegFubenrestTimesById(int fuben_id, int rest_times);
  int GetMaterialFbTotalSurplusCount() const;
  // (entries left, entries a day); (0, 0) for a dungeon not listed.
  std::pair<int, int> GetFbSurplusCountById(int fuben_id) const;

  // The common left panel's last record and the device clock at its arrival; view type 0 before any.
  struct CommonLeftViewData {
    CommonLeftViewInfo info;
    double scTime = 0;
  };
  void SetCommonLeftViewData(CommonLeftViewInfo info, double sc_time) {
    common_left_view_data_ = {std::move(info), sc_time};
  }
  const CommonLeftViewData& GetCommonLeftViewData() const { return common_left_view_data_; }
  // Forgets the last record, as before any: its run is over, or belongs to another panel.
  void ClearCommonLeftViewData() { common_left_view_data_ = {}; }

  // The world boss's damage ranking.
  void SetWorldBossHurtData(const SCWorldBossHurtInfo& message, double device_now);
  const std::vector<WorldBossRankRow>& GetWorldBossHurtRank() const { return world_boss_hurt_rank_; }
  const WorldBossInfo& GetWorldBossMyInfo() const { return world_boss_info_; }

 private:
  FubenCfgRow FindRow(int fuben_type, int fuben_id) const;

  FubenTables tables_;
  std::function<double()> server_clock_;

  int fuben_type_ = -1;
  int fuben_id_ = 0;
  int fuben_scene_id_ = 0;
  std::string fuben_name_;
  double fuben_left_time_ = -1;
  double fuben_set_time_ = 0;
  bool is_finish_ = false;
  int cur_monster_num_ = 0;
  FubenCfgRow fuben_cfg_;
  FubenOtherInfo fuben_other_info_;

  std::vector<FubenEnterEntry> fuben_enter_info_;
  CommonLeftViewData common_left_view_data_;
  std::vector<WorldBossRankRow> world_boss_hurt_rank_;
  WorldBossInfo world_boss_info_;
};

}  // namespace ostrel
