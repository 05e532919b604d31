#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The keys of the roles' uploaded head pictures (CSSetAvatarTimeStamp), kept in the store; a role takes
// keys only once the avatar host holds both its pictures, and 0 and 0 take it back to the default head. The
// refusals are told as the server's tip. Every role in the world hears of a change as SCRoleAvatarKeys, and
// a role that enters the keys of every role with an uploaded head.
void AddAvatarKeyHandlers(Game& game);

}  // namespace ostrel::testserver
