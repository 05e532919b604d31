#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// Death and revival (server/config/relive/ReliveConfig). A role killed has no health, and its client is told
// the in-place price (SCPlaceReliveConsumeDouble: the table's consume) and SCFuhuoAck with the killer, the
// table's autoSeconds on the server's clock, after which the role revives at the revive point by itself (the
// time kept in the store, so that it holds after a restart and for a role out of the world), and the free
// revives left (freeCount, the used ones kept in the store). CSFuhuoReq of a dead role:
// REALIVE_TYPE_BACK_HOME revives it with full health at the world file's new_role place (or a feature's own
// revive point, Game::revive_at_own_point);
// REALIVE_TYPE_HERE_GOLD where it fell, for a free revive, else for the revive items (989) and ACTOR_GOLD
// ingots (yuanbao each) for those missing, in one transaction. Refusals (a living role, too few ingots) are
// logged and answered with nothing. A role that a monster kills (Game::role_killed) falls so, unless it wears
// a ring of the ReviveRing chain (server/config/Equip/SpecialRingConfig) in its left special-ring slot that
// has rested: the ring revives it where it fell with full health and rests 300 seconds on the game's clock,
// kept in the store and told as SCEquipReliveRingCd, and again on entering while it rests.
//   game/relive/kill {role, killer}  the role dies at the killer's hands (any name: a monster's, say)
void AddReliveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

}  // namespace ostrel::testserver
