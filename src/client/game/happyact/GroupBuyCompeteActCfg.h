#pragma once

// The group buy and spending race's table, server/config/activity/GroupBuyCompeteActCfg, as the client reads
// it: per theme (wings, spirit beads, spirit charms) the group buy's price tiers and the spending race's
// reward slots.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

struct GroupBuyTierCfg {
  int buyCount = 0;  // Read by the server only.
  double discount = 0;
  int discountCost = 0;
  int originalCost = 0;
  std::vector<Json> awards;
};

struct CompeteSlotCfg {
  int rank = 0;
  int needConsume = 0;
  std::vector<Json> award;
};

struct HappyThemeCfg {
  std::vector<GroupBuyTierCfg> groupBuy;
  int rankNeedConsume = 0;
  std::vector<CompeteSlotCfg> rankAward;
};

struct GroupBuyCompeteActCfg {
  static constexpr int WingType = 1;
  static constexpr int LingzhuType = 2;
  static constexpr int LingfuType = 3;
  static constexpr int MaxType = 3;

  HappyThemeCfg Wing;
  HappyThemeCfg Lingzhu;
  HappyThemeCfg Lingfu;
  bool is_loaded = false;

  // The sub-table of a theme; null for any value but 1 to 3.
  const HappyThemeCfg* Theme(int type) const;

  static GroupBuyCompeteActCfg FromJson(const Json& table);
  static GroupBuyCompeteActCfg Load();
};

// The pictures of a theme: the group buy's background, the spending race's title and background, and the
// number of the spending race's main-screen icon. Nothing for a theme outside 1 to 3, so that a picture path
// is only ever made from a checked theme.
struct HappyThemeLook {
  std::string group_buy_bg;
  std::string race_title;
  std::string race_bg;
  int race_icon = 0;
};
std::optional<HappyThemeLook> LookOfTheme(int theme);

}  // namespace ostrel
