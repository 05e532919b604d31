#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The scenes (SceneRules). On entering: SCChangeScene before the main role's record; after it
// SCSceneAreaInfo, SCAreaAttr and the enter messages of what the role sees (NPCs and monsters, then players).
// Then the moves (SCObjMove for monsters, SCMomentMove for NPCs, SCObjRun for players, SCTransmitRole for a
// player teleported) and leaves of what it sees. A step of the main role names the tile it leaves and its
// direction; one from another tile than the server's, in no direction, onto a blocked tile, or one that the
// store cannot take, is answered with SCRestPos; a step onto a door changes the scene. NPCs and monsters
// wander every scene_rules.wander_ms of the world file.
//   game/scene/teleport {role, scene_id, x, y}  as a door does: the scene change and what is seen there
//   game/scene/objects {role | scene_id}        -> [{obj_id, kind, name, npc_id, monster_id, hp, item_id, x,
//   y}] game/scene/block {role | scene_id, x, y, blocked}  the server alone refuses steps onto the tile (or,
//                                               with blocked false, takes them again)
//   game/scene/spawn {role, dx, dy | scene_id, x, y; monster_id, name, level, hp, model_id, monster_type,
//                     move_speed, wander, drop_item_id, drop_num, respawn_ms}  -> {obj_id}: a monster, by
//                                               default one that stands still, drops nothing and stays dead
//   game/scene/despawn {obj_id, die}            with die, SCEntityDie before the leave
//   game/scene/wander {enabled}                 stops or starts the wandering
//   game/scene/wander_step {times}              wanders that many times now
// Answers the rules, which other features share.
std::shared_ptr<SceneRules> AddSceneHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
