#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The bag and the item configurations (of the world file's "items"; a request names at most 25 ids, and the
// rest of a longer one goes unanswered). A role's first entry gives it the world file's new_role.items. Using
// an item of the world file with a "heal" gives back that many hit points, up to the role's maximum; one with a
// "soul", an "inner", a "bind_coin", a "bind_gold", an "achieve", a "god_soul", a "stuff" or an "exp" gives
// that (Items.h, UseGains, UseExperience); any other use is refused and the player told so.
//   game/give_item {role_id, item_id, num}    into the first free cell, as an award
//   game/push_item_configs {item_ids}         to every role in the world, unasked
void AddItemHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
