#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/fuben/FubenTables.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;
struct SCTowerInfo;

// A floor of the tower table.
struct TowerFloorRow {
  std::vector<FubenAward> passAward;   // The first clear.
  std::vector<FubenAward> passAward2;  // A floor cleared before.
  bool bBossFloor = false;
};

// A price of the tower table.
struct TowerPrice {
  int count = 0;
  int type = 0;
};

// The tower table (MonTowerConfig).
struct MonTowerConfig {
  std::vector<TowerFloorRow> FloorConfig;  // From floor 1.
  std::optional<TowerPrice> SetBangYuanconsume;
  std::optional<TowerPrice> saoDangConsume;

  // "tower/MonTowerConfig" of the server's tables; empty without a configuration manager.
  static MonTowerConfig Load();
  static MonTowerConfig FromJson(const Json& table);
};

// A floor the window draws.
struct TowerFloorEntry {
  int n_floor = 0;
};

// The player's climb as the server last told it, and the tower table.
class TowerBattleData : public Singleton<TowerBattleData> {
 public:
  explicit TowerBattleData(MonTowerConfig table = MonTowerConfig::Load());

  void SetTowerInfo(const SCTowerInfo& info);
  int GetMaxTowerFloor() const { return maxTowerFloor_; }
  int GetCurrTowerFloor() const { return currTowerFloor_; }
  int GetLeaveTimes() const { return leaveTimes_; }
  int GetLeaveRefreshTimes() const { return leaveRefreshTimes_; }

  int GetFloorsCount() const { return static_cast<int>(table_.FloorConfig.size()); }
  const TowerFloorRow* GetTowerCfgByFloor(int floor) const;
  bool GetIsBossFloor(int floor) const;
  // The next floor to fight (or the top floor once reached) and the two above it.
  std::vector<TowerFloorEntry> GetShowTowerFloor() const;
  // The floor number the window shows as the current one.
  int GetShownCurrentFloor() const;
  std::string GetConsumeRefreshStr() const;
  std::string GetConsumeOneKeyStr() const;

 private:
  MonTowerConfig table_;
  int leaveTimes_ = 0;
  int currTowerFloor_ = 0;
  int maxTowerFloor_ = 0;
  int leaveRefreshTimes_ = 0;
};

}  // namespace ostrel
