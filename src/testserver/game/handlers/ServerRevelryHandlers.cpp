/*
 * Runs a timed event in which roles trade items, claim rewards for online time and recharges, and
 * buy daily gifts. One shared object keeps a single event record and a record for each role. The
 * event is switched by the world's calendar, looked at every second, or by a control call; either
 * way the record is stored first and then told to the sessions in the world. Role records are read
 * through Current, which brings them to the present day before they are used. Claims and purchases
 * mark a copy of the record and keep it along with the award, while the signals for entering,
 * leaving and payments feed the online time and the recharge marks.
 */
#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/DayOnlineTime.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/IngotPurchase.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/ServerRevelryHandlers.h"

namespace ostrel::testserver {
namespace {

using namespace ServerRevelryActType;
using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/SeverRevelryActConfig.json";
// There is one event, so its record is kept under one fixed key.
constexpr int64_t EVENT_KEY = 1;
constexpr int64_t DAY = 86400;
constexpr std::string_view ONLINE_STAMP = "online_stamp";  // The key of the count's start in the record.

// The event as the operator has set it: whether it is on, its end in server short time and the event day
// whose discount gifts are sold.
struct RevelryEvent {
  int64_t state = 0;
  // Server time less MINI_TIME_BASE, so it must be compared with ShortNow and not with the world's
  // Now.
  int64_t end_time = 0;
  int64_t discount_day = 1;

  Json ToJson() const {
    return Json::Object({{"state", state}, {"end_time", end_time}, {"discount_day", discount_day}});
  }
  static RevelryEvent FromJson(const Json& record) {
    return {.state = record["state"].AsInt64(),
            .end_time = record["end_time"].AsInt64(),
            .discount_day = record["discount_day"].AsInt64(1)};
  }
};

// A role's part: today's time in the world (its start kept as "online_stamp") and the online rows claimed
// today; the single-recharge rows reached and claimed; the event's recharge total and the
// accumulated rows claimed; and the discount gift on offer (from 1) on the day `discount_day`.
struct RoleRevelry {
  DayOnlineTime online;
  // The lists of marks go by row position from 0, with 1 for a marked row. They grow as rows are
  // marked, so they may be shorter than the table.
  std::vector<int64_t> online_claimed;
  std::vector<int64_t> single_reached;
  std::vector<int64_t> single_claimed;
  int64_t total = 0;
  std::vector<int64_t> total_claimed;
  int64_t discount_day = 0;
  // It passes the end of the day's list once the last gift is bought, and then nothing is on offer
  // until the discount day changes.
  int64_t discount_index = 1;

  Json ToJson() const {
    Json record = Json::Object({{"online_claimed", ListOf(online_claimed)},
                                {"single_reached", ListOf(single_reached)},
                                {"single_claimed", ListOf(single_claimed)},
                                {"total", total},
                                {"total_claimed", ListOf(total_claimed)},
                                {"discount_day", discount_day},
                                {"discount_index", discount_index}});
    online.AddTo(record, ONLINE_STAMP);
    return record;
  }
  static RoleRevelry FromJson(const Json& record) {
    return {.online = DayOnlineTime::From(record, ONLINE_STAMP),
            .online_claimed = NumbersOf(record["online_claimed"]),
            .single_reached = NumbersOf(record["single_reached"]),
            .single_claimed = NumbersOf(record["single_claimed"]),
            .total = record["total"].AsInt64(),
            .total_claimed = NumbersOf(record["total_claimed"]),
            .discount_day = record["discount_day"].AsInt64(),
            .discount_index = record["discount_index"].AsInt64(1)};
  }
};

// A position past the end counts as not marked, which covers both rows never touched and the
// SIZE_MAX that Operate makes of index 0.
bool IsSet(const std::vector<int64_t>& list, size_t position) {
  return position < list.size() && list[position] != 0;
}

// The position must be that of a real table row, since the list grows to hold it: marking 2 in an
// empty list gives 0, 0, 1. The claims check the row before they call this.
void Set(std::vector<int64_t>& list, size_t position) {
  if (list.size() <= position) list.resize(position + 1, 0);
  list[position] = 1;
}

// Claimed is tested first, because a claimed row normally still counts as reached and would
// otherwise be offered again.
ServerRevelryFlag FlagOf(bool claimed, bool reached) {
  return claimed   ? ServerRevelryFlag::ArleadyDrawFlag
         : reached ? ServerRevelryFlag::CanDrawFlag
                   : ServerRevelryFlag::NoCanDrawFlag;
}

// Holds the value at the ends of the byte: 300 becomes 255, where a plain cast would wrap it to
// 44, and -1 becomes 0.
uint8_t Byte(int64_t value) {
  return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, UINT8_MAX));
}

