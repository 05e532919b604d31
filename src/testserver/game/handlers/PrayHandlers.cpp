/*
 * Pays out bound ingots or bound coins for prayers, a limited number of times per server day. A
 * request works on a copy of the role's day record: Pray counts it up and hands it to GiveAwards
 * to be kept together with the reward and the payment, so a prayer refused before that point
 * changes no count. The client is then told the whole state, which also goes out on entry and at
 * the new day. One PrayRules object is shared by these handlers and by the test control that
 * forces a critical prayer.
 */
#include <memory>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/VipGrade.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/activity/DailyPrayerConfig.json";

// Each role's prayers of the server day: the counts and the totals of each side.
struct PrayState {
  int64_t day = 0;  // The server day (`ServerDayOf`).
  // The prayers already made of each kind. A count is also the index of that kind's next row in
  // the table.
  uint32_t yb_count = 0;
  uint32_t coin_count = 0;
  // What each kind has paid out today, with the extra of critical prayers included.
  uint32_t total_yb = 0;
  uint32_t total_coin = 0;

  Json ToJson() const {
    return Json::Object({{"day", day},
                         {"yb_count", yb_count},
                         {"coin_count", coin_count},
                         {"total_yb", total_yb},
                         {"total_coin", total_coin}});
  }
  static PrayState FromJson(const Json& record) {
    return {.day = KeptServerDay(record["day"].AsInt64()),
            .yb_count = static_cast<uint32_t>(record["yb_count"].AsInt64()),
            .coin_count = static_cast<uint32_t>(record["coin_count"].AsInt64()),
            .total_yb = static_cast<uint32_t>(record["total_yb"].AsInt64()),
            .total_coin = static_cast<uint32_t>(record["total_coin"].AsInt64())};
  }
};

class PrayRules {
 public:
  explicit PrayRules(Game& game) : game_(game), states_(game.world, "role_prayers") {}

