#include <algorithm>
#include <functional>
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
#include "testserver/game/GoodsStock.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/DayOnlineTime.h"
#include "testserver/game/handlers/EventHandlers.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/CommonActConfig.json";
constexpr int64_t EVENT_KEY = 1;  // The common operating activity's row of the world's event states.
constexpr std::string_view CALENDAR_NAME = "operate";  // The event's entry in the world's calendar.
constexpr std::string_view ONLINE_SINCE = "online_since";  // The key of the count's start in the record.

// The event as the operator has set it: its end in server short time (0: none) and its open flags by type.
struct EventState {
  int64_t end_time = 0;
  std::vector<int64_t> flags;

  Json ToJson() const { return Json::Object({{"end_time", end_time}, {"flags", ListOf(flags)}}); }
  static EventState FromJson(const Json& record) {
    return {.end_time = record["end_time"].AsInt64(), .flags = NumbersOf(record["flags"])};
  }
  bool IsOpen(int type) const {
    return type >= 1 && type <= std::ssize(flags) && flags[static_cast<size_t>(type - 1)] == 1;
  }
};

// A role's progress in the event: the ingots recharged and the tiers claimed, the goods on offer with the
// purchases of each and the next free refresh, and the day's time in the world (its start kept as
// "online_since"), with the online tiers claimed that day.
struct RoleEvent {
  int64_t recharge = 0;
  std::vector<int64_t> recharge_claimed;
  GoodsStock stock;
  DayOnlineTime online;
  std::vector<int64_t> online_claimed;

  Json ToJson() const {
    Json record = Json::Object({{"recharge", recharge},
                                {"recharge_claimed", ListOf(recharge_claimed)},
                                {"online_claimed", ListOf(online_claimed)}});
    online.AddTo(record, ONLINE_SINCE);
    stock.AddTo(record);
    return record;
  }
  static RoleEvent FromJson(const Json& record) {
    return {.recharge = record["recharge"].AsInt64(),
            .recharge_claimed = NumbersOf(record["recharge_claimed"]),
            .stock = GoodsStock::From(record),
            .online = DayOnlineTime::From(record, ONLINE_SINCE),
            .online_claimed = NumbersOf(record["online_claimed"])};
  }
};

bool Flag(const std::vector<int64_t>& flags, size_t position) {
  return position < flags.size() && flags[position] != 0;
}

void SetFlag(std::vector<int64_t>& flags, size_t position) {
  if (flags.size() <= position) flags.resize(position + 1, 0);
  flags[position] = 1;
}

std::vector<uint8_t> Bytes(const std::vector<int64_t>& flags, size_t count) {
  std::vector<uint8_t> bytes(count, 0);
  for (size_t i = 0; i < count; ++i) bytes[i] = Flag(flags, i) ? 1 : 0;
  return bytes;
}

class Events {
 public:
  explicit Events(Game& game)
      : game_(game),
        calendar_(game.world),
        states_(game.world, "operate_activity_events", {}, "event_id"),
        roles_(game.world, "role_operate_activity") {}

  const EventState& State() { return states_.Of(EVENT_KEY); }

  void SetState(EventState state) {
    if (!states_.Keep(EVENT_KEY, state)) throw std::runtime_error("the store cannot take the event");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellStateAndInfo(*session);
  }

  // The state, and while the event runs the blocks of every open type, so that the reminders of the
  // activities light without the window being opened first.
  void TellStateAndInfo(Session& session) {
    TellState(session);
    if (IsRunning()) TellInfo(session, 0);
  }

  // The server's midnight: the day's online count and its claimed tiers start anew, told to the roles in
  // the world so that their online page and red dot count the new day.
  void NewDay() {
    if (!IsRunning()) return;
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellInfo(*session, 0);
  }

  void TellState(Session& session) {
    const EventState& state = State();
    SCCommonActStateInfo message{.EndTime = static_cast<uint32_t>(std::max<int64_t>(state.end_time, 0))};
    for (const int64_t flag : state.flags) message.OpenList.push_back(static_cast<uint8_t>(flag));
    session.Send(message);
  }

  bool IsRunning() {
    const EventState& state = State();
    return state.end_time != 0 && state.end_time > ShortNow();
  }

