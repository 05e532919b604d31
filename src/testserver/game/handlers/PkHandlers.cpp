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

// The mode is the role's attribute, kept with its others: the main role's record brings it back at the next
// entry.
void AddPkHandlers(Game& game) {
  game.On<CSSetPKMode>(Stage::IN_WORLD, [](Game& game, Session& session, const CSSetPKMode& request) {
    const std::string what = fmt::format("attack mode {}", request.mode);
    if (request.mode > LAST_ATTACK_MODE)
      return RefuseWithTip(session, what, "no such mode", "没有这种攻击模式");
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!game.SetAttrs(*role, {{.index = OBJ_ATTR::ACTOR_PK_MODE, .value = double(request.mode)}}))
      return RefuseWithTip(session, what, "the store did not take it", TIP_TRY_AGAIN);
    session.Send(SCPKModeChange{.mode = request.mode});
  });
}

}  // namespace ostrel::testserver
