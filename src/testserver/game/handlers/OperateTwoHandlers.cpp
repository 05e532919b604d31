/*
 * Runs a timed shop-and-rewards event: recharge and login claims, ingot purchases, item exchanges
 * and a ranking by ingots spent. One shared object holds the event's stored state and the roles'
 * stored progress; the registrations at the end feed it clock ticks, payments, role entries,
 * client requests and control calls. A claim or purchase loads the role's record through Current,
 * changes that copy, and hands it to Give or Pay with the items, so a refused request leaves the
 * stored claims and counts as they were. Operate then sends the touched block back to the client.
 * What was spent is read from the spending ledger, over days counted from the stored first day.
 */
#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/IngotPurchase.h"
#include "testserver/game/handlers/OperateTwoHandlers.h"
#include "testserver/game/handlers/RacePrizes.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

using namespace OperateActType;
using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/OperateActConfig.json";
constexpr int64_t EVENT_KEY = 2;  // The second operating activity's row of the world's event states.
// Caps the list sent to clients. The number of places that win prizes comes from the table's
// "rankAward" rows instead.
constexpr size_t SHOWN_RANKS = 10;

// The event as the operator has set it: its end in server short time, whether it is on, and the server day
// it was turned on, from which its consumption counts.
struct EventState {
  // Short time, that is world time less MINI_TIME_BASE; add the base back before turning it into a
  // day, as AwardRanking does.
  int64_t end_time = 0;
  // 1 is on; IsRunning takes any other value as off.
  int64_t state = 0;
  // 0 means no first day is known: EventDays then counts today alone, and AwardRanking pays
  // nothing.
  int64_t first_day = 0;

  Json ToJson() const {
    return Json::Object({{"end_time", end_time}, {"state", state}, {"first_day", first_day}});
  }
  // Reads the same keys that ToJson writes; a key renamed on one side alone would lose that value
  // on the way back.
  static EventState FromJson(const Json& record) {
    return {.end_time = record["end_time"].AsInt64(),
            .state = record["state"].AsInt64(),
            .first_day = record["first_day"].AsInt64()};
  }
};

// A role's progress in the event: the login gift, today's recharge (of server day `day`) and its reward, the
// days recharged for each continuous grade with the days claimed, the participation reward, the level on
// offer of each gift pack (from 1) and the fashion goods bought by row. What it consumed is the spending
// ledger's.
struct RoleTwo {
  int64_t login_claimed = 0;
  // The server day that today_recharge and daily_claimed belong to; Current clears both when it
  // differs from today.
  int64_t day = 0;
  int64_t today_recharge = 0;
  int64_t daily_claimed = 0;
  std::vector<int64_t> grade_days;     // Days reached, by grade.
  // Holds the day plus one, so that 0 can mean "never counted" even for server day 0.
  std::vector<int64_t> grade_counted;  // The last day counted towards each grade.
  std::vector<int64_t> day_claimed;    // Grade g day d at (g - 1) * MAX_DAYS + d - 1.
  int64_t consume_claimed = 0;
  // The level to be bought next, not the last one bought. A missing or 0 entry reads as level 1
  // through GiftLevel.
  std::vector<int64_t> gift_levels;
  // Keyed by the row's position in the table, not by its "index" field, so reordering the rows
  // would hand one row's count to another.
  std::vector<int64_t> fashion_bought;

  // Part of the stored layout of day_claimed: with another value, claims already stored would be
  // read as other grades and days.
  static constexpr size_t MAX_DAYS = 32;

