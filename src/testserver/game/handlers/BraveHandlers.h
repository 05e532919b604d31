#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The brave checkpoint challenge (server/config/fuben/challenge_fuben_cfg), each role's progress kept in the
// store and told on entering as an information notice: a chest is taken once its checkpoint (5 × its number)
// is cleared, for its BoxAwards row's awards (none taken while the bag lacks room), and up to five sweeps a
// server day are made once a checkpoint is, the n-th giving the cleared rows' saodangItemCount times 1, 1.5, 2, 3 or 4 of
// item 462 for that many times 10 ingots times 0, 0.8, 0.7, 0.6 or 0.5. Entering puts the role on the table's
// enterPos in its sceneId and starts the first checkpoint not cleared (SCEnterFubenInit with its level): its
// RoundList monsterCount monsters stand round the entry, each kill is counted (SCFubenMonsterNum,
// SCKillMonsterNum), and the last clears it: its row's awardItemCount of the table's awardItemId go into the
// bag with it (none when the bag is full), told as a result notice (one or all cleared) and the information
// notice, the next checkpoint following at once. A checkpoint not cleared within 180 seconds on the game's
// clock is failed (out of time) and its monsters go. Leaving, or leaving the world, sends the role back to
// where it entered from. Refusals are logged.
//   game/brave/state {role}  -> {cleared, chests_taken, sweeps_made, fighting, monsters}
void AddBraveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
