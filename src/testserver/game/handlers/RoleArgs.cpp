/*
 * Turns a control command's role name into that role's live session, throwing a separate
 * ControlError for an unknown role and an absent one.
 */
#include "testserver/game/handlers/RoleArgs.h"

#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {

Session& ControlSession(Game& game, const Json& args) {
  const Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  Session* session = SessionOf(game, role->id);
  if (session == nullptr) throw ControlError("the role is not in the world");
  return *session;
}

}  // namespace ostrel::testserver
