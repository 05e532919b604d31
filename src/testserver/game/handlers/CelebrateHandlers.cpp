#include <fmt/core.h>

// The celebration: the operator's end time and open flags, and each role's spins of the prize wheel, floor
// of the lottery tower, the draws so far and the spending targets it claimed; the consumption race sums the
// ingots the spending ledger noted from the day the celebration began. Every draw comes from a generator
// seeded by the role and its number of draws, so a restart draws on where it stopped; a test may script the
// next positions.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/CelebrateHandlers.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/DayOnlineTime.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/IngotPurchase.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/RacePrizes.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/SeededDraws.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/QingdianActConfig.json";
constexpr int FLUSH_MONSTER_TYPE = 6;  // The monster refresh, unless the table numbers it otherwise.
constexpr int64_t EVENT_KEY = 1;
constexpr int64_t TEN_SPINS = 10;
constexpr int TOWER_FLOORS = 6;
constexpr size_t RANK_ROWS = 10;
constexpr std::string_view ENTERED_AT = "entered_at";  // The key of the visit's start in the record.

using namespace event_texts;

struct CelebrateState {
  int64_t end_time = 0;  // Server short time; 0: none.
  std::vector<int64_t> flags;
  int64_t first_day = 0;  // The server day it began on.

  Json ToJson() const {
    return Json::Object({{"end_time", end_time}, {"flags", ListOf(flags)}, {"first_day", first_day}});
  }
  static CelebrateState FromJson(const Json& record) {
    return {.end_time = record["end_time"].AsInt64(),
            .flags = NumbersOf(record["flags"]),
            .first_day = record["first_day"].AsInt64()};
  }
  bool IsOpen(int type) const {
    return type >= 1 && type <= std::ssize(flags) && flags[static_cast<size_t>(type - 1)] == 1;
  }
};

// A role's celebration: the wheel's spins left, earned by the ingots paid during the run that began on
// `recharge_day` (`recharged` of them, a spin per "onceYb"), the tower's floor (1 to 6), and the draws made
// so far, which seed the next; `scripted` holds the positions a test has ordered for the next draws.
struct RoleCelebrate {
  int64_t spins = 0;
  int64_t recharged = 0;
  int64_t recharge_day = -1;
  int64_t floor = 1;
  int64_t draws = 0;
  std::vector<int64_t> scripted;
  std::vector<int64_t> claimed;  // Per spending target, 1 once claimed.
  // The shop's stock: the table rows dealt, the purchases of each, and the next free refresh (server short
  // time; 0 before the first deal).
  std::vector<int64_t> stock;
  std::vector<int64_t> bought;
  int64_t fresh_time = 0;
  // Today's time in the world (the start of the visit under way kept as "entered_at") and the steps claimed.
  DayOnlineTime online;
  std::vector<int64_t> online_claimed;

  Json ToJson() const {
    Json record = Json::Object({{"spins", spins},
                                {"recharged", recharged},
                                {"recharge_day", recharge_day},
                                {"floor", floor},
                                {"draws", draws},
                                {"scripted", ListOf(scripted)},
                                {"claimed", ListOf(claimed)},
                                {"stock", ListOf(stock)},
                                {"bought", ListOf(bought)},
                                {"fresh_time", fresh_time},
                                {"online_claimed", ListOf(online_claimed)}});
    online.AddTo(record, ENTERED_AT);
    return record;
  }
  static RoleCelebrate FromJson(const Json& record) {
    return {.spins = record["spins"].AsInt64(),
            .recharged = record["recharged"].AsInt64(),
            .recharge_day = record["recharge_day"].AsInt64(-1),
            .floor = std::clamp<int64_t>(record["floor"].AsInt64(1), 1, TOWER_FLOORS),
            .draws = record["draws"].AsInt64(),
            .scripted = NumbersOf(record["scripted"]),
            .claimed = NumbersOf(record["claimed"]),
            .stock = NumbersOf(record["stock"]),
            .bought = NumbersOf(record["bought"]),
            .fresh_time = record["fresh_time"].AsInt64(),
            .online = DayOnlineTime::From(record, ENTERED_AT),
            .online_claimed = NumbersOf(record["online_claimed"])};
  }
  // Starts the count of a new server day (the visit under way counts from its midnight).
  void RollTo(int64_t today, int64_t midnight) {
    if (online.RollTo(today, midnight)) online_claimed.clear();
  }
  int64_t OnlineNow(int64_t now) const { return online.SecondsAt(now); }
  bool Claimed(size_t target) const { return target < claimed.size() && claimed[target] != 0; }
};