// Shared by all the handlers below. Role records are handed about as copies, so a change takes
// effect when roles_.Keep accepts it and is lost if a method returns before that.
class ServerRevelry {
 public:
  explicit ServerRevelry(Game& game)
      : game_(game),
        items_(game),
        calendar_(game.world),
        events_(game.world, "server_revelry_events", {}, "event_id"),
        roles_(game.world, "role_server_revelry") {}

  const RevelryEvent& Event() { return events_.Of(EVENT_KEY); }
  // The end is tested beside the state, so requests are refused from the moment it comes, even
  // before Follow has cleared the record.
  bool IsRunning() { return Event().state == 1 && Event().end_time > ShortNow(); }

  void SetEvent(const Json& args) {
    // Arguments left out keep their present values. The work is done on a copy, so a bad day or a
    // refusing store leaves the event unchanged.
    RevelryEvent event = Event();
    if (args.Has("state")) event.state = args["state"].AsInt64();
    if (args.Has("end_time")) event.end_time = args["end_time"].AsInt64();
    if (args.Has("discount_day")) event.discount_day = args["discount_day"].AsInt64();
    if (event.discount_day < 1) throw ControlError("the discount day starts at 1");
    if (!events_.Keep(EVENT_KEY, event)) throw ControlError("the store cannot take the event");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) Enter(*session);
  }
  // Used by Follow, outside any control call, so a failure is an ordinary runtime error and not a
  // ControlError.
  void Put(const RevelryEvent& event) {
    if (!events_.Keep(EVENT_KEY, event)) throw std::runtime_error("the store cannot take the event");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) Enter(*session);
  }

  void Enter(Session& session) {
    // Sent even when the event is off, since this is how a client learns that it has ended.
    TellState(session);
    if (IsRunning()) TellInfo(session, 0);
  }

  // Each second of the server's clock: the event is turned on when the world's calendar brings its days, its
  // discount goes on to the run's next day at each midnight, and it is turned off, told to the world, once
  // its end has come; the visits under way are kept once a minute.
  void Follow() {
    const std::optional<EventRun> run = calendar_.RunNow("server_revelry");
    const RevelryEvent& event = Event();
    // The calendar acts when nothing runs or when the running event has the calendar's own end. An
    // event set by the control with another end is left alone until it is over.
    if (run && (!IsRunning() || event.end_time == run->end - MINI_TIME_BASE)) {
      // Days are counted from the run's start, beginning at 1: 90000 seconds in, 90000 / 86400
      // gives 1, so it is day 2.
      const int64_t day = (game_.world.Now() - run->start) / DAY + 1;
      // Without this test the event would be stored and sent to the whole world every second.
      if (!IsRunning() || event.discount_day != day)
        Put({.state = 1, .end_time = run->end - MINI_TIME_BASE, .discount_day = day});
    } else if (!IsRunning() && (event.state != 0 || event.end_time != 0)) {
      // Clearing both fields makes the condition false the next time, so the end is stored and
      // told once.
      Put({.state = 0, .end_time = 0, .discount_day = 1});
    }
    // Online time is followed whether or not the event runs. Current also rolls the day here, so a
    // role that stays in the world past midnight has its online claims cleared without asking for
    // anything.
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      RoleRevelry role = Current(session->role_id);
      if (role.online.FoldAt(game_.world.Now()) && !roles_.Keep(session->role_id, role))
        Log("the online time of role", session->role_id, "is not kept");
    }
  }

  void TellState(Session& session) {
    SCServerRevelryState message;
    message.endTime = static_cast<uint32_t>(std::clamp<int64_t>(Event().end_time, 0, UINT32_MAX));
    message.state = Byte(Event().state);
    session.Send(message);
  }

  // The online count starts again when the role comes into the world and stops when it leaves.
  void Arrive(uint32_t role_id) {
    RoleRevelry role = Current(role_id);
    role.online.Arrive(game_.world.Now());
    if (!roles_.Keep(role_id, role)) Log("the online time of role", role_id, "is not kept");
  }
  void Leave(uint32_t role_id) {
    RoleRevelry role = Current(role_id);
    role.online.Leave(game_.world.Now());
    if (!roles_.Keep(role_id, role)) Log("the online time of role", role_id, "is not kept");
  }

  // The blocks of `type`, or of every type for 0.
  void TellInfo(Session& session, int type) {
    const Json& table = Table();
    const RoleRevelry role = Current(session.role_id);
    SCServerRevelryData info{.actType = static_cast<int16_t>(type)};
    if (Covers(type, OnlineAwardType)) {
      OnlineRewardList online{.onlineTime =
                                  static_cast<uint32_t>(std::clamp<int64_t>(OnlineNow(role), 0, UINT32_MAX))};
      // The flags follow the table's rows, not the role's list, so rows never claimed are sent as
      // 0. Whether a row is reached is not in them; the online time sent beside them shows that.
      for (size_t i = 0; i < table["onlineAward"].Size(); ++i)
        online.flag_list.push_back(IsSet(role.online_claimed, i) ? 1 : 0);
      info.online = online;
    }
    if (Covers(type, SingleRechargeType)) {
      RevelrySingleRecharge single;
      // Whether a row was reached is read from the marks that OnPayment made, because the size of
      // a single payment is not kept.
      for (size_t i = 0; i < table["singleRecharge"].Size(); ++i)
        single.data.push_back(FlagOf(IsSet(role.single_claimed, i), IsSet(role.single_reached, i)));
      info.single_recharge = single;
    }
    if (Covers(type, LeijiRechargeType)) {
      RevelryCumulativeRecharge total{
          .total_charge_num = static_cast<int32_t>(std::clamp<int64_t>(role.total, 0, INT32_MAX))};
      const std::vector<Json> rows = table["leijiReCharge"].Items();
      // No marks are needed for reaching these rows: the kept total is compared with the table
      // afresh each time.
      for (size_t i = 0; i < rows.size(); ++i)
        total.data.push_back(
            FlagOf(IsSet(role.total_claimed, i), role.total >= rows[i]["yuanbao"].AsInt64()));
      info.cumulative_recharge = total;
    }
    if (Covers(type, DiscountGiftType))
      info.discount = RevelryDiscount{.index = Byte(role.discount_index), .day = Byte(Event().discount_day)};
    session.Send(info);
  }

  void Operate(Session& session, const CSReqServerRevelryOperator& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning()) return RefuseWithTip(session, "server revelry request", "not running", NOT_OPEN);
    // Players' indexes start at 1 and positions at 0. An index of 0 becomes SIZE_MAX, which names
    // no row, so the claims refuse it.
    const size_t row = request.index >= 1 ? request.index - 1u : SIZE_MAX;
    switch (request.actType) {
      case BossJiziType:
        // Gets the index as it was sent, because these rows are found by their own "index" value
        // and not by position.
        Exchange(session, *role, request.index);
        break;
      case OnlineAwardType:
        ClaimOnline(session, *role, row);
        break;
      case SingleRechargeType:
        ClaimSingle(session, *role, row);
        break;
      case LeijiRechargeType:
        ClaimTotal(session, *role, row);
        break;
      case DiscountGiftType:
        BuyDiscount(session, *role);
        break;
      default:
        return RefuseWithTip(session, "server revelry request",
                             fmt::format("unknown type {}", int{request.actType}), NOT_OPEN);
    }
    // Reached after a refused claim as well, so the client's block is brought back in line with
    // the record.
    TellInfo(session, request.actType);
  }

  // A credited payment while the event runs: the single-recharge rows it reaches and the event's total.
  void OnPayment(uint32_t role_id, int64_t ingots) {
    // Payments made while the event is off count neither for the single rows nor for the total.
    if (ingots <= 0 || !IsRunning()) return;
    RoleRevelry state = Current(role_id);
    const std::vector<Json> rows = Table()["singleRecharge"].Items();
    // One payment marks every row that it reaches: with rows at 100, 500 and 1000, a payment of
    // 600 marks the first two, while two payments of 300 mark just the first.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (ingots >= rows[i]["yuanbao"].AsInt64()) Set(state.single_reached, i);
    }
    state.total += ingots;
    // The payment has been credited by now, so a failure here is logged and not passed back.
    if (!roles_.Keep(role_id, state)) Log("the server revelry recharge of role", role_id, "is not kept");
  }
  // Test control: the discount gift on offer.
  void SetRole(Session& session, const Json& args) {
    RoleRevelry state = Current(session.role_id);
    if (args.Has("discount_index")) {
      state.discount_index = std::max<int64_t>(args["discount_index"].AsInt64(), 1);
      // The index has to stand beside the event's present day, or the next call of Current would
      // set it back to 1.
      state.discount_day = Event().discount_day;
    }
    if (!roles_.Keep(session.role_id, state)) throw ControlError("the store cannot take the record");
    if (IsRunning()) TellInfo(session, 0);
  }
  Json Of(uint32_t role_id) {
    const RoleRevelry role = Current(role_id);
    Json record = role.ToJson();
    // Worked out for the answer at this moment; it is not part of the stored record.
    record.Set("online_now", OnlineNow(role));
    return record;
  }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }
  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }
  int64_t Today() const { return ServerDayOf(game_.world.Now()); }
  int64_t OnlineNow(const RoleRevelry& role) const { return role.online.SecondsAt(game_.world.Now()); }

  // The record brought to today and to the discount day: a new server day starts the online count and its
  // claims anew from midnight, a new discount day its gifts from the first.
  RoleRevelry Current(uint32_t role_id) {
    RoleRevelry role = roles_.Of(role_id);
    bool changed = false;
    // RollTo reports whether the day has turned. The claims must go with it, or yesterday's marks
    // would block today's rows.
    if (role.online.RollTo(Today(), ReadServerClock(game_.world.Now()).midnight)) {
      role.online_claimed.clear();
      changed = true;
    }
    // Any difference counts, not just a later day, so a day that the operator sets back also
    // starts at its first gift.
    if (role.discount_day != Event().discount_day) {
      role.discount_day = Event().discount_day;
      role.discount_index = 1;
      changed = true;
    }
    // The result is not looked at: the caller gets the record brought up to date either way.
    if (changed) roles_.Keep(role_id, role);
    return role;
  }

  // `next` is the record with the claim already marked. It is kept from inside GiveClaim, and a
  // refusal by the store is thrown, so that the award is not given with its claim unrecorded.
  void Give(Session& session, Role& role, const Json& awards, const RoleRevelry& next,
            std::string_view what) {
    GiveClaim(game_, session, role, awards, what, [&] {
      if (!roles_.Keep(role.id, next)) throw std::runtime_error("the claim is not kept");
    });
  }

  // Leaves no mark in the role's record, so a row can be exchanged again as long as the role has
  // the items it needs.
  void Exchange(Session& session, Role& role, uint8_t index) {
    const std::vector<Json> rows = Table()["bossJizi"].Items();
    const auto found =
        std::ranges::find_if(rows, [&](const Json& row) { return row["index"].AsInt() == index; });
    if (found == rows.end())
      return RefuseWithTip(session, "revelry exchange", fmt::format("no row {}", int{index}), NO_GOODS);
    // Just the first entry of "awardItem" is given, put into a list of its own for ExchangeItems.
    if (!ExchangeItems(game_, items_, role, (*found)["needItems"], Json::Array({(*found)["awardItem"].At(0)}),
                       "revelry exchange"))
      TellRefusal(session, NO_EXCHANGE);
  }

  void ClaimOnline(Session& session, Role& role, size_t row) {
    const Json cfg = Table()["onlineAward"].At(row);
    RoleRevelry state = Current(role.id);
    // The row is checked first, so a position outside the table is refused before it can be
    // marked. Time equal to "onlineTime" is enough: a row at 1800 opens at 1800 seconds and not at
    // 1799.
    if (!cfg.IsObject() || IsSet(state.online_claimed, row) || OnlineNow(state) < cfg["onlineTime"].AsInt64())
      return RefuseWithTip(session, fmt::format("revelry online reward {}", row + 1), "not reached",
                           NOT_REACHED);
    // Marks the copy; nothing is stored until Give keeps it with the award.
    Set(state.online_claimed, row);
    Give(session, role, cfg["award"], state, "revelry online reward");
  }

  void ClaimSingle(Session& session, Role& role, size_t row) {
    const Json cfg = Table()["singleRecharge"].At(row);
    RoleRevelry state = Current(role.id);
    // The mark from OnPayment decides here, not the event's total, so several small payments do
    // not add up to a row.
    if (!cfg.IsObject() || IsSet(state.single_claimed, row) || !IsSet(state.single_reached, row))
      return RefuseWithTip(session, fmt::format("revelry single recharge reward {}", row + 1), "not reached",
                           NOT_REACHED);
    Set(state.single_claimed, row);
    Give(session, role, cfg["awards"], state, "revelry single recharge reward");
  }

  void ClaimTotal(Session& session, Role& role, size_t row) {
    const Json cfg = Table()["leijiReCharge"].At(row);
    RoleRevelry state = Current(role.id);
    // Claims take nothing from the total, so a total of 1000 opens the rows at 500 and at 1000
    // alike, once each.
    if (!cfg.IsObject() || IsSet(state.total_claimed, row) || state.total < cfg["yuanbao"].AsInt64())
      return RefuseWithTip(session, fmt::format("revelry accumulated recharge reward {}", row + 1),
                           "not reached", NOT_REACHED);
    Set(state.total_claimed, row);
    Give(session, role, cfg["awards"], state, "revelry accumulated recharge reward");
  }

  void BuyDiscount(Session& session, Role& role) {
    RoleRevelry state = Current(role.id);
    // Both numbers start at 1 and the lists at 0: day 2 with index 3 reads the third gift of the
    // second day. A day or index beyond the table yields no object and is answered as sold out.
    const Json gifts =
        Table()["discountGift"].At(static_cast<size_t>(std::max<int64_t>(state.discount_day - 1, 0)));
    const Json gift = gifts.At(static_cast<size_t>(std::max<int64_t>(state.discount_index - 1, 0)));
    if (!gift.IsObject()) return RefuseWithTip(session, "revelry discount", "nothing on offer", SOLD_OUT);
    const int64_t price = gift["yuanbao"].AsInt64();
    // Moved on in the copy and stored by the callback below as part of the purchase, so a purchase
    // that fails leaves the same gift on offer.
    ++state.discount_index;
    PayIngotsForItemsKeeping(
        game_, session, items_, role, price, AwardItems(gift["awards"]), "revelry discount",
        [&] { return roles_.Keep(role.id, state); }, BAG_FULL);
  }

  Game& game_;
  BagEquipmentItems items_;
  EventCalendar calendar_;
  KeptStates<RevelryEvent> events_;
  KeptStates<RoleRevelry> roles_;
};

}  // namespace