  Json ToJson() const {
    return Json::Object({{"login_claimed", login_claimed},
                         {"day", day},
                         {"today_recharge", today_recharge},
                         {"daily_claimed", daily_claimed},
                         {"grade_days", ListOf(grade_days)},
                         {"grade_counted", ListOf(grade_counted)},
                         {"day_claimed", ListOf(day_claimed)},
                         {"consume_claimed", consume_claimed},
                         {"gift_levels", ListOf(gift_levels)},
                         {"fashion_bought", ListOf(fashion_bought)}});
  }
  static RoleTwo FromJson(const Json& record) {
    return {.login_claimed = record["login_claimed"].AsInt64(),
            .day = record["day"].AsInt64(),
            .today_recharge = record["today_recharge"].AsInt64(),
            .daily_claimed = record["daily_claimed"].AsInt64(),
            .grade_days = NumbersOf(record["grade_days"]),
            .grade_counted = NumbersOf(record["grade_counted"]),
            .day_claimed = NumbersOf(record["day_claimed"]),
            .consume_claimed = record["consume_claimed"].AsInt64(),
            .gift_levels = NumbersOf(record["gift_levels"]),
            .fashion_bought = NumbersOf(record["fashion_bought"])};
  }
};

// The progress lists grow as they are written, so a position past the end means nothing was
// recorded there yet and reads as 0.
int64_t At(const std::vector<int64_t>& list, size_t position) {
  return position < list.size() ? list[position] : 0;
}

// Grows the list to reach the position, filling the gap with zeros, which At's callers already
// take as "nothing yet".
void Put(std::vector<int64_t>& list, size_t position, int64_t value) {
  if (list.size() <= position) list.resize(position + 1, 0);
  list[position] = value;
}

// Claimed wins over reached: a reward already drawn stays drawn even if the amount behind it no
// longer meets the need.
OperateTwoFlag FlagOf(bool claimed, bool reached) {
  return claimed   ? OperateTwoFlag::ArleadyDrawFlag
         : reached ? OperateTwoFlag::CanDrawFlag
                   : OperateTwoFlag::NoCanDrawFlag;
}

// Keeps the event and the roles' progress behind one object, shared by the handlers below. Role
// records are passed around as copies and take effect when roles_.Keep stores them, so a method
// that returns early needs no undoing.
class OperateTwo {
 public:
  explicit OperateTwo(Game& game)
      : game_(game),
        items_(game),
        calendar_(game.world),
        states_(game.world, "operate_activity_events", {}, "event_id"),
        roles_(game.world, "role_operate_two"),
        ledger_(game.world),
        prizes_(game, Race::OPERATE_TWO, "the second operating activity's consumption ranking") {}

  bool IsRunning() {
    const EventState& state = states_.Of(EVENT_KEY);
    // The end is exclusive: in the second equal to end_time the event is already over. The state
    // may still be 1 then, until Follow clears it.
    return state.state == 1 && state.end_time > ShortNow();
  }

