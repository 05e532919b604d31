#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The escort convoy (server/config/escort/EscortConfig), three a day of the server's clock per role: a start
// puts a cart of the chosen grade beside the role, tells its id and opens the escort panel. While the role
// stands within followMaxDst tiles of it, the cart steps towards EscortDest; there it arrives and pays the
// grade's experience and bound coins (twice inside DoubleEscortTime on the server's clock); after escortTime
// seconds it runs out of time; killed by a role it is robbed by that role. Each outcome ends the escort with
// the count notice, the id 0 and the panel closed. The panel's give-up button ends it without an outcome;
// going on starts the last grade again. A start costs the grade's first consumes entry (bound coins for that
// award kind, paid by the price rule with coins for what they do not cover, else ingots); too little is told
// as SCSendNotEnough, every other refusal as a tip. That price is the escort's deposit (押金, as its window
// says): the arrival gives it back with the reward; a timeout, a robbery or a give-up keeps it, and a role
// that leaves the world gives its escort up (at a later turn where the store refused that end). An escort the
// server loses (it stops) is paid back as its role
// enters again: the
// deposit and, on the same server day, the day's escort, the player told so; an escort that timed out or was
// robbed stays forfeited across a restart, even where the store refused to erase its run. An end the store
// keeps neither way (nor an arrival's reward) is no end: the escort runs on, a robbed cart coming back where
// it stood at the next turn, and ends at a later one.
//   game/escort/state {role}  -> {cart, grade, left, x, y}
void AddEscortHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
