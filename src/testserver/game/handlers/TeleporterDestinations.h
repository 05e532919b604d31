#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "protocolcommon/records/TransmitArea.h"
#include "testserver/game/World.h"
#include "testserver/game/scene/Tile.h"

namespace ostrel::testserver {

class SceneRules;

// The teleporter's destinations of `ChuanSongYuanCfg`, which its NPCs and the transport charm both offer:
// per area its title (`mapTitle`) and rows {scene, second id, level, circle, name, gate text} (`mapdata`).

// The function of destination `index` of area `area` (both from 1) in a destination button.
inline constexpr std::string_view TRANSMIT_FUNCTION = "transmit_";  // transmit_<area>_<index>.

// The areas as the destination dialogs show them; every button calls its TRANSMIT_FUNCTION.
std::vector<TransmitArea> TeleporterAreas(World& world);

// A destination and its gates.
struct TeleporterDestination {
  int scene_id = 0;
  int level = 0;   // The least role level.
  int circle = 0;  // The least reincarnation count.
};
// Destination `index` of area `area`, both from 1; none outside the table.
std::optional<TeleporterDestination> FindTeleporterDestination(World& world, int area, int index);

// Whether the role has the destination's level and reincarnations.
bool MeetsGates(const Role& role, const TeleporterDestination& destination);

// Where a traveller arrives in a scene: its walkable tile nearest to the centre; none for an unknown scene or
// one without a walkable tile.
std::optional<Tile> LandingTile(SceneRules& rules, int scene_id);

}  // namespace ostrel::testserver
