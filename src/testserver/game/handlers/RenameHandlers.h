#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The role's rename without a card (CSForceRenameReq): a name of 1 to 6 characters, no wider than 12 (a wide
// character counts two), with no "*" or white space and not another role's, is kept in the store and
// answered with SCChangeRoleNameInfo, and every role in the world sees it as SCChangeName. Refusals are told as
// the server's tip. The rename with a card (CSRenameReq) follows the same rules and also uses up the rename
// card (item 1785) of the series it names, which the role must hold in its bag.
void AddRenameHandlers(Game& game);

}  // namespace ostrel::testserver
