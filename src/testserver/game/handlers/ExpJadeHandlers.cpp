#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/ExpJadeHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/ExpJadeConfig.json";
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
  const int64_t today = ServerDayOf(game.world.Now());
  DayCount count = counts.Of(role_id);
  if (count.day != today) count = {.day = today};
  count.uses.resize(std::max(count.uses.size(), rows));
  return count;
}

void Refuse(Session& session, const StoredItem& jade, std::string_view why, std::string tip) {
  session.Send(SCUseItemResult{.item_id = jade.item_id, .result = 0});
  RefuseWithTip(session, "experience jade", why, std::move(tip));
}

// A jade gives the experience of its chosen option (of a full jade) within the day's uses, which every held
// month card raises; an option above the role's VIP grade costs its ingots, or is refused when it has none.
// The jade, the ingots, the day's use and the experience (with the levels it brings) are kept together.
void UseJade(Game& game, DayCounts& counts, Session& session, const CSUseItemReq& request, const Json& jades,
             size_t row_index, const StoredItem& jade) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const Json row = jades.At(row_index);
  const Json option = row["ExtractData"].At(static_cast<size_t>(request.param - 1));
  if (request.param < 1 || !option.IsObject())
    return Refuse(session, jade, "no such option", TIP_NOT_POSSIBLE);
  DayCount count = CountsToday(game, counts, role->id, jades.Items().size());
  std::vector<uint8_t>& today = count.uses;
  int limit = row["nLimitTimes"].AsInt();
  // A card is held while its expiry (server mini-time) lies ahead, as the month cards count it.
  const auto now = static_cast<double>(game.world.Now() - MINI_TIME_BASE);
  for (size_t card = 0; card < MONTH_CARDS.size(); ++card) {
    if (role->attr.Get(MONTH_CARDS[card]) > now) limit += row["nAddTimes"].At(card).AsInt();
  }
  // What an option gives is a multiple of a full jade, as the window shows it: a jade that is not full
  // gives nothing yet.
  if (jade.exp_jade < row["nMaxStoreValue"].AsInt64())
    return Refuse(session, jade, "the jade is not full", "经验玉尚未储满");
  if (today[row_index] >= limit) return Refuse(session, jade, "no uses left today", "今日使用次数已用完");
  std::vector<AttrChange> paid;
  // The jade reads the role's own grade: a VIP trial opens none of its options.
  if (role->attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE) < option["vipLevel"].AsInt()) {
    const int64_t price = option["consumeYb"].AsInt64();
    if (price <= 0) return Refuse(session, jade, "the option needs a VIP grade", "VIP等级不足");
    const Price cost{.money = INGOTS, .amount = price};
    if (Shortfall(*role, cost) > 0) session.Send(SCUseItemResult{.item_id = jade.item_id, .result = 0});
    const std::optional<std::vector<AttrChange>> payment =
        PaymentOrRefuse(session, *role, cost, "experience jade");
    if (!payment) return;
    paid = *payment;
  }
  const int64_t gained = option["multiple"].AsInt64() * row["nMaxStoreValue"].AsInt64() / 10000;
  ++today[row_index];
  ItemStore store = Store(game);
  const bool done = game.world.Store().Transact("use an experience jade", [&](SQLite::Database&) {
    const bool used = store.TakeOne(jade);
    if (!used || (!paid.empty() && !game.SetAttrs(*role, paid)) || !counts.Keep(role->id, count) ||
        !GainExperience(game, *role, gained))
      throw std::runtime_error("the jade's use is not kept");
  });
  if (!done) return Refuse(session, jade, "the store did not take it", TIP_TRY_AGAIN);
  if (jade.num > 1) {
    TellCount(session, jade.series, jade.num - 1);
  } else {
    TellGone(session, jade.series);
  }
  session.Send(SCUseItemResult{.item_id = jade.item_id, .result = 1});
  session.Send(SCExpJadeDayCount{.dayCountList = today});
}

// A kill's experience also fills the first jade of the bag that is not yet full, up to its capacity.
void FillJade(Game& game, uint32_t role_id, int64_t gained) {
  if (gained <= 0) return;
  const Json jades = game.world.Table(TABLE)["ExpJadeItems"];
  ItemStore store = Store(game);
  for (StoredItem& item : store.Items(role_id, ItemStore::BAG)) {
    for (const Json& row : jades.Items()) {
      const int64_t most = row["nMaxStoreValue"].AsInt64();
      if (row["itemId"].AsInt() != item.item_id || item.exp_jade >= most) continue;
      item.exp_jade = std::min(most, item.exp_jade + gained);
      if (!store.SetExpJade(item.series, item.exp_jade)) return;
      if (Session* session = SessionOf(game, role_id)) TellChanged(*session, item);
      return;
    }
  }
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
            return UseJade(game, *counts, session, request, jades, row, *item);
          }
        }
        if (others) return others(session, request);
        UseItem(game, session, request);
      });
  // The day's uses are told at each entry, so that a new day or a restart shows what is left.
  game.role_entered
      .Connect([&game, counts](Session* session, Role* role) {
        if (session == nullptr || role == nullptr) return;
        const size_t rows = game.world.Table(TABLE)["ExpJadeItems"].Items().size();
        session->Send(SCExpJadeDayCount{.dayCountList = CountsToday(game, *counts, role->id, rows).uses});
      })
      .Detach();
  // A new day's uses are told to everyone in the world at the server's midnight.
  game.day_began
      .Connect([&game, counts](int64_t) {
        const size_t rows = game.world.Table(TABLE)["ExpJadeItems"].Items().size();
        for (Session* session : game.Sessions(Stage::IN_WORLD))
          session->Send(
              SCExpJadeDayCount{.dayCountList = CountsToday(game, *counts, session->role_id, rows).uses});
      })
      .Detach();
  game.kill_experience.Connect([&game](uint32_t role_id, int64_t gained) { FillJade(game, role_id, gained); })
      .Detach();
}

}  // namespace ostrel::testserver
