#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// One offer of the bag shop: an item of store 1 of the server table `store/NPCStore`.
struct BagShopRow {
  int id = 0;         // The item id.
  int itemCount = 1;  // Pieces shown on the cell.
  int moneyType = 0;  // A MoneyType.
  int64_t moneyCount = 0;
  int limitDay = 0;  // The open-server day from which it is offered.

  // The `items` of the first store, in table order; an item without an id or with one above 32767, or whose
  // numbers are malformed, is logged and left out.
  static std::vector<BagShopRow> FromJson(const Json& stores);
  static std::vector<BagShopRow> Load();  // From the configuration manager, none without one.
};

}  // namespace ostrel