  // The blocks of `type` (0: all) that the flags last told open, in the order 1, 2, 3.
  void TellInfo(Session& session, int type) {
    const EventState& state = State();
    const Json table = Table();
    RoleEvent role = Current(session.role_id);
    SCCommonActInfo info{.actType = static_cast<uint8_t>(type)};
    // The writer, as the client's reader, goes by the flags last told.
    for (const int64_t flag : state.flags) info.OpenList.push_back(static_cast<uint8_t>(flag));
    if (Covers(type, CommonActType::LeijiReCharge) && state.IsOpen(CommonActType::LeijiReCharge)) {
      info.recharge = CumulativeRecharge{
          .recharge_count = static_cast<uint32_t>(std::clamp<int64_t>(role.recharge, 0, UINT32_MAX)),
          .flag_list = Bytes(role.recharge_claimed, table["leijiReCharge"].Size())};
    }
    if (Covers(type, CommonActType::LimintTimeShop) && state.IsOpen(CommonActType::LimintTimeShop)) {
      info.shop = role.stock.Told();
    }
    if (Covers(type, CommonActType::OnlineAward) && state.IsOpen(CommonActType::OnlineAward)) {
      info.online = OnlineRewardList{.onlineTime = static_cast<uint32_t>(OnlineSeconds(role)),
                                     .flag_list = Bytes(role.online_claimed, table["onlineAward"].Size())};
    }
    session.Send(info);
  }

  void Option(Session& session, const CSReqCommonActOption& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning() || !State().IsOpen(request.actType)) {
      Log("operate activity option of role", role->id, "refused: type", int{request.actType}, "is not open");
      return TellRefusal(session, NOT_OPEN);
    }
    switch (request.actType) {
      case CommonActType::LeijiReCharge:
        ClaimRecharge(session, *role, request.index);
        break;
      case CommonActType::LimintTimeShop:
        if (request.isFlush != 0) {
          Refresh(session, *role);
        } else {
          Buy(session, *role, request.index);
        }
        break;
      case CommonActType::OnlineAward:
        ClaimOnline(session, *role, request.index);
        break;
      default:
        Log("operate activity option of an unknown type", int{request.actType});
        return TellRefusal(session, NOT_OPEN);
    }
    TellInfo(session, request.actType);
  }

  void Enter(Session& session) {
    RoleEvent role = Current(session.role_id);
    role.online.Arrive(game_.world.Now());
    Keep(session.role_id, role);
    TellStateAndInfo(session);
  }

  void Leave(const Session& session) {
    if (session.role_id == 0) return;
    RoleEvent role = Current(session.role_id);
    role.online.Leave(game_.world.Now());
    Keep(session.role_id, role);
  }

  // Each second of the server's clock: the event starts when the world's calendar brings its days and is
  // told over when its end has come, and the visits under way are kept once a minute.
  void Follow() {
    const std::optional<EventRun> run = calendar_.RunNow(CALENDAR_NAME);
    if (run && !IsRunning()) {
      SetState({.end_time = run->end - MINI_TIME_BASE, .flags = NumbersOf(run->settings["flags"])});
    } else if (!IsRunning() && State().end_time != 0) {
      SetState({});
    }
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      RoleEvent role = Current(session->role_id);
      if (role.online.FoldAt(game_.world.Now()) && !Keep(session->role_id, role))
        Log("the online time of role", session->role_id, "is not kept");
    }
  }

  // A credited payment counts toward the recharge tiers while the event runs.
  void OnPayment(uint32_t role_id, int64_t ingots) {
    if (ingots <= 0 || !IsRunning()) return;
    RoleEvent role = Current(role_id);
    role.recharge += ingots;
    if (!Keep(role_id, role)) Log("the operate activity recharge of role", role_id, "is not kept");
  }

  // Test control: the goods on offer.
  void SetOffer(Session& session, const std::vector<int64_t>& goods) {
    RoleEvent role = Current(session.role_id);
    role.stock.goods = goods;
    role.stock.bought.assign(goods.size(), 0);
    Keep(session.role_id, role);
  }
  RoleEvent Of(uint32_t role_id) { return Current(role_id); }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }
  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }
  int64_t Today() const { return ServerDayOf(game_.world.Now()); }

  int64_t OnlineSeconds(const RoleEvent& role) const { return role.online.SecondsAt(game_.world.Now()); }

  // The role's record brought up to now: a new day starts the online count again; goods are drawn when it
  // has none or their free refresh has come.
  RoleEvent Current(uint32_t role_id) {
    RoleEvent role = roles_.Of(role_id);
    bool changed = false;
    // A role online across midnight counts the new day from midnight.
    if (role.online.RollTo(Today(), ReadServerClock(game_.world.Now()).midnight)) {
      role.online_claimed.clear();
      changed = true;
    }
    if (role.stock.IsDue(ShortNow())) {
      Draw(role);
      changed = true;
    }
    if (changed) Keep(role_id, role);
    return roles_.Of(role_id);
  }

  // The next goods: "limitCount" rows of the table taken in turn, one refresh after another.
  void Draw(RoleEvent& role) {
    const Json shop = Table()["limintTimeShop"];
    role.stock.DealInTurn(shop["list"].Items(), shop["limitCount"].AsInt64(4), ShortNow(),
                          shop["refreshTime"].AsInt64(3600));
  }

  bool Keep(uint32_t role_id, const RoleEvent& role) { return roles_.Keep(role_id, role); }

  void ClaimTier(Session& session, Role& role, const Json& awards, const RoleEvent& next,
                 std::string_view what) {
    GiveClaim(game_, session, role, awards, what, [&] {
      if (!Keep(role.id, next)) throw std::runtime_error("the claim is not kept");
    });
  }

  void ClaimRecharge(Session& session, Role& role, uint8_t tier) {
    const Json row = Table()["leijiReCharge"].At(static_cast<size_t>(std::max(tier - 1, 0)));
    RoleEvent state = Current(role.id);
    if (tier < 1 || !row.IsObject() || Flag(state.recharge_claimed, tier - 1u) ||
        state.recharge < row["yb"].AsInt64()) {
      Log("recharge tier", int{tier}, "of role", role.id, "refused");
      return TellRefusal(session, NOT_REACHED);
    }
    SetFlag(state.recharge_claimed, tier - 1u);
    ClaimTier(session, role, row["award"], state, "recharge tier claim");
  }

  void ClaimOnline(Session& session, Role& role, uint8_t tier) {
    const Json row = Table()["onlineAward"].At(static_cast<size_t>(std::max(tier - 1, 0)));
    RoleEvent state = Current(role.id);
    if (tier < 1 || !row.IsObject() || Flag(state.online_claimed, tier - 1u) ||
        OnlineSeconds(state) < row["onlineTime"].AsInt64()) {
      Log("online tier", int{tier}, "of role", role.id, "refused");
      return TellRefusal(session, NOT_REACHED);
    }
    SetFlag(state.online_claimed, tier - 1u);
    ClaimTier(session, role, row["award"], state, "online tier claim");
  }

  void Buy(Session& session, Role& role, uint8_t shop_index) {
    RoleEvent state = Current(role.id);
    const std::optional<Json> row = state.stock.RowToBuy(Table()["limintTimeShop"]["list"].Items(),
                                                         shop_index, role.id, "operate activity");
    if (!row) return TellRefusal(session, SOLD_OUT);
    state.stock.CountPurchase(shop_index);
    SellForPrice(game_, session, role, (*row)["type"].AsInt(INGOTS), (*row)["price"],
                 Json::Array({(*row)["item"]}), "operate activity purchase", KeepAs(role.id, state),
                 {.not_kept = BAG_FULL});
  }

  void Refresh(Session& session, Role& role) {
    RoleEvent state = Current(role.id);
    Draw(state);
    SellForPrice(game_, session, role, INGOTS, Table()["limintTimeShop"]["refreshYb"], Json::Array(),
                 "operate activity refresh", KeepAs(role.id, state), {.not_kept = TIP_TRY_AGAIN});
  }

  // What a sale keeps with it: the role's progress after it.
  std::function<void()> KeepAs(uint32_t role_id, const RoleEvent& next) {
    return [this, role_id, &next] {
      if (!Keep(role_id, next)) throw std::runtime_error("the purchase is not kept");
    };
  }

  Game& game_;
  EventCalendar calendar_;
  KeptStates<EventState> states_;
  KeptStates<RoleEvent> roles_;
};

