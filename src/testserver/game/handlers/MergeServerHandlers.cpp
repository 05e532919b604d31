#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/GoodsStock.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/MergeServerHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/RacePrizes.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/CombineActConfig.json";
constexpr size_t RANK_ROWS = 10;

// A role's part in the merged-server carnival. `day` is the merged day the daily fields belong to: the login
// gift taken, the ingots recharged and the daily reward taken that day; `recharge_total` counts the whole
// event for the ranking; `find_box_day` the merged day the treasure hunt last paid the find-box awards; then
// the goods on offer with the purchases of each and the next free refresh.
struct RoleCarnival {
  int64_t day = 0;
  bool login_claimed = false;
  int64_t recharge_today = 0;
  bool recharge_claimed = false;
  int64_t recharge_total = 0;
  int64_t find_box_day = 0;
  std::string name;
  GoodsStock stock;

  Json ToJson() const {
    Json record = Json::Object({{"day", day},
                                {"login_claimed", login_claimed},
                                {"recharge_today", recharge_today},
                                {"recharge_claimed", recharge_claimed},
                                {"recharge_total", recharge_total},
                                {"find_box_day", find_box_day},
                                {"name", name}});
    stock.AddTo(record);
    return record;
  }
  static RoleCarnival FromJson(const Json& record) {
    return {.day = record["day"].AsInt64(),
            .login_claimed = record["login_claimed"].AsBool(),
            .recharge_today = record["recharge_today"].AsInt64(),
            .recharge_claimed = record["recharge_claimed"].AsBool(),
            .recharge_total = record["recharge_total"].AsInt64(),
            .find_box_day = record["find_box_day"].AsInt64(),
            .name = record["name"].AsString(),
            .stock = GoodsStock::From(record)};
  }
};

// The row of merged day `day` in a list of day rows, clamped to the list.
Json DayRow(const Json& rows, int day) {
  const int64_t size = static_cast<int64_t>(rows.Size());
  if (size == 0) return Json();
  return rows.At(static_cast<size_t>(std::clamp<int64_t>(day, 1, size) - 1));
}

class Carnival {
 public:
  explicit Carnival(Game& game)
      : game_(game),
        roles_(game.world, "role_merge_server"),
        all_(game.world, "role_merge_server"),
        prizes_(game, Race::CARNIVAL, "the carnival's recharge ranking"),
        owed_(game) {}

  int Day() const { return game_.world.CombinedServerDay(); }
  bool IsRunning() {
    const int day = Day();
    return day >= 1 && day <= Table()["ActDayCount"].AsInt(0);
  }

  // The blocks of `type` (0: all) in the order 1, 2, 5, 6.
  void TellInfo(Session& session, int type) {
    const RoleCarnival role = Current(session.role_id);
    const bool running = IsRunning();
    SCCombineActInfo info{.actType = static_cast<uint8_t>(type)};
    if (Covers(type, CombineActType::LoginGift)) {
      info.login_gift = !running             ? MergeDrawFlag::NoCanDrawFlag
                        : role.login_claimed ? MergeDrawFlag::ArleadyDrawFlag
                                             : MergeDrawFlag::CanDrawFlag;
    }
    if (Covers(type, CombineActType::DailyRecharge)) {
      const bool reached =
          running && role.recharge_today >= DayRow(Table()["dailyRecharge"], Day())["czCount"].AsInt64();
      info.daily_recharge = CombineDailyRecharge{
          .today_charge_count =
              static_cast<uint32_t>(std::clamp<int64_t>(role.recharge_today, 0, UINT32_MAX)),
          .isFetch = role.recharge_claimed ? MergeDrawFlag::ArleadyDrawFlag
                     : reached             ? MergeDrawFlag::CanDrawFlag
                                           : MergeDrawFlag::NoCanDrawFlag};
    }
    if (Covers(type, CombineActType::LimitShop)) {
      LimitShopList shop = role.stock.Told();
      if (!running) shop.data_list.clear();  // No goods while the carnival does not run.
      info.shop = shop;
    }
    if (Covers(type, CombineActType::RechargeRank)) info.ranking = Ranking();
    session.Send(info);
  }

