#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/ExpJadeHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/VipGrade.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/ExpJadeConfig.json";
constexpr int64_t DAY = 86400;
constexpr std::array<int, 3> MONTH_CARDS{OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME,
                                         OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE,
                                         OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE};

// The uses of each jade kind a role made on a server day, by table row, as the store keeps them.
struct DayCount {
  int64_t day = 0;
  std::vector<uint8_t> uses;

  Json ToJson() const {
    Json list = Json::Array();
    for (const uint8_t count : uses) list.Push(count);
    return Json::Object({{"day", day}, {"uses", list}});
  }
  static DayCount FromJson(const Json& record) {
    DayCount count{.day = record["day"].AsInt64()};
    for (const Json& uses : record["uses"].Items()) count.uses.push_back(static_cast<uint8_t>(uses.AsInt()));
    return count;
  }
};

using DayCounts = KeptStates<DayCount>;

// The uses of today, none on a new day.
DayCount CountsToday(Game& game, DayCounts& counts, uint32_t role_id, size_t rows) {
  const int64_t today = (game.world.Now() - MINI_TIME_BASE) / DAY;
  DayCount count = counts.Of(role_id);
  if (count.day != today) count = {.day = today};
  count.uses.resize(std::max(count.uses.size(), rows));
  return count;
}

void Refuse(Session& session, std::string_view why) {
  Log(fmt::format("experience jade of role {} refused: {}", session.role_id, why));
  session.Send(SCUseItemResult{.result = 0});
}

// A jade gives the experience of its chosen option (of a full jade) within the day's uses, which every held
// month card raises; an option above the role's VIP grade costs its ingots, or is refused when it has none.
void UseJade(Game& game, DayCounts& counts, Session& session, const CSUseItemReq& request, const Json& jades,
             size_t row_index) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const Json row = jades.At(row_index);
  const Json option = row["ExtractData"].At(static_cast<size_t>(request.param - 1));
  if (request.param < 1 || option.IsNull()) return Refuse(session, "no such option");
  DayCount count = CountsToday(game, counts, role->id, jades.Items().size());
  std::vector<uint8_t>& today = count.uses;
  int limit = row["nLimitTimes"].AsInt();
  for (size_t card = 0; card < MONTH_CARDS.size(); ++card) {
    if (role->attr.Get(MONTH_CARDS[card]) > 0) limit += row["nAddTimes"].At(card).AsInt();
  }
  if (today[row_index] >= limit) return Refuse(session, "no uses left today");
  std::vector<AttrChange> changes;
  if (GatedVipGrade(*role) < option["vipLevel"].AsInt()) {
    const int64_t price = option["consumeYb"].AsInt64();
    const double gold = role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
    if (price <= 0) return Refuse(session, "the option needs a VIP grade");
    if (gold < static_cast<double>(price)) {
      TellTooFewIngots(session, "experience jade", static_cast<double>(price) - gold);
      return Refuse(session, "too few ingots");
    }
    changes.push_back({OBJ_ATTR::ACTOR_GOLD, gold - static_cast<double>(price)});
  }
  const int64_t gained = option["multiple"].AsInt64() * row["nMaxStoreValue"].AsInt64() / 10000;
  changes.push_back(
      {OBJ_ATTR::ACTOR_EXP_L, role->attr.Get(OBJ_ATTR::ACTOR_EXP_L) + static_cast<double>(gained)});
  ++today[row_index];
  UseItem(game, session, request);
  if (!game.SetAttrs(*role, changes) || !counts.Keep(role->id, count))
    return Refuse(session, "the store did not take it");
  session.Send(SCExpJadeDayCount{.dayCountList = today});
}

}  // namespace

void AddExpJadeHandlers(Game& game) {
  const auto counts = std::make_shared<DayCounts>(game.world, "role_exp_jades");
  game.Chain<CSUseItemReq>(
      Stage::IN_WORLD, [counts](Game& game, Session& session, const CSUseItemReq& request,
                                const Game::Earlier<CSUseItemReq>& others) {
        const auto item = Store(game).Find(session.role_id, request.series.bits);
        const Json jades = game.world.Table(TABLE)["ExpJadeItems"];
        for (size_t row = 0; item && row < jades.Items().size(); ++row) {
          if (jades.At(row)["itemId"].AsInt() == item->item_id && item->page == ItemStore::BAG) {
            return UseJade(game, *counts, session, request, jades, row);
          }
        }
        if (others) return others(session, request);
        UseItem(game, session, request);
      });
}

}  // namespace ostrel::testserver
