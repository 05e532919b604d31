#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// One band of `expTable` of the server table `item/EquipRecycleConfig`: equipment up to a level cap, or of
// one reincarnation circle, and the experience each piece of it gives.
struct EquipRecycleRow {
  int row = 0;                       // Its number in the table, from 1: the recycle group of its pieces.
  int circle = 0;                    // 0 for a level band.
  int level_cap = 0;                 // 0 in circle bands.
  std::vector<int64_t> exp_by_type;  // Experience per piece of the item types 1, 2, ...
  std::string name_format;           // A key of the sheet Script of Lang, filled with the cap or the circle.
  std::optional<int> open_day;       // The open-server day from which the band is shown; always without one.

  // Nothing for a type without an entry.
  std::optional<int64_t> ExpOf(int type) const;
  bool IsOpen(int open_server_day) const { return !open_day || *open_day <= open_server_day; }
};

struct EquipRecycleTable {
  std::vector<EquipRecycleRow> rows;  // In table order.

  // A row that is no list or whose circle, level cap or experience list is malformed is logged and left
  // out; the other rows keep their numbers.
  static EquipRecycleTable FromJson(const Json& config);
  static EquipRecycleTable Load();  // From the configuration manager, empty without one.
};

// The names of the bands of the server table `item/EquipRecoveryCfg`, in table order.
std::vector<std::string> LoadEquipRecoveryNames();
std::vector<std::string> ReadEquipRecoveryNames(const Json& table);

}  // namespace ostrel