  void GiveOwed(uint32_t role_id) { prizes_.GiveOwed(role_id); }

  // Once the carnival's days are over: each rank of "rechargeRankAward" to the next role by its recharge of
  // the event that reaches the rank's "limitCount".
  void AwardRanking() {
    const int count = Table()["ActDayCount"].AsInt(0);
    if (count <= 0 || Day() <= count) return;
    std::vector<RacePlace> places;
    for (const Json& rank : Table()["rechargeRankAward"].Items())
      places.push_back({.need = std::max<int64_t>(rank["limitCount"].AsInt64(), 1), .awards = rank["award"]});
    if (places.empty()) return;
    std::vector<Spender> ranked;
    for (const Entry& entry : Ranked())
      ranked.push_back({.role_id = static_cast<uint32_t>(entry.role_id), .amount = entry.total});
    prizes_.Award(game_.world.FirstDayStart(Day()), ranked, places);
  }

  // The awards the carnival shows for other features, paid by them while it runs: the find-box awards that
  // fit the role on its first treasure hunt of each merged day, the imperial-city awards to each winner of a
  // castle war, and the hegemony awards to the castellan it crowns. They are owed in the store with what marks
  // them paid and put into the bag; one that does not fit stays owed until the role next enters, and the
  // player is told.
  void OnTreasureHunt(uint32_t role_id) {
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr || !IsRunning()) return;
    RoleCarnival state = Current(role_id);
    if (state.find_box_day == Day()) return;
    state.find_box_day = Day();
    Pay(*role, Fitting(Table()["dmkjAward"], *role), "carnival find-box award", [&] {
      if (!Keep(role_id, state)) throw std::runtime_error("the find-box award is not kept");
    });
  }
  void OnCastleWar(uint32_t role_id, std::string_view list, std::string_view what) {
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr || !IsRunning()) return;
    Pay(*role, Table()[list], what, {});
  }
  void GiveShowcaseOwed(uint32_t role_id) { owed_.Give(role_id); }

  void TellEveryone() {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellInfo(*session, 0);
  }

  void Operate(Session& session, const CSReqCombineAct& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning())
      return RefuseWithTip(session, "carnival operation", fmt::format("merged day {}", Day()), NOT_OPEN);
    switch (request.actType) {
      case CombineActType::LoginGift:
        ClaimLogin(session, *role);
        break;
      case CombineActType::DailyRecharge:
        ClaimDaily(session, *role);
        break;
      case CombineActType::LimitShop:
        if (request.isFlush != 0) {
          Refresh(session, *role);
        } else {
          Buy(session, *role, request.index);
        }
        break;
      default:
        return RefuseWithTip(session, "carnival operation",
                             fmt::format("unknown type {}", int{request.actType}), NOT_OPEN);
    }
    TellInfo(session, request.actType);
  }

  // A credited payment while the carnival runs: today's count and the ranked total.
  void OnPayment(uint32_t role_id, int64_t ingots) {
    const Role* role = game_.world.FindRole(role_id);
    if (role == nullptr || ingots <= 0 || !IsRunning()) return;
    RoleCarnival state = Current(role_id);
    state.recharge_today += ingots;
    state.recharge_total += ingots;
    state.name = role->name;
    if (!Keep(role_id, state)) Log("the carnival recharge of role", role_id, "is not kept");
  }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }
  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }
  bool Keep(uint32_t role_id, const RoleCarnival& role) { return roles_.Keep(role_id, role); }

  // The role's record brought to the merged day: a new day starts the daily fields again; goods are drawn
  // while the carnival runs when the role has none or their free refresh has come.
  RoleCarnival Current(uint32_t role_id) {
    RoleCarnival role = roles_.Of(role_id);
    bool changed = false;
    if (role.day != Day()) {
      role.day = Day();
      role.login_claimed = false;
      role.recharge_today = 0;
      role.recharge_claimed = false;
      changed = true;
    }
    if (IsRunning() && role.stock.IsDue(ShortNow())) {
      Draw(role);
      changed = true;
    }
    if (changed && !Keep(role_id, role)) Log("the carnival record of role", role_id, "not kept");
    return roles_.Of(role_id);
  }

  // The next goods: "offerCount" rows of the table taken in turn, one refresh after another.
  void Draw(RoleCarnival& role) {
    role.stock.DealInTurn(Table()["limitShop"].Items(), Table()["offerCount"].AsInt64(4), ShortNow(),
                          Table()["refreshTime"].AsInt64(3600));
  }

  struct Entry {
    int64_t total;
    int64_t role_id;
    std::string name;
  };
  // The roles that recharged during the event, most first; ties by the earlier role.
  std::vector<Entry> Ranked() {
    std::vector<Entry> entries;
    for (const auto& [role_id, record] : all_.ReadAll()) {
      RoleCarnival role = RoleCarnival::FromJson(record);
      if (role.recharge_total > 0) entries.push_back({role.recharge_total, role_id, std::move(role.name)});
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
      return a.total != b.total ? a.total > b.total : a.role_id < b.role_id;
    });
    return entries;
  }
  CombineRanking Ranking() {
    const std::vector<Entry> entries = Ranked();
    CombineRanking ranking;
    for (size_t i = 0; i < entries.size() && i < RANK_ROWS; ++i) {
      ranking.rank_list.push_back(
          {.yb = static_cast<uint32_t>(std::min<int64_t>(entries[i].total, UINT32_MAX)),
           .name = entries[i].name});
    }
    return ranking;
  }

  // The entries of `list` for the role's profession and sex (absent or -1: any).
  static Json Fitting(const Json& list, const Role& role) {
    const int job = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % 10;
    const int sex = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    Json fitting = Json::Array();
    for (const Json& row : list.Items()) {
      if (row["job"].AsInt() > 0 && row["job"].AsInt() != job) continue;
      if (row["sex"].AsInt(-1) >= 0 && row["sex"].AsInt(-1) != sex) continue;
      fitting.Push(row);
    }
    return fitting;
  }

  void Pay(Role& role, const Json& awards, std::string_view what, const std::function<void()>& with) {
    if (awards.Size() == 0) return Log(what, "of role", role.id, ": the table has none");
    const bool kept = game_.world.Store().Transact(what, [&](SQLite::Database&) {
      if (with) with();
      owed_.Owe(role.id, awards);
    });
    if (!kept) return ErrorLog(fmt::format("{} of role {}: the store did not take it", what, role.id));
    if (owed_.Give(role.id)) return Log(what, "given to role", role.id);
    if (Session* session = game_.SessionOf(role.id))
      TellRefusal(*session, fmt::format("{}，{}", BAG_FULL, TIP_OWED_NEXT_ENTRY));
  }

  void Claim(Session& session, Role& role, const Json& awards, const RoleCarnival& next,
             std::string_view what) {
    GiveClaim(game_, session, role, awards, what, [&] {
      if (!Keep(role.id, next)) throw std::runtime_error("the claim is not kept");
    });
  }

  void ClaimLogin(Session& session, Role& role) {
    RoleCarnival state = Current(role.id);
    if (state.login_claimed) return RefuseWithTip(session, "carnival login gift", "taken today", CLAIMED);
    state.login_claimed = true;
    Claim(session, role, DayRow(Table()["loginGift"], Day()), state, "carnival login gift");
  }

  void ClaimDaily(Session& session, Role& role) {
    RoleCarnival state = Current(role.id);
    const Json row = DayRow(Table()["dailyRecharge"], Day());
    if (state.recharge_claimed || !row.IsObject() || state.recharge_today < row["czCount"].AsInt64())
      return RefuseWithTip(session, "carnival daily recharge reward", "not reached", NOT_REACHED);
    state.recharge_claimed = true;
    Claim(session, role, row["award"], state, "carnival daily recharge reward");
  }

  void Buy(Session& session, Role& role, uint8_t shop_index) {
    RoleCarnival state = Current(role.id);
    const std::optional<Json> row =
        state.stock.RowToBuy(Table()["limitShop"].Items(), shop_index, role.id, "carnival");
    if (!row) return TellRefusal(session, SOLD_OUT);
    state.stock.CountPurchase(shop_index);
    SellForPrice(game_, session, role, (*row)["type"].AsInt(INGOTS), (*row)["price"],
                 Json::Array({(*row)["item"]}), "carnival purchase", KeepAs(role.id, state),
                 {.not_kept = BAG_FULL});
  }

  void Refresh(Session& session, Role& role) {
    RoleCarnival state = Current(role.id);
    Draw(state);
    SellForPrice(game_, session, role, INGOTS, Table()["refreshYb"], Json::Array(), "carnival shop refresh",
                 KeepAs(role.id, state), {.not_kept = TIP_TRY_AGAIN});
  }

  // What a sale keeps with it: the role's progress after it.
  std::function<void()> KeepAs(uint32_t role_id, const RoleCarnival& next) {
    return [this, role_id, &next] {
      if (!Keep(role_id, next)) throw std::runtime_error("the purchase is not kept");
    };
  }

  Game& game_;
  KeptStates<RoleCarnival> roles_;
  KeptRecords all_;
  RacePrizes prizes_;
  OwedAwards owed_;
};

}  // namespace

