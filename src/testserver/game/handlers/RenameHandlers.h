#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The role's rename with a rename card (CSRenameReq): a name of 1 to 6 characters, no wider than 12 (a wide
// character counts two), with no "*" or white space and not another role's, is kept in the store with the card
// of the series it names (item 1785, in the role's bag) used up, answered with SCChangeRoleNameInfo, and every
// role in the world sees it as SCChangeName. Refusals are told as the server's tip. A rename without a card
// (CSForceRenameReq) is refused: this server never asks a role for one.
void AddRenameHandlers(Game& game);

}  // namespace ostrel::testserver