void AddServerRevelryHandlers(Game& game, ControlRegistry& control) {
  // Each handler holds a share of this object, so it lives as long as any of them does.
  const auto event = std::make_shared<ServerRevelry>(game);
  game.event_running["server_revelry"] = [event] { return event->IsRunning(); };
  game.role_entered
      .Connect([event](Session* session, Role*) {
        // Arrive comes before Enter, so the online time sent to the client already counts from
        // this visit.
        event->Arrive(session->role_id);
        event->Enter(*session);
      })
      .Detach();
  game.leaving.Connect([event](const Session* session) { event->Leave(session->role_id); }).Detach();
  game.payment_credited
      .Connect([event](uint32_t role_id, int64_t ingots) { event->OnPayment(role_id, ingots); })
      .Detach();
  EachServerSecond(game, [event] { event->Follow(); });
  game.On<CSReqServerRevelryInfo>(Stage::IN_WORLD,
                                  [event](Game&, Session& session, const CSReqServerRevelryInfo& request) {
                                    // A request for information while the event is off is logged
                                    // and gets no answer, unlike an operation, which is refused
                                    // with a tip.
                                    if (!event->IsRunning())
                                      return Log("server revelry info asked while it does not run");
                                    event->TellInfo(session, request.actType);
                                  });
  game.On<CSReqServerRevelryOperator>(
      Stage::IN_WORLD, [event](Game&, Session& session, const CSReqServerRevelryOperator& request) {
        event->Operate(session, request);
      });
  control.Add("game/events/server_revelry", [event](const Json& args) {
    event->SetEvent(args);
    // Answers with the event as stored. If its end has already passed, Follow clears it or puts
    // the calendar's run in its place at its next turn.
    return event->Event().ToJson();
  });
  control.Add("game/events/server_revelry_role", [&game, event](const Json& args) {
    Session& session = ControlSession(game, args);
    event->SetRole(session, args);
    return event->Of(session.role_id);
  });
}

}  // namespace ostrel::testserver