std::vector<int64_t> Numbers(const Json& list) {
  if (!list.IsArray()) throw ControlError("a list of numbers is wanted");
  return NumbersOf(list);
}

}  // namespace

void AddEventHandlers(Game& game, ControlRegistry& control) {
  const auto events = std::make_shared<Events>(game);
  game.role_entered.Connect([events](Session* session, Role*) { events->Enter(*session); }).Detach();
  game.leaving.Connect([events](const Session* session) { events->Leave(*session); }).Detach();
  game.payment_credited
      .Connect([events](uint32_t role_id, int64_t ingots) { events->OnPayment(role_id, ingots); })
      .Detach();
  game.day_began.Connect([events](int64_t) { events->NewDay(); }).Detach();
  EachServerSecond(game, [events] { events->Follow(); });
  game.On<CSReqCommonAct>(Stage::IN_WORLD, [events](Game&, Session& session, const CSReqCommonAct& request) {
    if (!events->IsRunning()) return Log("operate activity info asked while the event does not run");
    events->TellInfo(session, request.actType);
  });
  game.On<CSReqCommonActOption>(Stage::IN_WORLD,
                                [events](Game&, Session& session, const CSReqCommonActOption& request) {
                                  events->Option(session, request);
                                });
  control.Add("game/events/operate", [events](const Json& args) {
    events->SetState({.end_time = args["end_time"].AsInt64(), .flags = Numbers(args["flags"])});
    return Json::Object();
  });
  control.Add("game/events/operate_role", [&game, events](const Json& args) {
    Session& session = ControlSession(game, args);
    if (args.Has("offer")) events->SetOffer(session, Numbers(args["offer"]));
    return events->Of(session.role_id).ToJson();
  });
}

}  // namespace ostrel::testserver
