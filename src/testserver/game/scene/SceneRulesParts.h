#pragma once

// What the files of SceneRules share: where the ids of the scenes' objects begin, a role's tile, and a tile's
// coordinate as the messages carry it.

#include <cstdint>

#include "protocolcommon/ObjAttr.h"
#include "testserver/game/Role.h"
#include "testserver/game/scene/Tile.h"

namespace ostrel::testserver::scene_rules {

// Ids of NPCs and monsters lie above those of the roles, which are 32-bit.
inline constexpr int64_t FIRST_OBJ_ID = int64_t{1} << 40;

inline Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

inline uint16_t Coordinate(int value) {
  return static_cast<uint16_t>(value);
}

}  // namespace ostrel::testserver::scene_rules
