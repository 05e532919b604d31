#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The role's experience, level and fight slots. A role enters with the need of its level (the level table's)
// and the fight slots and battle power that what it wears, its strengthened positions, its wings and its
// runes give (RoleAttributes); after each turn in which its player asked for something they are worked out
// again, and what changed is told with SCMainRoleAttrChange. Experience that a feature pays by itself
// levels the role as a quest's or a kill's does.
void AddProgressHandlers(Game& game);

}  // namespace ostrel::testserver
