#pragma once

#include <map>
#include <vector>

#include "client/game/common/CommonStruct.h"

namespace ostrel {

class Json;

// A wraith stone of the stone list: its level, its kind (the hole it goes into) and what it gives.
struct WraithstoneStone {
  int level = 0;  // 1..10.
  int type = 0;   // The stone kind, 1..6.
  std::vector<AttrEntry> staitcAttrs;
};

// A tier of the stone suit: `count` inlaid stones of at least `level` give `prop`.
struct StoneSuitTier {
  int level = 0;
  int count = 0;
  std::vector<AttrEntry> prop;
};

// The tables of the wraith stones, read once into plain rows. A missing table reads as empty; a faulty row is
// logged and left out.
struct WraithstoneConfig {
  static constexpr std::string_view DIAMOND_CONFIG_PATH = "item/DiamondConfig";
  static constexpr std::string_view STONE_LIST_PATH = "item/DaimondList";
  static constexpr std::string_view BUY_LIST_PATH = "item/DiamondBuyList";
  static constexpr std::string_view BASE_ATT_PATH = "item/base_wraith_att";

  std::map<int, int> open_floor;      // openHoleConds: location index (1..11) → the tower floor that opens it.
  std::vector<StoneSuitTier> derive;  // deriveConfig, tier k at [k - 1].
  std::map<int, WraithstoneStone> stones;  // DaimondList, by stone item id.
  std::vector<int> buy_list;               // DiamondBuyList, in display order.
  std::vector<std::vector<AttrEntry>> base_att;  // base_wraith_att rows 1..6.

  // The stone row of an item id, or null.
  const WraithstoneStone* Stone(int item_id) const;

  static WraithstoneConfig Read(const Json& diamond_config, const Json& stone_list, const Json& buy_list,
                                const Json& base_att);
  // The packaged tables through the configuration manager; empty without one.
  static WraithstoneConfig Load();
};

std::vector<AttrEntry> ReadAttrList(const Json& list);

}  // namespace ostrel