std::vector<int64_t> Weights(const std::vector<Json>& rows) {
  std::vector<int64_t> weights;
  for (const Json& row : rows) weights.push_back(row["prob"].AsInt64());
  return weights;
}

// An award list the client is told later: the wheel's, once its pointer has turned.
struct PendingAwards {
  int64_t due_ms = 0;
  uint32_t role_id = 0;
  SCHitEggsAwardList message;
};

class Celebrate {
 public:
  explicit Celebrate(Game& game)
      : game_(game),
        items_(game),
        calendar_(game.world),
        states_(game.world, "celebrate_events", {}, "event_id"),
        roles_(game.world, "role_celebrate"),
        ledger_(game.world),
        prizes_(game, Race::CELEBRATION, "the celebration's consumption race") {}

  const CelebrateState& State() { return states_.Of(EVENT_KEY); }
  bool IsRunning() {
    const CelebrateState& state = State();
    return state.end_time != 0 && state.end_time > game_.world.Now() - MINI_TIME_BASE;
  }

  void SetState(CelebrateState state) {
    state.first_day = IsRunning() ? State().first_day : ledger_.Today();
    if (!states_.Keep(EVENT_KEY, state)) throw std::runtime_error("the store cannot take the celebration");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellState(*session);
  }

  void TellState(Session& session) {
    const CelebrateState& state = State();
    SCQingdianActState message;
    message.endTime = static_cast<uint32_t>(std::max<int64_t>(state.end_time, 0));
    for (const int64_t flag : state.flags) message.state_list.push_back(static_cast<uint8_t>(flag));
    session.Send(message);
  }

  // The blocks of `type` (0: all open ones), in type order.
  void TellInfo(Session& session, int type) {
    const CelebrateState& state = State();
    const RoleCelebrate& role = roles_.Of(session.role_id);
    SCQingdianActInfo info{.actType = static_cast<uint8_t>(type)};
    for (const int64_t flag : state.flags) info.state.state_list.push_back(static_cast<uint8_t>(flag));
    info.state.endTime = static_cast<uint32_t>(std::max<int64_t>(state.end_time, 1));
    if (info.Carries(QingdianActType::TurnTableType))
      info.spins_left = static_cast<uint32_t>(std::clamp<int64_t>(role.spins, 0, UINT32_MAX));
    if (info.Carries(QingdianActType::ConsumeTowerType)) info.pagoda_floor = static_cast<uint8_t>(role.floor);
    if (info.Carries(QingdianActType::ConsumeRankType)) info.ranking = Ranking(session.role_id);
    if (info.Carries(QingdianActType::LimitShopType)) info.shop = Shop(session.role_id);
    if (info.Carries(QingdianActType::OnlineAwardType)) info.online = Online(session.role_id);
    session.Send(info);
  }

