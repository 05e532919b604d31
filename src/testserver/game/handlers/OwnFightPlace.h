#pragma once

// Where a fight of a role's own (a tower floor, the tower defence's waves) may be called up round it.

#include "testserver/game/Role.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {

// Told to a role that asks for a fight of its own on a safe tile.
inline constexpr const char* TIP_OWN_FIGHT_IN_SAFE = "安全区内无法挑战";

// Whether the role stands on a safe tile, round which no fight of its own is called up: the client strikes
// nothing from a safe tile, so the fight's monsters would strike it while it cannot strike back, and its
// auto-battle would walk it away from them looking for a foe.
inline bool StandsOnSafeTile(SceneRules& scenes, const Role& role) {
  const Scene* scene = scenes.FindScene(role.scene_id);
  return scene != nullptr && scene->Map().IsSafe({static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
                                                  static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))});
}

}  // namespace ostrel::testserver
