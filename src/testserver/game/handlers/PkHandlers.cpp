#include <fmt/core.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "testserver/game/handlers/PkHandlers.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

// The attack modes: peace, team, guild, name colour, all, camp.
constexpr int LAST_ATTACK_MODE = 5;

}  // namespace

void AddPkHandlers(Game& game) {
  game.On<CSSetPKMode>(Stage::IN_WORLD, [](Game& game, Session& session, const CSSetPKMode& request) {
    if (request.mode > LAST_ATTACK_MODE) {
      return RefuseWithTip(session, fmt::format("attack mode {}", request.mode), "no such mode",
                           "没有这种攻击模式");
    }
    // The mode is kept with the role: leaving peace ends a newcomer's protection.
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr || !game.SetAttrs(*role, {{.index = OBJ_ATTR::ACTOR_PK_MODE,
                                                   .value = static_cast<double>(request.mode)}}))
      return RefuseWithTip(session, "attack mode", "the store did not take it", "现在无法切换攻击模式");
    session.Send(SCPKModeChange{.mode = request.mode});
  });
}

}  // namespace ostrel::testserver
