/*
 * Signs days of the server's month for a role. OnSign first lets StartMonth clear the marks of
 * another month, then has Sign check the day, work out the cost of a make-up and give the reward.
 * The marks and the count of free make-ups live in two role attributes, while the store's record
 * holds the month they belong to. StartMonth therefore has to run before the marks are read; it
 * also runs at the role's entry and at each new server day.
 */
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WelfareHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view SIGN_IN_TABLE = "server/config/welfare/SignInCfg.json";
constexpr std::string_view VIP_TABLE = "server/config/vip/VipConfig.json";
constexpr size_t BACK_PRIVILEGE = 12;  // The free make-up privilege's entry (from 1) in the VIP table.
constexpr int64_t DAY = 86400;
constexpr uint32_t LOW_HALF = 0xFFFF;

// A day of the server's calendar (its zone: that of MINI_TIME_BASE, a midnight).
struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;
  int month_days = 0;

  // Year and month in one number, so that March of two years differs: 202403 and 202503.
  int MonthKey() const { return year * 100 + month; }
};

CalendarDay DayOf(int64_t unix_time) {
  const int64_t midnight = ReadServerClock(unix_time).midnight;
  // Days from 1970-01-01 of the server's date (H. Hinnant's days-to-civil).
  const int64_t utc_day_of_base = MINI_TIME_BASE / DAY + 1;  // The base is 16:00 UTC of the day before.
  // Both midnights lie a whole number of days apart, so the division is exact: a midnight two days
  // after the base gives the base's date plus 2.
  const int64_t days = utc_day_of_base + (midnight - MINI_TIME_BASE) / DAY;
  // Counts from 1 March of year 0, so that a leap day comes last in its year and the months before
  // it keep a regular pattern. Day 0 becomes 719468: era 4, year 369 of it, day 306 of that year,
  // month index 10, which comes out as 1 January 1970.
  const int64_t shifted = days + 719468;
  const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const int64_t of_era = shifted - era * 146097;
  const int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;
  CalendarDay date;
  date.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  date.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  // January and February end the March-based year, so they belong to the next calendar year.
  date.year = static_cast<int>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  date.month_days = date.month == 2 && leap ? 29 : DAYS[date.month - 1];
  return date;
}

// Each role's welfare record: the month its sign marks belong to.
struct WelfareState {
  int64_t sign_month = 0;

  Json ToJson() const { return Json::Object({{"sign_month", sign_month}}); }
  static WelfareState FromJson(const Json& record) { return {record["sign_month"].AsInt64()}; }
};

class WelfareRules {
 public:
  explicit WelfareRules(Game& game) : game_(game), states_(game.world, "role_welfare_states") {}

  // A new month of the server's calendar starts with no day signed and no make-up used.
  void StartMonth(Role& role) {
    const int month = DayOf(game_.world.Now()).MonthKey();
    WelfareState state = states_.Of(role.id);
    if (state.sign_month == month) return;
    state.sign_month = month;
    // Only marks that are set are cleared, so that a role with none is told no change.
    std::vector<AttrChange> cleared;
    for (const uint8_t slot : {OBJ_ATTR::ACTOR_ACTOR_SIGNIN, OBJ_ATTR::ACTOR_CHECKINS_VALUE}) {
      if (role.attr.Get(slot) != 0) cleared.push_back({slot, 0});
    }
    // The month and the cleared marks are stored together, and a throw fails both. A month kept
    // alone would let the old marks count as this month's.
    const bool done = game_.world.Store().Transact("welfare month", [&](SQLite::Database&) {
      if (!states_.Keep(role.id, state)) throw std::runtime_error("the store cannot keep the month");
      if (!cleared.empty() && !game_.SetAttrs(role, cleared))
        throw std::runtime_error("the store cannot clear the signs");
    });
    if (!done) Log("welfare: the new month of", role.name, "was not kept");
  }

  void OnSign(Session& session, const CSOnSign& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    StartMonth(*role);
    const bool signed_day = Sign(session, *role, request.sign_day);
    // A refusal is answered too, with 0; the deed counts only for a day that was signed.
    session.Send(SCGetEveryDaySignResult{.get_reward_result = static_cast<uint8_t>(signed_day ? 1 : 0)});
    if (signed_day) game_.deed_done.Emit(role->id, Deed::SIGNED_IN, 1);
  }

