#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The world boss, in the world file:
//   world_boss {npc_id, place: {x, y}, leave_to: {scene_id, x, y},
//               boss: {monster_id, name, level, hp, attack, range, ..., x, y}, awards: [[award entries], ...]}
// In the windows of its row of the activity calendar (StdActivityCfg's JU_MO, the days and times the
// client's calendar shows) the boss stands in the world boss's scene (35), fighting by its row as a scene's
// monsters do. Talking to the envoy (npc_id) offers "进入地图"
// while it stands, which puts the role at `place`; the world boss panel's leave button (view type 2, button
// 1) puts it at `leave_to`. Each role's damage on the boss adds up, and every blow tells the players there
// the ranking (SCWorldBossHurtInfo: the top ten, its own place and damage, the time left). The fight ends
// when its time is up or the boss falls: the place n of the ranking is owed awards[n - 1] (the last list for
// every later place), given into the bag at once or, while it does not fit or the role is away, on entering;
// when the boss has fallen every ranked role has fought it (Deed::FOUGHT_WORLD_BOSS). The damage, the boss's
// health and the end are kept in the store. CSNpcTalkReq of other NPCs and CSComLeftViewOnClkBtn of other
// panels go to the handlers served before. A role in the scene while the boss stands has the fight's
// activity panel (JU_MO: 145/21 with the time left, 145/22 as it goes out or the fight ends), whose leave
// button (CSExitActivity of JU_MO) puts it at `leave_to` too.
//   game/world_boss/state {}  -> {ends_at, boss_hp, boss_obj_id, hurts: {name: damage}}
void AddWorldBossHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