  // Takes the end and the state from the caller and works out first_day itself, whatever the
  // caller put there. It throws when the store refuses, before any client is told.
  void SetState(EventState state) {
    const EventState& before = states_.Of(EVENT_KEY);
    // Turned on anew, the consumption counts from today; kept on, from the day it was turned on.
    state.first_day = before.state == 1 && before.first_day > 0 ? before.first_day : ledger_.Today();
    if (!states_.Keep(EVENT_KEY, state)) throw std::runtime_error("the store cannot take the event");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) Enter(*session);
  }

  // Each second of the server's clock: the event is turned on when the world's calendar brings its days, and
  // off, told to the world, once its end has come.
  void Follow() {
    const EventState& state = states_.Of(EVENT_KEY);
    const std::optional<EventRun> run = calendar_.RunNow("operate_two");
    // The calendar prevails over a manual stop: while it reports a run, an event switched off by
    // control is turned on again at the next tick.
    if (run && !IsRunning()) {
      SetState({.end_time = run->end - MINI_TIME_BASE, .state = 1});
    } else if (!IsRunning() && (state.state != 0 || state.end_time != 0)) {
      // The prizes come before the clearing, because AwardRanking reads the end and the first day
      // from the stored state. Once cleared, state and end_time are both 0, so this branch is not
      // entered again on the following seconds.
      AwardRanking();
      SetState({});
    }
  }

  void TellState(Session& session) {
    const EventState& state = states_.Of(EVENT_KEY);
    SCOPerateTwoState message;
    message.endTime = static_cast<uint32_t>(std::clamp<int64_t>(state.end_time, 0, UINT32_MAX));
    message.state = static_cast<uint8_t>(state.state);
    session.Send(message);
  }

  // Called for a role entering the world and, from SetState, for the roles already there. The
  // state goes out even when the event is off, so that clients learn of its end; the blocks follow
  // while it runs.
  void Enter(Session& session) {
    TellState(session);
    if (IsRunning()) TellInfo(session, 0);
  }

  // The server's midnight: today's recharge and its reward start anew (Current), told to the roles in the
  // world, so that the daily recharge tab of a player online across midnight offers the new day's reward.
  void NewDay() {
    // No record is reset here directly: TellInfo reads through Current, which does it. Roles that
    // are offline get the same reset when their record is next read.
    if (!IsRunning()) return;
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellInfo(*session, 0);
  }

  // The blocks of `type`, or of every type for 0.
  void TellInfo(Session& session, int type) {
    const Json& table = Table();
    // May write as well as read, since Current stores the record when the day has changed.
    const RoleTwo role = Current(session.role_id);
    SCOperateTwoInfo info{.actType = static_cast<uint8_t>(type)};
    // The login gift has no condition beyond being unclaimed, so it counts as reached.
    info.lgType = FlagOf(role.login_claimed != 0, true);
    info.drType = FlagOf(role.daily_claimed != 0, role.today_recharge >= DailyNeed());
    info.today_charge_count = static_cast<uint32_t>(std::clamp<int64_t>(role.today_recharge, 0, UINT32_MAX));
    // The same amount as today_charge_count, clamped again because this field is signed and holds
    // about half the range.
    info.charge_count = static_cast<int32_t>(std::clamp<int64_t>(role.today_recharge, 0, INT32_MAX));
    if (Covers(type, ConRechargeType)) {
      ContinuousRecharge continuous;
      const std::vector<Json> grades = table["conRecharge"].Items();
      for (size_t g = 0; g < grades.size(); ++g) {
        RechargeDays& days = continuous.grades.emplace_back();
        // Days past MAX_DAYS are left out, since their slots in day_claimed would fall into the
        // next grade's.
        const size_t count = std::min(grades[g]["awards"].Size(), RoleTwo::MAX_DAYS);
        for (size_t d = 0; d < count; ++d) {
          const bool claimed = At(role.day_claimed, g * RoleTwo::MAX_DAYS + d) != 0;
          // d counts from 0: with 2 days reached, d = 0 and d = 1 can be drawn and d = 2 cannot.
          // ClaimDay makes the same test with days counted from 1.
          const bool reached = At(role.grade_days, g) > static_cast<int64_t>(d);
          // The cast needs ContinueRechargeDrawType to number its flags as OperateTwoFlag does.
          days.days.push_back(static_cast<ContinueRechargeDrawType>(FlagOf(claimed, reached)));
        }
      }
      info.continuous = continuous;
    }
    if (Covers(type, FashionShopType)) {
      FashionShop shop;
      const std::vector<Json> rows = table["fashionShop"].Items();
      for (size_t i = 0; i < rows.size(); ++i) {
        // A negative limit means unlimited and is sent as -1. Otherwise the number left is sent: a
        // limit of 5 with 2 bought gives 3, a limit lowered below what was bought gives 0, and
        // more than 127 left is sent as 127 to fit the signed byte.
        const int64_t limit = rows[i]["limitCount"].AsInt64(-1);
        shop.fashionList.push_back(static_cast<int8_t>(
            limit < 0 ? -1 : std::clamp<int64_t>(limit - At(role.fashion_bought, i), 0, INT8_MAX)));
      }
      info.fashion_shop = shop;
    }
    if (Covers(type, GiftShopType)) {
      // Sends the level on offer for each pack. A pack of 3 levels that is bought out is sent as
      // 4, one past its last level.
      FlagList levels;
      for (size_t i = 0; i < table["giftShop"].Size(); ++i)
        levels.flag_list.push_back(
            static_cast<uint8_t>(std::clamp<int64_t>(GiftLevel(role, i), 0, UINT8_MAX)));
      info.gift_shop = levels;
    }
    if (Covers(type, ConsumeRankType)) {
      const int64_t consumed = Consumed(session.role_id);
      // canGet is 2 once claimed, 1 when enough is spent, 0 otherwise. The claim is tested first,
      // so a claimed reward does not show as open again.
      OperateTwoRanking ranking{
          .canGet = static_cast<uint8_t>(role.consume_claimed != 0   ? 2
                                         : consumed >= ConsumeNeed() ? 1
                                                                     : 0),
          .countNum = static_cast<int32_t>(std::clamp<int64_t>(consumed, 0, INT32_MAX))};
      ranking.flat_list = Ranking();
      info.ranking = ranking;
    }
    session.Send(info);
  }

  // The claim and purchase methods tell their own refusals and return nothing, so the switch goes
  // on to TellInfo either way and the client is brought back in line with the stored record after
  // a refusal too. An unknown type returns before that.
  void Operate(Session& session, const CSReqOperateTwo& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning())
      return RefuseWithTip(session, "second operating activity request", "not running", NOT_OPEN);
    switch (request.actType) {
      case LoginGiftType:
        ClaimLogin(session, *role);
        break;
      case DailyRechargeType:
        ClaimDaily(session, *role);
        break;
      case ConRechargeType:
        ClaimDay(session, *role, request.index, request.day_index);
        break;
      case ConsumeRankType:
        ClaimConsume(session, *role);
        break;
      case FashionShopType:
        BuyFashion(session, *role, request.index);
        break;
      case GiftShopType:
        BuyPack(session, *role, request.index);
        break;
      case BossJiziType:
        Exchange(session, *role, request.index);
        break;
      default:
        return RefuseWithTip(session, "second operating activity request",
                             fmt::format("unknown type {}", int{request.actType}), NOT_OPEN);
    }
    TellInfo(session, request.actType);
  }

  // A credited payment while the event runs: today's count, and the grades the day now reaches.
  void OnPayment(uint32_t role_id, int64_t ingots) {
    // Payments made while the event is off add nothing, and there is no later catch-up for them.
    if (ingots <= 0 || !IsRunning()) return;
    // Current comes first so that a payment just after midnight is added to a fresh count and not
    // to yesterday's. CountGrades must follow the addition, as it compares the new total.
    RoleTwo state = Current(role_id);
    state.today_recharge += ingots;
    CountGrades(state);
    if (!roles_.Keep(role_id, state))
      Log("the second operating activity recharge of role", role_id, "is not kept");
  }
  // Test control: the claims the operator would clear.
  void Set(Session& session, const Json& args) {
    // Fields missing from the arguments keep their values.
    RoleTwo state = Current(session.role_id);
    if (args.Has("login_claimed")) state.login_claimed = args["login_claimed"].AsInt64();
    if (args.Has("daily_claimed")) state.daily_claimed = args["daily_claimed"].AsInt64();
    if (!roles_.Keep(session.role_id, state)) throw ControlError("the store cannot take the record");
  }
  RoleTwo Of(uint32_t role_id) { return Current(role_id); }
  void GiveOwed(uint32_t role_id) { prizes_.GiveOwed(role_id); }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }
  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }
  int64_t Today() const { return ServerDayOf(game_.world.Now()); }
  int64_t DailyNeed() { return Table()["dailyRecharge"]["limitCount"].AsInt64(); }
  int64_t ConsumeNeed() { return Table()["consumeRank"]["awards"]["needYb"].AsInt64(); }
  // Levels count from 1 while an unwritten list entry reads 0, so the floor of 1 puts a new role
  // at the first level.
  static int64_t GiftLevel(const RoleTwo& role, size_t pack) {
    return std::max<int64_t>(At(role.gift_levels, pack), 1);
  }

  // The record brought to today: a new server day starts today's recharge and its reward anew.
  RoleTwo Current(uint32_t role_id) {
    RoleTwo role = roles_.Of(role_id);
    if (role.day != Today()) {
      role.day = Today();
      role.today_recharge = 0;
      role.daily_claimed = 0;
      roles_.Keep(role_id, role);
    }
    return role;
  }

  // A day of today's recharge counts once towards each grade it reaches.
  void CountGrades(RoleTwo& role) {
    const std::vector<Json> grades = Table()["conRecharge"].Items();
    for (size_t g = 0; g < grades.size(); ++g) {
      if (role.today_recharge < grades[g]["needRecharge"].AsInt64() ||
          At(role.grade_counted, g) == role.day + 1)
        continue;
      Put(role.grade_days, g, At(role.grade_days, g) + 1);
      Put(role.grade_counted, g, role.day + 1);
    }
  }

  // The changed record travels as a callback for GiveClaim to run with the awards, in place of
  // being stored beforehand. A refusal by the store is raised as an exception, where Pay's
  // callback reports it by its return value.
  void Give(Session& session, Role& role, const Json& awards, const RoleTwo& next, std::string_view what) {
    GiveClaim(game_, session, role, awards, what, [&] {
      if (!roles_.Keep(role.id, next)) throw std::runtime_error("the claim is not kept");
    });
  }

  void ClaimLogin(Session& session, Role& role) {
    RoleTwo state = Current(role.id);
    if (state.login_claimed != 0) return RefuseWithTip(session, "login gift", "claimed", CLAIMED);
    // Set on the copy; the stored record changes when Give's callback keeps it.
    state.login_claimed = 1;
    Give(session, role, Table()["loginGift"], state, "login gift claim");
  }

  void ClaimDaily(Session& session, Role& role) {
    RoleTwo state = Current(role.id);
    if (state.daily_claimed != 0 || state.today_recharge < DailyNeed())
      return RefuseWithTip(session, "daily recharge reward", "not reached", NOT_REACHED);
    state.daily_claimed = 1;
    Give(session, role, Table()["dailyRecharge"]["awards"], state, "daily recharge claim");
  }

  void ClaimDay(Session& session, Role& role, uint8_t grade, uint8_t day) {
    // A grade of 0 would turn into a huge position, so it is raised to the first row here and
    // refused by the check below.
    const Json row = Table()["conRecharge"].At(static_cast<size_t>(std::max(grade - 1, 0)));
    RoleTwo state = Current(role.id);
    // Grade 2 day 3 gives 1 * 32 + 2 = 34, the slot TellInfo reads for g = 1, d = 2. For a grade
    // or day of 0 the unsigned subtraction wraps to a meaningless value.
    const size_t slot = (grade - 1u) * RoleTwo::MAX_DAYS + (day - 1u);
    // The range tests must stay in front: they end the condition before slot or grade - 1u is used
    // with a grade or day of 0, and a day above MAX_DAYS would look up a slot of the next grade.
    if (grade < 1 || day < 1 || day > RoleTwo::MAX_DAYS || !row.IsObject() ||
        At(state.day_claimed, slot) != 0 || At(state.grade_days, grade - 1u) < day) {
      return RefuseWithTip(session,
                           fmt::format("continuous recharge day {} of grade {}", int{day}, int{grade}),
                           "not reached", NOT_REACHED);
    }
    Put(state.day_claimed, slot, 1);
    Give(session, role, row["awards"].At(day - 1u), state, "continuous recharge claim");
  }

  void ClaimConsume(Session& session, Role& role) {
    RoleTwo state = Current(role.id);
    // Compares what was spent since the event's first day, read afresh from the ledger, so a
    // client's outdated view does not matter.
    if (state.consume_claimed != 0 || Consumed(role.id) < ConsumeNeed())
      return RefuseWithTip(session, "consumption reward", "not reached", NOT_REACHED);
    state.consume_claimed = 1;
    Give(session, role, Table()["consumeRank"]["awards"]["award"], state, "consumption reward claim");
  }

  void BuyFashion(Session& session, Role& role, uint8_t index) {
    // A local copy of the rows; found points into it, so it has to live until the payment below is
    // done.
    const std::vector<Json> rows = Table()["fashionShop"].Items();
    const auto found =
        std::ranges::find_if(rows, [&](const Json& row) { return row["index"].AsInt() == index; });
    if (found == rows.end())
      return RefuseWithTip(session, "fashion goods", fmt::format("no row {}", int{index}), NO_GOODS);
    // The client names the row by its "index" field, but the bought count is kept by position, the
    // same key TellInfo uses.
    const size_t position = static_cast<size_t>(found - rows.begin());
    RoleTwo state = Current(role.id);
    const int64_t limit = (*found)["limitCount"].AsInt64(-1);
    if (limit >= 0 && At(state.fashion_bought, position) >= limit)
      return RefuseWithTip(session, fmt::format("fashion goods {}", int{index}), "sold out", SOLD_OUT);
    // Counted on the copy ahead of payment; with a limit of 2 the third purchase finds 2 and is
    // refused above.
    Put(state.fashion_bought, position, At(state.fashion_bought, position) + 1);
    Pay(session, role, state, (*found)["needYb"].AsInt64(), (*found)["item"], "fashion purchase");
  }

  void BuyPack(Session& session, Role& role, uint8_t pack) {
    // As in ClaimDay, pack 0 is raised to the first entry just to keep the lookup in range and is
    // refused below.
    const Json levels = Table()["giftShop"].At(static_cast<size_t>(std::max(pack - 1, 0)));
    RoleTwo state = Current(role.id);
    if (pack < 1 || !levels.IsArray())
      return RefuseWithTip(session, "gift pack", fmt::format("no pack {}", int{pack}), NO_GOODS);
    // For a pack of 3 levels: a new role is at 1, gets the entry at position 0 and is moved to 2.
    // After the third purchase the level is 4, which exceeds the size, and the pack is sold out.
    const int64_t level = GiftLevel(state, pack - 1u);
    if (level > static_cast<int64_t>(levels.Size()))
      return RefuseWithTip(session, fmt::format("gift pack {}", int{pack}), "sold out", SOLD_OUT);
    const Json offer = levels.At(static_cast<size_t>(level - 1));
    Put(state.gift_levels, pack - 1u, level + 1);
    Pay(session, role, state, offer["needYb"].AsInt64(), offer["awards"], "gift pack purchase");
  }

  // An exchange touches no field of the role's record, so it has no limit here beyond the items
  // needed. The first entry of "awardItem" is what is given.
  void Exchange(Session& session, Role& role, uint8_t index) {
    const std::vector<Json> rows = Table()["bossJizi"].Items();
    const auto found =
        std::ranges::find_if(rows, [&](const Json& row) { return row["index"].AsInt() == index; });
    if (found == rows.end())
      return RefuseWithTip(session, "boss collect exchange", fmt::format("no row {}", int{index}), NO_GOODS);
    if (!ExchangeItems(game_, items_, role, (*found)["needItems"], Json::Array({(*found)["awardItem"].At(0)}),
                       "boss collect exchange"))
      TellRefusal(session, NO_EXCHANGE);
  }

  // Ingots for the awards; the spending ledger counts what is paid.
  void Pay(Session& session, Role& role, RoleTwo next, int64_t cost, const Json& awards,
           std::string_view what) {
    PayIngotsForItemsKeeping(
        game_, session, items_, role, cost, AwardItems(awards), what,
        [&] { return roles_.Keep(role.id, next); }, BAG_FULL);
  }

  // The world's spenders, most first (the older role first on a tie), as many as the ranks shown.
  // The ingots a role has spent since the event was turned on.
  int64_t Consumed(uint32_t role_id) { return ledger_.Spent(role_id, SpendingLedger::INGOTS, EventDays()); }
  // Runs up to today, so the totals and the ranking shown move with the ledger while the event is
  // on.
  SpendingDays EventDays() {
    const int64_t first = states_.Of(EVENT_KEY).first_day;
    return {.first = first > 0 ? first : ledger_.Today(), .last = ledger_.Today()};
  }

  // The ranks of the run that ends, each to the next spender who reaches its "needYb", over the days from
  // the event's first to its end's.
  void AwardRanking() {
    const EventState& state = states_.Of(EVENT_KEY);
    std::vector<RacePlace> places;
    for (const Json& rank : Table()["consumeRank"]["rankAward"].Items())
      places.push_back({.need = rank["needYb"].AsInt64(), .awards = rank["award"]});
    if (places.empty() || state.first_day <= 0) return;
    // Capped at the day of the end, so that spending after it does not count if the server gets
    // here late: with an end on day 30 and this running on day 32, the last day is 30. If the
    // event was cut short, today is the earlier one and is used.
    const SpendingDays days{
        .first = state.first_day,
        .last = std::min(ledger_.Today(), SpendingLedger::DayOf(state.end_time + MINI_TIME_BASE))};
    prizes_.Award(state.end_time, ledger_.Spenders(SpendingLedger::INGOTS, days), places);
  }

  std::vector<OperateTwoSpender> Ranking() {
    std::vector<OperateTwoSpender> ranking;
    for (const Spender& spender : ledger_.Spenders(SpendingLedger::INGOTS, EventDays())) {
      const int64_t consumed = spender.amount;
      const uint32_t role_id = spender.role_id;
      // Tested against the entries added, not the spenders seen, so a spender whose role is not
      // found leaves the place to the next one.
      if (ranking.size() == SHOWN_RANKS) break;
      const Role* role = game_.world.FindRole(role_id);
      if (role == nullptr) continue;
      ranking.push_back(
          {.name = role->name, .totalCount = static_cast<int32_t>(std::min<int64_t>(consumed, INT32_MAX))});
    }
    return ranking;
  }

  Game& game_;
  BagEquipmentItems items_;
  EventCalendar calendar_;
  KeptStates<EventState> states_;
  KeptStates<RoleTwo> roles_;
  SpendingLedger ledger_;
  RacePrizes prizes_;
};

}  // namespace

