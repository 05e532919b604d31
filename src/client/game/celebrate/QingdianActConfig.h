#pragma once

// The celebration's table, server/config/activity/QingdianActConfig, as the client reads it: the wheel's
// eight prizes in position order and the ingots recharged per spin, the tower's floors with their prizes and
// the prices of its draws, the race's first places and spending targets, the shop's goods, the online steps
// and the mystical group's prizes. The rest of the table serves the server.

#include <vector>

#include "client/game/eventkit/EventShopPage.h"
#include "engine/base/Json.h"

namespace ostrel {

struct QdConsumeTarget {
  int index = 0;  // Its position, from 1.
  int consumeYb = 0;
  std::vector<Json> awards;
};

struct QdOnlineStep {
  int onlineTime = 0;  // Seconds online today.
  std::vector<Json> award;
};

struct QingdianActConfig {
  static constexpr int WHEEL_POSITIONS = 8;
  static constexpr int TOWER_FLOORS = 6;

  // The sub-activity types, numbered as the info message's decoder numbers them.
  int TurnTableType = 1;
  int ConsumeTowerType = 2;
  int ConsumeRankType = 3;
  int LimitShopType = 4;
  int OnlineAwardType = 5;
  int FlushMonsterType = 6;

  int onceYb = 0;                               // Ingots recharged per spin.
  std::vector<Json> turnTableAwards;            // Position i at i - 1.
  int onceTowerYb = 0;                          // Ingots per tower draw...
  int manyTowerCount = 0;                       // ...and the draws of the second button.
  std::vector<std::vector<Json>> consumeTower;  // Floor f's prizes at f - 1.
  int rankCount = 0;
  std::vector<int> ConsumeYbLimit;              // Per first place.
  std::vector<std::vector<Json>> firstAwards;   // Per first place.
  std::vector<QdConsumeTarget> consumesAwards;  // In table order.
  int refreshYb = 0;
  std::vector<ShopGoodsRow> limintTimeShop;
  std::vector<QdOnlineStep> onlineAward;
  std::vector<Json> flushMonAward;
  bool is_loaded = false;  // False when the table is absent.

  // The prizes of every floor joined floor after floor, as the tower's draw results count them from 1.
  std::vector<Json> AllTowerAwards() const;

  static QingdianActConfig FromJson(const Json& table);
  static QingdianActConfig Load();
};

}  // namespace ostrel
