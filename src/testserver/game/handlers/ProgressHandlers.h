#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The role's experience, level and fight slots. A role enters with the need of its level (the level table's)
// and the fight slots and battle power that its level, what it wears, its strengthened positions, its wings,
// its runes, its medal, its worn title and its VIP grade give (RoleAttributes); at the end of each turn in
// which one of them changed they are worked out again, and what changed is told with SCMainRoleAttrChange. Experience that a feature pays by itself
// levels the role as a quest's or a kill's does.
void AddProgressHandlers(Game& game);

}  // namespace ostrel::testserver
