#include <fmt/core.h>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/WelfareMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

// Raises the inner strength by a level once the next level's experience is gathered, spending it, and sets
// the level's maximum inner power.
void Upgrade(Game& game, Session& session) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const Json table = game.world.Table("server/config/vocation/InnerStrengthCfg.json");
  const int level = role->attr.GetInt(OBJ_ATTR::ACTOR_INNER_STRENGTH_LV);
  const Json next = table[std::to_string(level + 1)];
  const double exp = role->attr.Get(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP);
  if (next.IsNull()) return Log(fmt::format("inner strength of role {} refused: at its top", role->id));
  const double need = next["Exp"].AsDouble();
  if (exp < need) return Log(fmt::format("inner strength of role {} refused: too little experience", role->id));
  if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP, exp - need},
                             {OBJ_ATTR::ACTOR_INNER_STRENGTH_LV, static_cast<double>(level + 1)},
                             {OBJ_ATTR::ACTOR_MAX_INNER, next["maxInner"].AsDouble()}})) {
    Log(fmt::format("inner strength of role {} refused: the store did not take it", role->id));
  }
}

}  // namespace

void AddInnerHandlers(Game& game) {
  game.On<CSInnerUpgradeReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSInnerUpgradeReq&) {
    Upgrade(game, session);
  });
}

}  // namespace ostrel::testserver
