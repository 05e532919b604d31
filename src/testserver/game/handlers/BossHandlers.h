#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// A boss's new owner, told to the roles of its scene (of every scene without a scene_id) as
// SCBossAscriptionChange. The boss lists of server/config/boss/BossChallengeConfig by kind (CSBossInfoReq,
// kind 0 for all), each boss with the seconds until it returns: a kind's first boss lives, each later one
// returns 300 seconds after the one before it, counted from when the list was first asked for. The new-home
// list names the role's scene. CSFlyBossScene takes the role to the boss's place in the table;
// CSGetInBossSceneReq to the boss's position in the scene of its field-boss place
// (server/config/boss/ModBossConfig), or as CSFlyBossScene for a kind and boss of no place. A boss shown as
// back stands round the place that either request takes the role to (one a scene, its name, level and fight
// from server/config/monster/StdMonster); its kill lays its award rows of the killer's profession and sex as
// drops of the killer's where it fell, which only the killer picks up, and makes it wait 300 seconds again, a tombstone (SceneRules::RaiseTombstone) standing
// there until it returns. A personal boss has its challenges of the server's
// day (its dungeon's entries, or three outside a dungeon), each for a role of its circle, level and month card
// and taking its consumes from the bag: one with a fubenID is entered through its dungeon, whose entry takes
// the challenge and in whose scene it then stands; one without, by CSFlyBossScene. The challenge is taken in
// the transaction of the entry or the travel, so that one refused or failed takes nothing. The personal
// bosses' rooms are one scene that every payer shares: each challenge calls up a boss of its payer's own, which
// only its payer strikes (FightRules::strike_guard), whose award is laid for its payer alone to pick up and
// which goes when its payer leaves the scene or the world; a travel to the payer's boss that still stands
// takes no challenge. A request or a turn that the store does not keep takes back what it did to the bosses:
// the boss a challenge called up, the award a kill laid (the payer's boss standing again), the boss that went
// with its payer, a boss's new return.
// Refusals are told as the server's tip. On entering, every personal boss with a challenge left is worth a
// reminder (SCPsBossRemind).
//   game/scene/boss_owner {obj_id, owner, scene_id}  an empty owner for none
//   game/boss/wait {role, boss_type, boss_id, seconds}  the boss returns in that many seconds; its kind told
//   anew
void AddBossHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