  // A plain ask skips Pray and keeps the 2; a prayer made replaces it with 0 or 1. When Pray
  // refuses it has already told the player why, so no state follows.
  void OnRequest(Session& session, PrayViewTyoe type) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    PrayState state = Today(role->id);
    uint8_t crit = 2;
    if (type == PrayViewTyoe::PRAY_YB || type == PrayViewTyoe::PRAY_COIN) {
      const std::optional<uint8_t> prayed = Pray(session, *role, state, type == PrayViewTyoe::PRAY_COIN);
      if (!prayed) return;
      crit = *prayed;
    } else if (type != PrayViewTyoe::DATA_ASK) {
      return Refuse(session, "no such kind of prayer", "没有这种祈福");
    }
    Tell(session, state, crit);
  }

  // The day's state unasked, with no prayer to show: at the entry into the world and at the new day, so
  // that the free prayers' red dot is lit without the window being opened.
  void Tell(Session& session) { Tell(session, Today(session.role_id), 2); }

  // Test control: the role's next prayer is critical.
  void ScriptCritical(uint32_t role_id) { scripted_.insert(role_id); }

 private:
  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "prayer", why, std::move(tip));
  }

  static void Tell(Session& session, const PrayState& state, uint8_t crit) {
    session.Send(SCDailyPrayInfo{.total_yb_num = state.total_yb,
                                 .total_coin_num = state.total_coin,
                                 .pray_yb_count = state.yb_count,
                                 .pray_coin_count = state.coin_count,
                                 .is_crit = crit});
  }

  // A record of another day gives way to an empty one in the returned copy only; nothing is
  // written until a prayer is kept.
  PrayState Today(uint32_t role_id) {
    const int64_t today = ServerToday(game_.world);
    PrayState state = states_.Of(role_id);
    if (state.day != today) state = {.day = today};
    return state;
  }

  // Grade 1 reads entry 0 of the VIP list. Without a grade, or when the list holds no number for
  // it, the normal limit counts; what is looked up for grade 0 is not used.
  int Limit(const Role& role, const Json& table) const {
    const int grade = GatedVipGrade(role);
    const Json limit = table["vipPrayerMaxTime"].At(static_cast<size_t>(grade > 0 ? grade - 1 : 1000));
    return grade > 0 && limit.IsNumber() ? limit.AsInt() : table["normalPrayerMaxTime"].AsInt(3);
  }

  // The prayer's criticality (0 or 1), or nothing when it is refused.
  std::optional<uint8_t> Pray(Session& session, Role& role, PrayState& state, bool coin) {
    const Json table = game_.world.Table(TABLE);
    // A reference into `state`, so that the increment below reaches both the kept record and the
    // answer to the client.
    uint32_t& count = coin ? state.coin_count : state.yb_count;
    if (static_cast<int>(count) >= Limit(role, table)) {
      Refuse(session, "the day's prayers are made", "今日祈福次数已用完");
      return std::nullopt;
    }
    // The count is that of the prayers made before this one, so the first prayer of a kind takes
    // row 0.
    const Json row = table["Time"].At(count);
    if (!row.IsObject()) {
      Refuse(session, "the table has no row for the prayer", "今日祈福次数已用完");
      return std::nullopt;
    }
    std::vector<AttrChange> paid;
    // With freePrayerTime 1 the first prayer (count 0) costs nothing, and the second (count 1)
    // pays the first `consume` entry of row 1.
    const int64_t cost = static_cast<int>(count) < table["freePrayerTime"].AsInt(1)
                             ? 0
                             : row["consume"].At(0)["count"].AsInt64();
    if (cost > 0) {
      const std::optional<std::vector<AttrChange>> payment =
          PaymentOrRefuse(session, role, Price{.money = INGOTS, .amount = cost}, "prayer");
      if (!payment) return std::nullopt;
      paid = *payment;
    }
    // Held at 1 or more, since a period of 0 would make the remainder below a division by zero.
    const int period = std::max(table["CritAwardTime"].AsInt(5), 1);
    // The erase stands first, so a scripted critical is used up even when the count alone would
    // make the prayer critical. With a period of 5 the prayer at count 4 is critical, as 4 + 1
    // divides by 5.
    const bool critical = scripted_.erase(role.id) > 0 || (count + 1) % static_cast<uint32_t>(period) == 0;
    const int64_t gained = row[coin ? "awardBindCoin" : "awardBindYb"].At(0)["count"].AsInt64() *
                           (critical ? table["CritAwardRate"].AsInt(2) : 1);
    // Raised only after the row, the cost and the criticality were read from the old count, and
    // before the callback below keeps the state.
    ++count;
    (coin ? state.total_coin : state.total_yb) += static_cast<uint32_t>(gained);
    const Json awards =
        Json::Array({Json::Object({{"type", coin ? tagAwardType::qatBindMoney : tagAwardType::qatBindYb},
                                   {"id", 0},
                                   {"count", gained},
                                   {"bind", 1}})});
    // The callback throws when the record cannot be kept, so that no reward is given for a prayer
    // that was not counted. `paid` is empty for a free prayer.
    const bool given = GiveAwards(
        game_, role, awards, ItemGetType::AwardItem, "prayer",
        [&] {
          if (!states_.Keep(role.id, state)) throw std::runtime_error("the store cannot keep the prayer");
        },
        paid);
    if (!given) {
      Refuse(session, "the store failed", "祈福失败，请稍后再试");
      return std::nullopt;
    }
    return static_cast<uint8_t>(critical ? 1 : 0);
  }

  Game& game_;
  KeptStates<PrayState> states_;
  // Roles whose next prayer is forced to be critical. Held in memory only, and a role leaves the
  // set when Pray uses it.
  std::set<uint32_t> scripted_;
};

}  // namespace

void AddPrayHandlers(Game& game, ControlRegistry& control) {
  // Each handler below holds a share of the rules, which keeps them alive after this function
  // returns.
  auto rules = std::make_shared<PrayRules>(game);
  game.On<CSDailyPrayerReq>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSDailyPrayerReq& request) {
                              rules->OnRequest(session, request.type);
                            });
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) rules->Tell(*session);
      })
      .Detach();
  game.day_began
      .Connect([&game, rules](int64_t) {
        for (Session* session : game.Sessions(Stage::IN_WORLD)) rules->Tell(*session);
      })
      .Detach();
  control.Add("game/pray/critical", [&game, rules](const Json& args) {
    rules->ScriptCritical(ControlSession(game, args).role_id);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