  void Operate(Session& session, const CSReqQingdianAct& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning() || !State().IsOpen(request.actType)) {
      return RefuseWithTip(session, "celebration operation",
                           fmt::format("type {} is not open", int{request.actType}), NOT_OPEN);
    }
    switch (request.actType) {
      case QingdianActType::TurnTableType:
        Spin(session, *role, request.index, request.isflush == 1);
        break;
      case QingdianActType::ConsumeTowerType:
        DrawTower(session, *role, request.index);
        break;
      case QingdianActType::ConsumeRankType:
        ClaimTarget(session, *role, request.index);
        break;
      case QingdianActType::LimitShopType:
        if (request.isflush == 1) {
          RefreshShop(session, *role);
        } else {
          BuyGoods(session, *role, request.index);
        }
        break;
      case QingdianActType::OnlineAwardType:
        ClaimOnline(session, *role, request.index);
        break;
      default:
        return RefuseWithTip(session, "celebration operation",
                             fmt::format("type {} is not served", int{request.actType}), NOT_OPEN);
    }
    TellInfo(session, request.actType);
  }

  // Each second of the server's clock: the celebration starts when the world's calendar brings its days and
  // is told over once its end has come; the visits under way are kept once a minute.
  void Follow() {
    const std::optional<EventRun> run = calendar_.RunNow("celebrate");
    if (run && !IsRunning()) {
      SetState({.end_time = run->end - MINI_TIME_BASE, .flags = NumbersOf(run->settings["flags"])});
    } else if (!IsRunning() && State().end_time != 0) {
      AwardRace();
      SetState({});
    }
    const int64_t now = game_.world.Now();
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      RoleCelebrate state = roles_.Of(session->role_id);
      state.RollTo(ledger_.Today(), ReadServerClock(now).midnight);
      if (state.online.FoldAt(now) && !roles_.Keep(session->role_id, state))
        Log("the online time of role", session->role_id, "is not kept");
    }
  }

  void Tick(int64_t now_ms) {
    while (!pending_.empty() && pending_.front().due_ms <= now_ms) {
      const PendingAwards due = pending_.front();
      pending_.pop_front();
      if (Session* session = game_.SessionOf(due.role_id)) session->Send(due.message);
    }
  }

  // A visit begins or ends: today's online time counts it.
  void Visit(uint32_t role_id, bool begins) {
    RoleCelebrate state = roles_.Of(role_id);
    const int64_t now = game_.world.Now();
    state.RollTo(ledger_.Today(), ReadServerClock(now).midnight);
    if (begins) {
      state.online.Arrive(now);
    } else if (state.online.since != 0) {
      state.online.Leave(now);
    }
    if (!roles_.Keep(role_id, state)) Log("the online time of role", role_id, "is not kept");
  }

  // A credited payment while the celebration runs: each "onceYb" ingots paid in this run earn a wheel spin.
  void OnPayment(uint32_t role_id, int64_t ingots) {
    if (ingots <= 0 || !IsRunning()) return;
    const int64_t once = std::max<int64_t>(Table()["turnTable"]["onceYb"].AsInt64(), 1);
    RoleCelebrate role = roles_.Of(role_id);
    if (role.recharge_day != State().first_day) {
      role.recharge_day = State().first_day;
      role.recharged = 0;
    }
    role.spins += (role.recharged + ingots) / once - role.recharged / once;
    role.recharged += ingots;
    if (!roles_.Keep(role_id, role)) return Log("the celebration spins of role", role_id, "are not kept");
    if (Session* session = game_.SessionOf(role_id)) TellInfo(*session, QingdianActType::TurnTableType);
  }

  void GiveOwed(uint32_t role_id) { prizes_.GiveOwed(role_id); }

  // Test control: the positions of the next draws.
  Json SetRole(uint32_t role_id, const Json& args) {
    RoleCelebrate role = roles_.Of(role_id);
    if (args.Has("scripted")) role.scripted = NumbersOf(args["scripted"]);
    if (!roles_.Keep(role_id, role)) throw ControlError("the store cannot take the role's celebration");
    return role.ToJson();
  }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }

  // The ingots spent from the celebration's first day to its end's.
  SpendingDays RaceDays() {
    return {.first = State().first_day, .last = SpendingLedger::DayOf(State().end_time + MINI_TIME_BASE)};
  }

  // The first places of the run that ends, each to the next spender who reaches its "ConsumeYbLimit".
  void AwardRace() {
    const Json rank = Table()["ConsumeRank"];
    std::vector<RacePlace> places;
    for (size_t place = 0; place < static_cast<size_t>(std::max(rank["rankCount"].AsInt(), 0)); ++place)
      places.push_back(
          {.need = rank["ConsumeYbLimit"].At(place).AsInt64(), .awards = rank["firstAwards"].At(place)});
    if (places.empty()) return;
    prizes_.Award(State().end_time, ledger_.Spenders(SpendingLedger::INGOTS, RaceDays()), places);
  }

  // The role's spending and claimed targets, and the world's spenders, most first.
  ConsumeRanking<QingdianSpender> Ranking(uint32_t role_id) {
    ConsumeRanking<QingdianSpender> ranking{
        .myPoint = static_cast<uint32_t>(
            std::clamp<int64_t>(ledger_.Spent(role_id, SpendingLedger::INGOTS, RaceDays()), 0, UINT32_MAX))};
    const RoleCelebrate& role = roles_.Of(role_id);
    const size_t targets = Table()["ConsumeRank"]["consumesAwards"].Size();
    for (size_t target = 0; target < targets; ++target)
      ranking.flag_list.push_back(static_cast<uint8_t>(role.Claimed(target) ? 1 : 0));
    for (const Spender& spender : ledger_.Spenders(SpendingLedger::INGOTS, RaceDays())) {
      const Role* holder = game_.world.FindRole(spender.role_id);
      if (holder == nullptr) continue;
      if (spender.role_id == role_id) ranking.myIndex = static_cast<uint8_t>(ranking.rank_list.size() + 1);
      ranking.rank_list.push_back(
          {.name = holder->name,
           .point = static_cast<uint32_t>(std::min<int64_t>(spender.amount, UINT32_MAX))});
      if (ranking.rank_list.size() >= RANK_ROWS) break;
    }
    return ranking;
  }

  // The role's stock, dealt anew when its refresh time has come.
  LimitShopList Shop(uint32_t role_id) {
    RoleCelebrate state = roles_.Of(role_id);
    if (state.stock.empty() || ShortNow() >= state.fresh_time) {
      Deal(role_id, state);
      if (!roles_.Keep(role_id, state)) Log("the celebration stock of role", role_id, "is not kept");
    }
    LimitShopList shop{.fresh_time =
                           static_cast<uint32_t>(std::clamp<int64_t>(state.fresh_time, 0, UINT32_MAX))};
    for (size_t k = 0; k < state.stock.size(); ++k) {
      shop.data_list.push_back({.index = static_cast<uint16_t>(state.stock[k]),
                                .count = static_cast<uint16_t>(k < state.bought.size() ? state.bought[k] : 0),
                                .shopIndex = static_cast<uint8_t>(k + 1)});
    }
    return shop;
  }

  // Deals `limitCount` rows of the shop's table, in an order seeded by the role and its draws.
  void Deal(uint32_t role_id, RoleCelebrate& state) {
    const Json shop = Table()["limintTimeShop"];
    std::vector<int64_t> rows;
    for (const Json& row : shop["list"].Items()) rows.push_back(row["index"].AsInt64());
    std::mt19937_64 random = DrawGenerator(role_id, state.draws++);
    std::shuffle(rows.begin(), rows.end(), random);
    rows.resize(std::min<size_t>(rows.size(),
                                 static_cast<size_t>(std::max<int64_t>(shop["limitCount"].AsInt64(), 0))));
    state.stock = rows;
    state.bought.assign(rows.size(), 0);
    state.fresh_time = ShortNow() + shop["refreshTime"].AsInt64(3600);
  }

  Json ShopRow(int64_t index) {
    for (const Json& row : Table()["limintTimeShop"]["list"].Items()) {
      if (row["index"].AsInt64() == index) return row;
    }
    return Json();
  }

  // Buys goods by their place (from 1) in the stock, for their price, up to their limit.
  void BuyGoods(Session& session, Role& role, uint8_t place) {
    RoleCelebrate state = roles_.Of(role.id);
    const auto at = static_cast<size_t>(place) - 1;
    if (place < 1 || at >= state.stock.size())
      return RefuseWithTip(session, fmt::format("celebration goods {}", int{place}), "they do not exist",
                           NO_GOODS);
    const Json row = ShopRow(state.stock[at]);
    if (!row.IsObject())
      return RefuseWithTip(session, fmt::format("celebration goods {}", int{place}), "they cannot be sold",
                           NO_GOODS);
    if (state.bought.size() <= at) state.bought.resize(at + 1, 0);
    if (row.Has("limitCount") && state.bought[at] >= row["limitCount"].AsInt64())
      return RefuseWithTip(session, fmt::format("celebration goods {}", int{place}), "sold out", SOLD_OUT);
    ++state.bought[at];
    SellForPrice(game_, session, role, row["type"].AsInt(INGOTS), row["price"], Json::Array({row["item"]}),
                 "celebration shop", KeepAs(role.id, state), {.not_kept = BAG_FULL});
  }

  // A new stock at once, for the table's ingots.
  void RefreshShop(Session& session, Role& role) {
    RoleCelebrate state = roles_.Of(role.id);
    Deal(role.id, state);
    SellForPrice(game_, session, role, INGOTS, Table()["limintTimeShop"]["refreshYb"], Json::Array(),
                 "celebration stock", KeepAs(role.id, state), {.not_kept = TIP_TRY_AGAIN});
  }

  // What a sale keeps with it: the role's celebration after it.
  std::function<void()> KeepAs(uint32_t role_id, const RoleCelebrate& next) {
    return [this, role_id, &next] {
      if (!roles_.Keep(role_id, next)) throw std::runtime_error("the purchase is not kept");
    };
  }

  OnlineRewardList Online(uint32_t role_id) {
    RoleCelebrate state = roles_.Of(role_id);
    const int64_t now = game_.world.Now();
    state.RollTo(ledger_.Today(), ReadServerClock(now).midnight);
    OnlineRewardList online{
        .onlineTime = static_cast<uint32_t>(std::clamp<int64_t>(state.OnlineNow(now), 0, UINT32_MAX))};
    const size_t steps = Table()["onlineAward"].Size();
    for (size_t k = 0; k < steps; ++k)
      online.flag_list.push_back(
          static_cast<uint8_t>(k < state.online_claimed.size() && state.online_claimed[k] != 0 ? 1 : 0));
    return online;
  }

  // An online step (from 1) of today, once reached.
  void ClaimOnline(Session& session, Role& role, uint8_t index) {
    const Json step = Table()["onlineAward"].At(static_cast<size_t>(index) - 1);
    RoleCelebrate state = roles_.Of(role.id);
    const int64_t now = game_.world.Now();
    state.RollTo(ledger_.Today(), ReadServerClock(now).midnight);
    const auto at = static_cast<size_t>(index) - 1;
    if (index < 1 || !step.IsObject() ||
        (at < state.online_claimed.size() && state.online_claimed[at] != 0) ||
        state.OnlineNow(now) < step["onlineTime"].AsInt64())
      return RefuseWithTip(session, fmt::format("celebration online step {}", int{index}), "not reached",
                           NOT_REACHED);
    if (state.online_claimed.size() <= at) state.online_claimed.resize(at + 1, 0);
    state.online_claimed[at] = 1;
    GiveClaim(game_, session, role, step["award"], "celebration online step", [&] {
      if (!roles_.Keep(role.id, state)) throw std::runtime_error("the claim is not kept");
    });
  }

  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }

  // A spending target (from 1) is given once, when the role has spent its ingots.
  void ClaimTarget(Session& session, Role& role, uint8_t index) {
    const Json target = Table()["ConsumeRank"]["consumesAwards"].At(static_cast<size_t>(index) - 1);
    RoleCelebrate state = roles_.Of(role.id);
    if (index < 1 || !target.IsObject())
      return RefuseWithTip(session, fmt::format("celebration target {}", int{index}), "it does not exist",
                           NOT_REACHED);
    const auto position = static_cast<size_t>(index - 1);
    if (state.Claimed(position))
      return RefuseWithTip(session, fmt::format("celebration target {}", int{index}), "taken", CLAIMED);
    if (ledger_.Spent(role.id, SpendingLedger::INGOTS, RaceDays()) < target["consumeYb"].AsInt64())
      return RefuseWithTip(session, fmt::format("celebration target {}", int{index}), "not reached",
                           NOT_REACHED);
    if (state.claimed.size() <= position) state.claimed.resize(position + 1, 0);
    state.claimed[position] = 1;
    GiveClaim(game_, session, role, target["awards"], "celebration target", [&] {
      if (!roles_.Keep(role.id, state)) throw std::runtime_error("the claim is not kept");
    });
  }

  void Spin(Session& session, Role& role, uint8_t index, bool turn_first) {
    const int64_t wanted = index == 2 ? TEN_SPINS : index == 1 ? 1 : 0;
    RoleCelebrate state = roles_.Of(role.id);
    if (wanted == 0)
      return RefuseWithTip(session, "a wheel spin", fmt::format("no kind {}", int{index}), NOT_OPEN);
    const Json wheel = Table()["turnTable"];
    // Says how spins are earned, and that a payment made before the run does not earn one, since the count
    // the player sees shows no trace of it.
    if (state.spins < wanted)
      return RefuseWithTip(session, "wheel spin", "too few spins",
                           fmt::format("{}：活动期间每充值{}元宝获得一次转盘机会，活动开始前的充值不计",
                                       TOO_FEW_SPINS, std::max<int64_t>(wheel["onceYb"].AsInt64(), 1)));
    const std::vector<Json> prizes = wheel["awards"].Items();
    if (prizes.empty()) return Log("the wheel has no prizes");
    const std::vector<int64_t> weights = Weights(prizes);
    SCHitEggsAwardList result{.openType = AwardTips::TurnTable};
    Json awards = Json::Array();
    int64_t last = 1;
    for (int64_t spin = 0; spin < wanted; ++spin) {
      last = NextDraw(role.id, state.draws, state.scripted, weights, "celebration draw");
      result.awards_list.push_back(static_cast<uint8_t>(last));
      awards.Push(prizes[static_cast<size_t>(last - 1)]);
    }
    state.spins -= wanted;
    const bool given = GiveAwards(game_, role, awards, ItemGetType::OtherGetItem, "celebration wheel", [&] {
      if (!roles_.Keep(role.id, state)) throw std::runtime_error("the spin is not kept");
    });
    if (!given) return TellRefusal(session, BAG_FULL);
    session.Send(SCTurnTableAct{.index = static_cast<int32_t>(last),
                                .isDelay = static_cast<uint8_t>(turn_first ? 1 : 0)});
    if (!turn_first) return session.Send(result);
    pending_.push_back({.due_ms = game_.clock.NowMs() + wheel["deleyGiveAward"].AsInt64(5000),
                        .role_id = role.id,
                        .message = result});
  }

  void DrawTower(Session& session, Role& role, uint8_t index) {
    const Json table = Table();
    const int64_t wanted = index == 2 ? table["manyTowerCount"].AsInt64(10) : index == 1 ? 1 : 0;
    if (wanted == 0)
      return RefuseWithTip(session, "a tower draw", fmt::format("no kind {}", int{index}), NOT_OPEN);
    const std::vector<Json> floors = table["consumeTower"].Items();
    if (std::ssize(floors) < TOWER_FLOORS) return Log("the tower's table is short of floors");
    RoleCelebrate state = roles_.Of(role.id);
    SCHitEggsAwardList result{.openType = AwardTips::ConsumeTower};
    Json awards = Json::Array();
    for (int64_t draw = 0; draw < wanted; ++draw) {
      // The floor's prize, then its move: down, stay or up by the floor's three weights.
      const auto floor = static_cast<size_t>(state.floor - 1);
      const std::vector<Json> prizes = floors[floor]["awards"].Items();
      const int64_t prize =
          NextDraw(role.id, state.draws, state.scripted, Weights(prizes), "celebration draw");
      int64_t offset = 0;
      for (size_t before = 0; before < floor; ++before)
        offset += std::ssize(floors[before]["awards"].Items());
      result.awards_list.push_back(static_cast<uint8_t>(offset + prize));
      awards.Push(prizes[static_cast<size_t>(prize - 1)]);
      std::mt19937_64 random = DrawGenerator(role.id, state.draws);
      const size_t move = PickByWeight(random, NumbersOf(floors[floor]["prob"]));
      state.floor = std::clamp<int64_t>(state.floor + static_cast<int64_t>(move) - 1, 1, TOWER_FLOORS);
    }
    const int64_t cost = table["onceTowerYb"].AsInt64() * wanted;
    if (PayIngotsForItemsKeeping(
            game_, session, items_, role, cost, AwardItems(awards), "celebration tower",
            [&] { return roles_.Keep(role.id, state); }, BAG_FULL))
      session.Send(result);
  }

  Game& game_;
  BagEquipmentItems items_;
  EventCalendar calendar_;
  KeptStates<CelebrateState> states_;
  KeptStates<RoleCelebrate> roles_;
  SpendingLedger ledger_;
  RacePrizes prizes_;
  std::deque<PendingAwards> pending_;
};

