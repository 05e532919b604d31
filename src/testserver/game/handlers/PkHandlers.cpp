#include <fmt/core.h>

#include "client/protocolcommon/protocol/PkMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

// The attack modes: peace, team, guild, name colour, all, camp.
constexpr int LAST_ATTACK_MODE = 5;

}  // namespace

void AddPkHandlers(Game& game) {
  game.On<CSSetPKMode>(Stage::IN_WORLD, [](Game&, Session& session, const CSSetPKMode& request) {
    if (request.mode > LAST_ATTACK_MODE) {
      Log(fmt::format("attack mode {} of role {} refused: no such mode", request.mode, session.role_id));
      return;
    }
    session.Send(SCPKModeChange{.mode = request.mode});
  });
}

}  // namespace ostrel::testserver
