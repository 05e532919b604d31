#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/game/common/CommonStruct.h"

namespace ostrel {

class Json;

// One rune item: the vessel and hole it belongs to, the essence it yields when cut and what it gives worn.
struct RunePiece {
  int id = 0;
  int vesselIndex = 0;  // From 0.
  int holeIndex = 0;
  int64_t exchangeEssence = 0;
  std::vector<AttrEntry> attr;
};

// A level of a vessel: the essence it must hold to reach the next, and its own bonus.
struct RuneVesselLevel {
  int64_t toNextLevelEssence = 0;
  std::vector<AttrEntry> attr;
};

struct RuneVesselRow {
  int vesselIndex = 0;
  std::vector<RuneVesselLevel> level;  // Entry L describes level L.
};

// The rune table: every rune item by id and the vessels in window order (entry p holds vessel p).
class RuneConfig {
 public:
  static constexpr int HOLE_COUNT = 8;

  RuneConfig() = default;
  explicit RuneConfig(const Json& table);

  // The server's table "item/RuneConfig", or an empty table without a configuration manager.
  static RuneConfig Load();

  const std::map<int, RunePiece>& Pieces() const { return pieces_; }
  const std::vector<RuneVesselRow>& Vessels() const { return vessels_; }
  // The row of a vessel index, or null for one the table does not have.
  const RuneVesselRow* Vessel(int vessel_index) const;
  // A vessel's row of a level, or null past its last level.
  const RuneVesselLevel* Level(int vessel_index, int level) const;

 private:
  std::map<int, RunePiece> pieces_;
  std::vector<RuneVesselRow> vessels_;
};

}  // namespace ostrel
