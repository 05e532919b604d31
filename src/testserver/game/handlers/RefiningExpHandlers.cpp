/*
 * Serves one request that both reads the state of experience refining and buys a refining. The
 * first request settles when the period starts, before anything else, because both the period
 * check and the answer read that time. A purchase then passes the period, the day's count and the
 * price in turn, and is written in one store transaction. Bought, refused or only asked about, the
 * request ends in the same answer, built afresh from the kept count and the table.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/RefiningExpHandlers.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/ExpRefineConfig.json";
constexpr int64_t DAY = 86400;

constexpr std::string_view PERIOD_START = "refining_period_start";  // The world's value of the start.

// A role's refinings on a server day, as the store keeps them.
struct DayUses {
  // The server day that times belongs to. No job clears the count at midnight: UsedToday ignores
  // it once the day differs.
  int64_t day = 0;
  int times = 0;

  Json ToJson() const { return Json::Object({{"day", day}, {"times", times}}); }
  static DayUses FromJson(const Json& record) { return {record["day"].AsInt64(), record["times"].AsInt()}; }
};

struct RefiningState {
  explicit RefiningState(World& world) : used(world, "role_refining") {}

  // Answer dereferences this without a check, so OnRefining must fill it first.
  std::optional<int64_t> period_start;  // Unix seconds; fixed at the first request, and kept.
  KeptStates<DayUses> used;
};

int UsedToday(Game& game, RefiningState& state, uint32_t role_id) {
  const int64_t today = ServerToday(game.world);
  const DayUses& uses = state.used.Of(role_id);
  // A record of day 10 with 3 times gives 3 on day 10 and 0 on day 11.
  return uses.day == today ? uses.times : 0;
}

// The level the role comes to with `gained` more experience.
int64_t LevelAfter(Game& game, const Role& role, int64_t gained) {
  const auto level = static_cast<int>(std::max<int64_t>(1, role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
  // The changes name the level only if the gain alters it; otherwise the role's present level is
  // the answer.
  for (const AttrChange& change : RoleProgress(game.world).AfterGain(level, RoleProgress::ExperienceOf(role), gained))
    if (change.index == OBJ_ATTR::CREATURE_LEVEL) return static_cast<int64_t>(change.value);
  return level;
}

void Answer(Game& game, RefiningState& state, Session& session, Role& role) {
  const int times = UsedToday(game, state, role.id);
  const Json table = game.world.Table(TABLE);
  // The count used is also the index of the next row: after 2 refinings the third row is shown,
  // with its price and experience.
  const Json row = table["ExpCfg"].At(static_cast<size_t>(times));
  const int64_t experience = row["Exp"]["count"].AsInt64();
  // The experience is clamped to the message's 32-bit field, while the level is worked out from
  // the full amount. The opening time is sent as seconds from MINI_TIME_BASE, not as Unix time.
  session.Send(SCGetRefiningExpMsg{.times = static_cast<uint8_t>(times),
                                   .exps = static_cast<uint32_t>(std::clamp<int64_t>(experience, 0, UINT32_MAX)),
                                   .reachLevel = static_cast<int32_t>(LevelAfter(game, role, experience)),
                                   .yb = row["yb"].AsInt(),
                                   .openTime = static_cast<int32_t>(*state.period_start - MINI_TIME_BASE)});
}

// Type 0 answers the state; type 1 refines once within the period and the day's count, for the row's ingots,
// and gives the row's experience.
void OnRefining(Game& game, RefiningState& state, Session& session, const CSRefiningExpReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (!state.period_start) state.period_start = game.world.Value(PERIOD_START);
  if (!state.period_start) {
    // An open-server day below 1 counts as day 1.
    const int64_t start = game.world.FirstDayStart(std::max(game.world.OpenServerDay(), 1));
    // Nothing is answered here, and period_start stays empty, so the next request tries again.
    if (!game.world.SetValue(PERIOD_START, start)) return Log("experience refining: the period is not kept");
    state.period_start = start;
  }
  if (request.refining_exp_type == 1) {
    const Json table = game.world.Table(TABLE);
    const int times = UsedToday(game, state, role->id);
    const Json row = table["ExpCfg"].At(static_cast<size_t>(times));
    const Price price{.money = INGOTS, .amount = std::max<int64_t>(0, row["yb"].AsInt64())};
    // The end is exclusive: with 7 days in the table, the last second served is start + 604799.
    const bool in_period = game.world.Now() < *state.period_start + DAY * table["day"].AsInt64();
    if (!in_period) {
      RefuseWithTip(session, "experience refining", "the period is over", "经验炼制活动已结束");
    } else if (times >= table["times"].AsInt() || !row.IsObject()) {
      RefuseWithTip(session, "experience refining", "the day's refinings are made", "今日炼制次数已用完");
    } else if (const std::optional<std::vector<AttrChange>> paid =
                   PaymentOrRefuse(session, *role, price, "experience refining")) {
      const int64_t today = ServerToday(game.world);
      // The ingots, the use and the experience are kept together.
      const bool done = game.world.Store().Transact("refine experience", [&](SQLite::Database&) {
        // PaymentOrRefuse only worked out the new balance; it is applied here. Writing today with
        // times + 1 also replaces a count left from an earlier day.
        if (!game.SetAttrs(*role, *paid) || !state.used.Keep(role->id, {today, times + 1}) ||
            !GainExperience(game, *role, row["Exp"]["count"].AsInt64())) {
          // The callback returns nothing, so a step that reports false has to throw for the
          // transaction to fail as a whole.
          throw std::runtime_error("the refining is not kept");
        }
      });
      if (!done) RefuseWithTip(session, "experience refining", "the store failed", "炼制失败，请稍后再试");
    }
  }
  Answer(game, state, session, *role);
}

}  // namespace

void AddRefiningExpHandlers(Game& game) {
  // One state serves every session; the handler's copy of the pointer keeps it alive after this
  // function returns.
  const auto state = std::make_shared<RefiningState>(game.world);
  game.On<CSRefiningExpReq>(Stage::IN_WORLD, [state](Game& game, Session& session, const CSRefiningExpReq& request) {
    OnRefining(game, *state, session, request);
  });
}

}  // namespace ostrel::testserver