std::vector<int64_t> Numbers(const Json& list) {
  if (!list.IsArray()) throw ControlError("a list of numbers is wanted");
  return NumbersOf(list);
}

}  // namespace

void AddCelebrateHandlers(Game& game, ControlRegistry& control) {
  const auto celebrate = std::make_shared<Celebrate>(game);
  // Its monster refresh plays while the celebration runs with that sub-activity open.
  game.event_running["celebrate"] = [celebrate, &game] {
    return celebrate->IsRunning() &&
           celebrate->State().IsOpen(
               game.world.Table(std::string(TABLE))["FlushMonsterType"].AsInt(FLUSH_MONSTER_TYPE));
  };
  game.role_entered
      .Connect([celebrate](Session* session, Role*) {
        celebrate->GiveOwed(session->role_id);
        celebrate->Visit(session->role_id, true);
        celebrate->TellState(*session);
      })
      .Detach();
  game.leaving.Connect([celebrate](const Session* session) { celebrate->Visit(session->role_id, false); })
      .Detach();
  game.ticked.Connect([celebrate](int64_t now_ms) { celebrate->Tick(now_ms); }).Detach();
  EachServerSecond(game, [celebrate] { celebrate->Follow(); });
  game.payment_credited
      .Connect([celebrate](uint32_t role_id, int64_t ingots) { celebrate->OnPayment(role_id, ingots); })
      .Detach();
  game.On<CSQingdianActInfo>(Stage::IN_WORLD,
                             [celebrate](Game&, Session& session, const CSQingdianActInfo& request) {
                               if (!celebrate->IsRunning())
                                 return Log("celebration info asked while it does not run");
                               celebrate->TellInfo(session, request.actType);
                             });
  game.On<CSReqQingdianAct>(Stage::IN_WORLD,
                            [celebrate](Game&, Session& session, const CSReqQingdianAct& request) {
                              celebrate->Operate(session, request);
                            });
  control.Add("game/events/celebrate", [celebrate](const Json& args) {
    celebrate->SetState({.end_time = args["end_time"].AsInt64(), .flags = Numbers(args["flags"])});
    return Json::Object();
  });
  control.Add("game/events/celebrate_role", [&game, celebrate](const Json& args) {
    if (args.Has("scripted")) Numbers(args["scripted"]);
    Session& session = ControlSession(game, args);
    return celebrate->SetRole(session.role_id, args);
  });
}

}  // namespace ostrel::testserver