void AddMergeServerHandlers(Game& game, ControlRegistry& /*control*/) {
  const auto carnival = std::make_shared<Carnival>(game);
  game.On<CSCombineActInfo>(Stage::IN_WORLD,
                            [carnival](Game&, Session& session, const CSCombineActInfo& request) {
                              carnival->TellInfo(session, request.actType);
                            });
  game.On<CSReqCombineAct>(Stage::IN_WORLD,
                           [carnival](Game&, Session& session, const CSReqCombineAct& request) {
                             carnival->Operate(session, request);
                           });
  // A new merged day (the clock passing midnight, or the operator's calendar) starts the daily gifts again,
  // and the carnival is told to everyone in the world after the calendar.
  const auto told_day = std::make_shared<std::optional<int>>();
  game.ticked
      .Connect([carnival, told_day](int64_t) {
        const int day = carnival->Day();
        const bool first = !told_day->has_value();
        const bool changed = !first && **told_day != day;
        *told_day = day;
        if (first || changed) carnival->AwardRanking();
        if (changed) carnival->TellEveryone();
      })
      .Detach();
  game.role_entered
      .Connect([carnival](Session* session, Role*) {
        carnival->GiveOwed(session->role_id);
        carnival->GiveShowcaseOwed(session->role_id);
      })
      .Detach();
  game.deed_done
      .Connect([carnival](uint32_t role_id, Deed deed, int64_t) {
        if (deed == Deed::HUNTED_TREASURE) carnival->OnTreasureHunt(role_id);
      })
      .Detach();
  game.castle_war_won
      .Connect([carnival](uint32_t role_id) {
        carnival->OnCastleWar(role_id, "hcCityAward", "carnival imperial-city award");
      })
      .Detach();
  game.castellan_crowned
      .Connect([carnival](uint32_t role_id) {
        carnival->OnCastleWar(role_id, "shaChengAward", "carnival hegemony award");
      })
      .Detach();
  game.payment_credited
      .Connect([carnival](uint32_t role_id, int64_t ingots) { carnival->OnPayment(role_id, ingots); })
      .Detach();
}

}  // namespace ostrel::testserver
