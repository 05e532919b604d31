#include <fmt/core.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/InnerHandlers.h"
#include "testserver/game/handlers/Refusals.h"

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
  if (next.IsNull()) return RefuseWithTip(session, "inner strength", "at its top", "内功已升到最高级");
  const double need = next["Exp"].AsDouble();
  if (exp < need) return RefuseWithTip(session, "inner strength", "too little experience", "内功经验不足");
  if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP, exp - need},
                             {OBJ_ATTR::ACTOR_INNER_STRENGTH_LV, static_cast<double>(level + 1)},
                             {OBJ_ATTR::ACTOR_MAX_INNER, next["maxInner"].AsDouble()}})) {
    RefuseWithTip(session, "inner strength", "the store did not take it", TIP_TRY_AGAIN);
  }
}

}  // namespace

void AddInnerHandlers(Game& game) {
  game.On<CSInnerUpgradeReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSInnerUpgradeReq&) {
    Upgrade(game, session);
  });
}

}  // namespace ostrel::testserver