 private:
  static bool Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "sign-in", why, std::move(tip));
    return false;
  }

  int FreeMakeUps(const Role& role) {
    const int grade = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE));
    // Grades start at 1 and the privilege's list at 0, hence the shift below; a role without a
    // grade has no free make-up.
    if (grade < 1) return 0;
    const Json privilege = game_.world.Table(std::string(VIP_TABLE))["PrivileItems"].At(BACK_PRIVILEGE - 1);
    return privilege["items"].At(static_cast<size_t>(grade) - 1)["value"].At(0).AsInt(0);
  }

  bool Sign(Session& session, Role& role, int day) {
    const CalendarDay today = DayOf(game_.world.Now());
    if (day < 1 || day > today.day) return Refuse(session, "not a day of this month up to today", "只能签到本月今天及以前的日子");
    const auto marks = static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::ACTOR_ACTOR_SIGNIN));
    // The bit number is the day itself and bit 0 stays unused: days 1 and 3 signed give 2 + 8 =
    // 10. Day 31 takes the top bit, hence the unsigned 32-bit value.
    if ((marks >> day) & 1U) return Refuse(session, "the day is signed", "这一天已经签到了");
    const Json table = game_.world.Table(std::string(SIGN_IN_TABLE));
    const Json row = table["SignDayAwards"].At(static_cast<size_t>(day) - 1);
    if (row["awards"].Size() == 0) return Refuse(session, "the day has no reward", "这一天没有签到奖励");
    const auto checkins = static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::ACTOR_CHECKINS_VALUE));
    uint32_t free_used = checkins >> 16;
    std::vector<AttrChange> changes{{OBJ_ATTR::ACTOR_ACTOR_SIGNIN, static_cast<double>(marks | (1U << day))}};
    if (day < today.day) {
      // A make-up: free while the VIP grade's allowance lasts (those are counted), then for ingots.
      if (static_cast<int>(free_used) < FreeMakeUps(role)) {
        ++free_used;
      } else {
        const std::optional<int64_t> price = UnitOf(table["resignYb"]);
        if (!price) return Refuse(session, "the make-up has no price", "现在不能补签");
        const std::optional<std::vector<AttrChange>> paid =
            PaymentOrRefuse(session, role, Price{.money = INGOTS, .amount = *price}, "make-up sign-in");
        if (!paid) return false;
        changes.insert(changes.end(), paid->begin(), paid->end());
      }
      // With 2 free make-ups used and 5 in the low half, the value is 2 * 65536 + 5 = 131077. A
      // paid make-up writes the same count back.
      changes.push_back(
          {OBJ_ATTR::ACTOR_CHECKINS_VALUE, static_cast<double>((free_used << 16) | (checkins & LOW_HALF))});
    }
    Json awards = Json::Array();
    const int vip_grade = row["vipGrade"].AsInt(0);
    // With "vipGrade" 2, "double" 2 and a count of 5, a role of grade 3 gets 10 and one of grade 1
    // gets 5. A "double" below 1 still gives the reward once.
    const int times = vip_grade > 0 && role.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE) >= vip_grade
                          ? std::max(row["double"].AsInt(1), 1)
                          : 1;
    Json award = row["awards"].At(0);
    award.Set("count", award["count"].AsInt64() * times);
    awards.Push(award);
    // The mark, the make-up count, the payment and the reward go in with one call, so that a full
    // bag costs the player neither the day nor ingots.
    if (!GiveAwards(game_, role, awards, ItemGetType::AwardItem, "sign-in", {}, changes))
      return Refuse(session, "the reward does not fit or the store failed", "背包空间不足，请整理后再签到");
    return true;
  }

  Game& game_;
  KeptStates<WelfareState> states_;
};

}  // namespace

void AddWelfareHandlers(Game& game) {
  auto rules = std::make_shared<WelfareRules>(game);
  game.On<CSOnSign>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSOnSign& request) {
    rules->OnSign(session, request);
  });
  game.role_entered
      .Connect([rules](Session*, Role* role) {
        if (role != nullptr) rules->StartMonth(*role);
      })
      .Detach();
  // A role online across a month's end sees its calendar cleared at the new day.
  game.day_began
      .Connect([&game, rules](int64_t) {
        // StartMonth returns at once while the month is the same, so it can run on each new day.
        for (const Session* session : game.Sessions(Stage::IN_WORLD)) {
          if (Role* role = game.world.FindRole(session->role_id)) rules->StartMonth(*role);
        }
      })
      .Detach();
}

}  // namespace ostrel::testserver
