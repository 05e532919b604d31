#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;
class TowerClimbs;

// The monster tower of server/config/tower/MonTowerConfig, each role's climb (kept in the store) told on
// entering and on CSGetTowerInfo (SCTowerInfo, whose leaveTimes are the one-key sweeps left today). Entering
// or going on calls up the next floor's monsters (the world file's tower.monster, or a guard; three, one on a
// boss floor) round the role where it stands; killing them all, whoever fells each, wins the floor, with its
// first-clear reward (passAward) above the best floor and its repeat reward (passAward2) at or below it, in
// the same transaction as the climb; a death loses it. Both answer SCTowerFightWin and the climb; stopping ends a fight under way.
// The one-key sweep (for saoDangConsume) lifts the climb to the best floor with the repeat rewards of the
// floors it passes; a reset (for SetBangYuanconsume) starts the climb again. Resets and sweeps come back at
// the server's new day. Refusals are told as the server's tip, a price not met as the not-enough message.
//   game/tower/state {role}         -> {current, best, resets_left, sweeps_left, fighting, monsters: [obj_id]}
void AddTowerHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs,
                      std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
