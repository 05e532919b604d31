#include <fmt/core.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/InnerHandlers.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view LEVELS_TABLE = "server/config/vocation/InnerStrengthCfg.json";

// The row of the level after the role's, null at the top level.
Json NextLevel(Game& game, const Role& role) {
  const int level = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_INNER_STRENGTH_LV));
  return game.world.Table(std::string(LEVELS_TABLE))[std::to_string(level + 1)];
}

// Raises the inner strength by a level once the next level's experience is gathered, spending it, and sets
// the level's maximum inner power, with the inner power filled to it.
void Upgrade(Game& game, Session& session) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const int level = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_INNER_STRENGTH_LV));
  const Json next = NextLevel(game, *role);
  const double exp = role->attr.Get(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP);
  if (next.IsNull()) return RefuseWithTip(session, "inner strength", "at its top", "内功已升到最高级");
  const double need = next["Exp"].AsDouble();
  if (exp < need) return RefuseWithTip(session, "inner strength", "too little experience", "内功经验不足");
  const double max_inner = next["maxInner"].AsDouble();
  if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP, exp - need},
                             {OBJ_ATTR::ACTOR_INNER_STRENGTH_LV, static_cast<double>(level + 1)},
                             {OBJ_ATTR::ACTOR_MAX_INNER, max_inner},
                             {OBJ_ATTR::ACTOR_INNER_VALUE, max_inner}})) {
    RefuseWithTip(session, "inner strength", "the store did not take it", TIP_TRY_AGAIN);
  }
}

// A kill's inner-strength experience, for a role below the top level.
void GainByKill(Game& game, uint32_t role_id) {
  Role* role = game.world.FindRole(role_id);
  if (role == nullptr || NextLevel(game, *role).IsNull()) return;
  const double exp = role->attr.Get(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP) + INNER_EXP_PER_KILL;
  if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP, exp}}))
    ErrorLog("inner strength: the store cannot take the kill's experience of role", role_id);
}

}  // namespace

void AddInnerHandlers(Game& game) {
  game.On<CSInnerUpgradeReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSInnerUpgradeReq&) {
    Upgrade(game, session);
  });
  game.monster_killed.Connect([&game](uint32_t role_id, int, int64_t) { GainByKill(game, role_id); })
      .Detach();
}

}  // namespace ostrel::testserver
