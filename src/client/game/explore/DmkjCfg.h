#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// The treasure hunt's table, treasure/DmkjCfg of the server tables: draw prices, prize shows, points-shop
// goods and recycling choices. Malformed rows are logged and skipped.
struct DmkjCfg {
  struct Cost {
    int gold = 0;
    int num = 0;
    int item_id = 0;  // 0: no item is taken instead.
    int item_count = 0;
  };
  struct NeedItem {
    int id = 0;
    int count = 0;
  };
  struct ShopRow {
    int id = 0;
    bool bind = false;
    int point = 0;
    std::optional<NeedItem> needItem;
    std::optional<int> tabIndex, job, sex, openServerDay;
  };
  struct RecycleRow {
    int id = 0;
    std::string name;
    int level = 0;
    int circle = 0;
    std::optional<int> recycleOpenSerLimit;
  };

  std::vector<Cost> cost;                                 // By draw kind, from 1.
  std::vector<std::vector<std::vector<int>>> clientShow;  // Library, then list, both from 1.
  std::vector<ShopRow> shop;
  std::vector<RecycleRow> recycle;

  static DmkjCfg Read(const Json& table);
  static DmkjCfg Load();  // From the configuration manager; empty without one.

  // The list `list` (from 1) of library `library` (from 1), or nothing: a checked lookup of the wire's index.
  const std::vector<int>* ShowList(int library, int list) const;
};

}  // namespace ostrel