void AddOperateTwoHandlers(Game& game, ControlRegistry& control) {
  // The lambdas below each hold a share of the object, which keeps it alive after this function
  // returns. They also hold or reach game by reference, so game must outlive them.
  const auto event = std::make_shared<OperateTwo>(game);
  game.event_running["operate_two"] = [event] { return event->IsRunning(); };
  game.role_entered
      .Connect([event](Session* session, Role*) {
        // Given before the check for a running event, as prizes fall due when a run ends and their
        // winners may enter after that.
        event->GiveOwed(session->role_id);
        event->Enter(*session);
      })
      .Detach();
  game.payment_credited
      .Connect([event](uint32_t role_id, int64_t ingots) { event->OnPayment(role_id, ingots); })
      .Detach();
  game.day_began.Connect([event](int64_t) { event->NewDay(); }).Detach();
  EachServerSecond(game, [event] { event->Follow(); });
  game.On<CSOperateTwoAct>(Stage::IN_WORLD, [event](Game&, Session& session, const CSOperateTwoAct& request) {
    // Asking for a block while the event is off is logged without an answer, unlike an operation,
    // which tells the player it is not open.
    if (!event->IsRunning()) return Log("second operating activity info asked while it does not run");
    event->TellInfo(session, request.actType);
  });
  game.On<CSReqOperateTwo>(Stage::IN_WORLD, [event](Game&, Session& session, const CSReqOperateTwo& request) {
    event->Operate(session, request);
  });
  control.Add("game/events/operate_two", [event](const Json& args) {
    // The end is taken in short time as it stands, with no conversion. Leaving out first_day is
    // fine, since SetState works it out.
    event->SetState({.end_time = args["end_time"].AsInt64(), .state = args["state"].AsInt64()});
    return Json::Object();
  });
  control.Add("game/events/operate_two_role", [&game, event](const Json& args) {
    Session& session = ControlSession(game, args);
    event->Set(session, args);
    // Read back after the change, so the answer shows the record as stored and already brought to
    // today.
    return event->Of(session.role_id).ToJson();
  });
}

}  // namespace ostrel::testserver
