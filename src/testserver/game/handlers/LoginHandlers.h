#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The account login, the role list, and creating, deleting and entering with a role. The login's fixed values
// are checked against those of the settings that are given. CSLoginReq, CSCreateRoleReq and CSDelRoleReq can
// be scripted. What the store cannot take is refused: the login with DB_SERVER_CLOSE, the creation with
// DATA_BASE_ERROR, the deletion and the entry with SQL.
void AddLoginHandlers(Game& game);

}  // namespace ostrel::testserver
