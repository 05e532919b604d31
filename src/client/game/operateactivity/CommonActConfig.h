#pragma once

// The common operating activity's table, server/config/activity/CommonActConfig, as the client reads it:
// the recharge tiers, the limited shop's refresh price and goods rows, the online tiers and the monster
// fight's rewards. The rest of the table serves the server.

#include <vector>

#include "client/game/eventkit/EventShopPage.h"
#include "engine/base/Json.h"

namespace ostrel {

struct RechargeTierCfg {
  int yb = 0;  // Ingots recharged during the event.
  std::vector<Json> award;
};

struct OnlineTierCfg {
  int onlineTime = 0;  // Seconds online today.
  std::vector<Json> award;
};

struct CommonActConfig {
  // The sub-activity types, which the info message's decoder numbers the same.
  int LeijiReCharge = 1;
  int LimintTimeShop = 2;
  int OnlineAward = 3;
  int OnTzcfFreshMon = 4;
  std::vector<RechargeTierCfg> leijiReCharge;  // Tier k at position k - 1.
  int refreshYb = 0;
  std::vector<ShopGoodsRow> limintTimeShop;
  std::vector<OnlineTierCfg> onlineAward;
  std::vector<Json> flushMonAward;
  bool is_loaded = false;  // False when the table is absent.

  static CommonActConfig FromJson(const Json& table);
  static CommonActConfig Load();
};

}  // namespace ostrel
