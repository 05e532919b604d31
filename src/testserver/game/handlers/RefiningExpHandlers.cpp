#include <map>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/ExpRefineConfig.json";
constexpr int64_t DAY = 86400;

struct RefiningState {
  std::optional<int64_t> period_start;             // Unix seconds; fixed at the first request.
  std::map<uint32_t, std::pair<int64_t, int>> used;  // By role: the server day and the refinings made on it.
};

int& UsedToday(Game& game, RefiningState& state, uint32_t role_id) {
  const int64_t today = (game.world.Now() - MINI_TIME_BASE) / DAY;
  auto& [day, times] = state.used[role_id];
  if (day != today) {
    day = today;
    times = 0;
  }
  return times;
}

void Answer(Game& game, RefiningState& state, Session& session, Role& role) {
  const int times = UsedToday(game, state, role.id);
  const Json table = game.world.Table(TABLE);
  const Json row = table["ExpCfg"].At(static_cast<size_t>(times));
  session.Send(SCGetRefiningExpMsg{.times = static_cast<uint8_t>(times),
                                   .exps = static_cast<uint32_t>(row["Exp"]["count"].AsInt64()),
                                   .reachLevel = static_cast<int32_t>(role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) + 1),
                                   .yb = row["yb"].AsInt(),
                                   .openTime = static_cast<int32_t>(*state.period_start - MINI_TIME_BASE)});
}

// Type 0 answers the state; type 1 refines once within the period and the day's count, for the row's ingots.
void OnRefining(Game& game, RefiningState& state, Session& session, const CSRefiningExpReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (!state.period_start)
    state.period_start = game.world.FirstDayStart(std::max(game.world.OpenServerDay(), 1));
  if (request.refining_exp_type == 1) {
    const Json table = game.world.Table(TABLE);
    int& times = UsedToday(game, state, role->id);
    const int64_t price = table["ExpCfg"].At(static_cast<size_t>(times))["yb"].AsInt64();
    const double gold = role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
    const bool in_period = game.world.Now() < *state.period_start + DAY * table["day"].AsInt64();
    if (!in_period || times >= table["times"].AsInt() || gold < static_cast<double>(price)) {
      Log(fmt::format("experience refining of role {} refused", role->id));
    } else if (game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, gold - static_cast<double>(price)}})) {
      ++times;
    }
  }
  Answer(game, state, session, *role);
}

}  // namespace

void AddRefiningExpHandlers(Game& game) {
  const auto state = std::make_shared<RefiningState>();
  game.On<CSRefiningExpReq>(Stage::IN_WORLD, [state](Game& game, Session& session, const CSRefiningExpReq& request) {
    OnRefining(game, *state, session, request);
  });
}

}  // namespace ostrel::testserver
