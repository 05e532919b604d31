/*
 * Turns the server's JSON rune table into two lookups: rune items by id and vessels by position.
 * The constructor checks rows while reading and logs those it refuses, so the accessors need no
 * more than range checks. Pieces and vessels are treated differently: a bad piece is skipped on
 * its own, while a bad vessel row ends the reading of vessels.
 */
#include "client/game/rune/RuneConfig.h"

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

std::vector<AttrEntry> ReadAttrs(const Json& list) {
  std::vector<AttrEntry> attrs;
  for (const Json& attr : list.Items()) attrs.push_back({.type = attr["type"].AsInt(), .value = attr["value"].AsDouble()});
  return attrs;
}

}  // namespace

RuneConfig::RuneConfig(const Json& table) {
  for (const Json& row : table["RunePieceCfg"].Items()) {
    // The default of -1 keeps a missing vessel or hole apart from index 0, which is valid.
    const RunePiece piece{.id = row["id"].AsInt(),
                          .vesselIndex = row["vesselIndex"].AsInt(-1),
                          .holeIndex = row["holeIndex"].AsInt(-1),
                          .exchangeEssence = row["exchangeEssence"].AsInt64(),
                          .attr = ReadAttrs(row["attr"])};
    // Holes run from 0 to 7, so 8 is refused. The vessel is checked only for being non-negative,
    // as the vessel rows are not read yet.
    if (piece.id <= 0 || piece.vesselIndex < 0 || piece.holeIndex < 0 || piece.holeIndex >= HOLE_COUNT) {
      ErrorLog(fmt::format("RuneConfig: the rune row {} has no sound id, vessel or hole; left out", piece.id));
      continue;
    }
    // If an id occurs twice, the later row replaces the earlier one.
    pieces_[piece.id] = piece;
  }
  for (const Json& row : table["RuneVesselCfg"].Items()) {
    RuneVesselRow vessel{.vesselIndex = row["vesselIndex"].AsInt(-1)};
    // Vessel() uses the index as a position, so rows must come as 0, 1, 2 without gaps. With rows
    // naming 0, 1 and 3, the third is logged and reading stops with two vessels.
    if (vessel.vesselIndex != static_cast<int>(vessels_.size())) {
      ErrorLog(fmt::format("RuneConfig: vessel row {} names vessel {}; the rest is left out", vessels_.size() + 1,
                           vessel.vesselIndex));
      break;
    }
    for (const Json& level : row["level"].Items()) {
      vessel.level.push_back({.toNextLevelEssence = level["toNextLevelEssence"].AsInt64(),
                              .attr = ReadAttrs(level["attr"])});
    }
    vessels_.push_back(std::move(vessel));
  }
}

RuneConfig RuneConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return RuneConfig(ConfigManager::Instance->GetServerConfig("item/RuneConfig"));
}

// The pointer leads into this table and is valid only as long as the table lives unchanged.
const RuneVesselRow* RuneConfig::Vessel(int vessel_index) const {
  if (vessel_index < 0 || vessel_index >= static_cast<int>(vessels_.size())) return nullptr;
  return &vessels_[vessel_index];
}

// Levels count from 0 by their place in the row: with three entries, level 2 is the last and level
// 3 gives null.
const RuneVesselLevel* RuneConfig::Level(int vessel_index, int level) const {
  const RuneVesselRow* vessel = Vessel(vessel_index);
  if (vessel == nullptr || level < 0 || level >= static_cast<int>(vessel->level.size())) return nullptr;
  return &vessel->level[level];
}

}  // namespace ostrel
