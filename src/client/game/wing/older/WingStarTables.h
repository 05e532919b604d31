#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "engine/base/Json.h"

// The server tables of the older, star-based wings, read through the configuration manager on each use (it
// keeps the module while it is asked for).
namespace ostrel {

// One wing of SwingEquipConfig.SwingEquipTable; its key there is the wing's grade.
struct SwingEquipRow {
  int id = 0;          // The wing's item id.
  int appearance = 0;  // The model of the big wing animation.
  int consume_id = 0;  // The upgrade material's item id.
  // By star count + 1: {progress needed for the next star, material count of one attempt}. A missing entry
  // means the wing is at its last star.
  std::map<int, std::vector<int>> startLv;
  std::vector<int> maxStones;  // By position in `stones`: the highest count that may be injected.
};

struct SwingEquipConfig {
  std::map<int, SwingEquipRow> SwingEquipTable;  // By grade.
  std::vector<int> stones;                       // The wing stones' item ids, one per stone cell.
  int clearLevel = 0;

  static SwingEquipConfig Read(const Json& table);
  static SwingEquipConfig Load();
};

// By grade, then by star count + 1: the wing's attributes at that star.
struct SwingAttrsConfig {
  std::map<int, std::map<int, std::vector<AttrEntry>>> attrs;

  static SwingAttrsConfig Read(const Json& table);
  static SwingAttrsConfig Load();
};

}  // namespace ostrel
