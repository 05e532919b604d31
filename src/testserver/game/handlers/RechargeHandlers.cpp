/*
 * Runs four recharge and level offers: the first recharge, the day's grades, continuous recharge
 * and the level gifts. A credited payment goes through OnPayment, which moves the counters and
 * tells the role's sessions; a claim checks the counters, marks the package and gives the awards.
 * All the offers of a role share one RechargeState, which methods take as a copy, change, and
 * write back whole with Keep. The Tell methods read the state again, so the client is shown what
 * is kept and not what a claim tried to do. Vectors in the state must be fitted to the tables
 * before they are indexed.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "protocolcommon/CommonReader.h"

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/RechargeHandlers.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr const char* FIRST_CHARGE_TABLE = "server/config/vip/FirstChargeConfig.json";
constexpr const char* DAILY_CHARGE_TABLE = "server/config/vip/DailyChargeConfig.json";
constexpr const char* CONTINUE_TABLE = "server/config/activity/ContinueRechargeCfg.json";
constexpr const char* LEVEL_GIFT_TABLE = "server/config/vip/PopLevelGiftCfg.json";
constexpr int64_t DAY = 86400;
// The day's grades: the entry of the table's type and index that the server offers (it offers one).
constexpr int DAILY_TYPE = 0;
constexpr int DAILY_INDEX = 0;
// These three values are both stored and sent to the client as they are in TellFirstCharge, so
// their numbers must not change.
constexpr int NOT_CHARGED = 0;
constexpr int CAN_CLAIM = 1;
constexpr int CLAIMED = 2;

// Each role's place in the recharge offers: the first-recharge flag, and the server day of its daily offer
// with the ingots recharged on it and the claim marks of its grades.
struct RechargeState {
  // Moves one way: the first payment makes it CAN_CLAIM and the claim makes it CLAIMED. A new day
  // does not touch it.
  int first_charge = NOT_CHARGED;
  int64_t daily_day = 0;
  int64_t daily_charged = 0;
  std::vector<int> daily_marks;
  // Continuous recharge: per grade, the days on which its amount was recharged and the day packages claimed.
  std::vector<int> continu_days;
  // The outer index is the grade and the inner one the package; the inner lengths differ with the
  // packages each grade has in the table.
  std::vector<std::vector<int>> continu_claimed;
  std::vector<int> level_gifts;  // Per row of the level-gift table: 1 once claimed.

  // The field names here and in FromJson must match: a field missing from either side is lost at
  // the next load, since Keep replaces the whole state.
  Json ToJson() const {
    Json marks = Json::Array();
    for (const int mark : daily_marks) marks.Push(mark);
    Json days = Json::Array();
    for (const int count : continu_days) days.Push(count);
    Json claimed = Json::Array();
    for (const auto& grade : continu_claimed) {
      Json packages = Json::Array();
      for (const int day : grade) packages.Push(day);
      claimed.Push(packages);
    }
    Json gifts = Json::Array();
    for (const int flag : level_gifts) gifts.Push(flag);
    return Json::Object({{"level_gifts", gifts},
                         {"first_charge", first_charge},
                         {"daily_day", daily_day},
                         {"daily_charged", daily_charged},
                         {"daily_marks", marks},
                         {"continu_days", days},
                         {"continu_claimed", claimed}});
  }
  static RechargeState FromJson(const Json& record) {
    RechargeState state{.first_charge = record["first_charge"].AsInt(NOT_CHARGED),
                        .daily_day = record["daily_day"].AsInt64(),
                        .daily_charged = record["daily_charged"].AsInt64()};
    for (const Json& mark : record["daily_marks"].Items()) state.daily_marks.push_back(mark.AsInt());
    for (const Json& flag : record["level_gifts"].Items()) state.level_gifts.push_back(flag.AsInt());
    for (const Json& count : record["continu_days"].Items()) state.continu_days.push_back(count.AsInt());
    for (const Json& grade : record["continu_claimed"].Items()) {
      std::vector<int>& packages = state.continu_claimed.emplace_back();
      for (const Json& day : grade.Items()) packages.push_back(day.AsInt());
    }
    return state;
  }
};

// One object serves all roles and holds no state of theirs itself; it goes to `states_` for each
// call.
class RechargeRules {
 public:
  explicit RechargeRules(Game& game) : game_(game), states_(game.world, "role_recharge_offers") {}

  void TellFirstCharge(Session& session) {
    session.Send(SCFirstChargeInformation{
        .first_charge_rewards = static_cast<uint8_t>(states_.Of(session.role_id).first_charge)});
  }

  // The day's offer: a fresh one on a new server day.
  RechargeState Today(uint32_t role_id) {
    // A changed copy: the reset below reaches the store only if the caller keeps the state later,
    // as a payment or a claim does. Merely showing the offer writes nothing.
    RechargeState state = states_.Of(role_id);
    const size_t grades = DailyGrades().Size();
    // Only the daily fields start over. The days counted and packages claimed of continuous
    // recharge run across days and must survive this.
    if (state.daily_day != Day()) {
      state.daily_day = Day();
      state.daily_charged = 0;
      state.daily_marks.clear();
    }
    // Gives each grade of the table a mark, so callers may index by grade. On a new day the clear
    // above matters, because resize alone would leave yesterday's marks in place.
    state.daily_marks.resize(grades, 0);
    return state;
  }

  void TellDaily(Session& session) {
    const RechargeState state = Today(session.role_id);
    SCEveryDayChargeDataRet message{
        .every_day_type = DAILY_TYPE,
        .every_day_index = DAILY_INDEX,
        .every_day_charge_count = static_cast<int32_t>(std::min<int64_t>(state.daily_charged, INT32_MAX))};
    // Counts the claimed grades: with three grades, two claimed give a current grade of 3 and all
    // three give 4.
    int claimed = 0;
    for (const int mark : state.daily_marks) {
      message.every_day_grade_list.push_back(static_cast<uint16_t>(mark));
      claimed += mark > 0 ? 1 : 0;
    }
    // The grade the role has come to: past the last once every grade is claimed.
    message.every_day_cur_grade = static_cast<uint16_t>(claimed + 1);
    session.Send(message);
  }

  void OnPayment(uint32_t role_id, int64_t amount) {
    // Works from the role's id alone, so a payment counts for a role that is not in the world as
    // well.
    RechargeState state = Today(role_id);
    const bool first = state.first_charge == NOT_CHARGED;
    if (first) state.first_charge = CAN_CLAIM;
    const bool continu = ContinuLeft() > 0;
    if (continu) {
      // A grade counts the day on which today's recharge first reaches its amount.
      const Json grades = game_.world.Table(CONTINUE_TABLE)["RechargeGuft"];
      // Without this, a role with no days counted yet would have no entry to increase below.
      FitContinu(state, grades);
      for (size_t grade = 0; grade < grades.Size(); ++grade) {
        const int64_t need = grades.At(grade)["needYB"].AsInt64();
        // Compares the sums before and after the payment, so a grade gains at most one day per
        // server day. With a need of 500 and 300 already recharged, 250 more makes 550 and counts;
        // a further 100 does not, as 550 is past the need already. One large payment may count for
        // several grades.
        if (state.daily_charged < need && state.daily_charged + amount >= need) ++state.continu_days[grade];
      }
    }
    // Added only after the loop above, which needs the sum as it was before this payment.
    state.daily_charged += amount;
    // When the store refuses, the sessions are told nothing, so the client does not show a
    // recharge that is not kept.
    if (!states_.Keep(role_id, state)) return Log("the recharge offers of role", role_id, "not kept");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      if (session->role_id != role_id) continue;
      if (first) TellFirstCharge(*session);
      TellDaily(*session);
      if (continu) TellContinu(*session);
    }
  }

  // The seconds left of the continuous-recharge event, which runs its table's ActivityContinueDay days from
  // the server's opening.
  int64_t ContinuLeft() {
    const int64_t days = game_.world.Table(CONTINUE_TABLE)["ActivityContinueDay"].AsInt64();
    const int64_t start = game_.world.FirstDayStart(game_.world.OpenServerDay());
    // Zero or negative once the event is over, which callers test with a comparison to 0. With 7
    // days in the table and 3 days gone since the start, 4 * 86400 = 345600 seconds are left.
    return start + days * DAY - game_.world.Now();
  }

  // Brings both vectors to the table's shape: new grades and packages start at 0, and entries
  // beyond the table are cut. Any code that indexes them by grade or day must call this first.
  static void FitContinu(RechargeState& state, const Json& grades) {
    state.continu_days.resize(grades.Size(), 0);
    state.continu_claimed.resize(grades.Size());
    for (size_t grade = 0; grade < grades.Size(); ++grade)
      state.continu_claimed[grade].resize(grades.At(grade)["condition"].Size(), 0);
  }

  void TellContinu(Session& session) {
    RechargeState state = Today(session.role_id);
    const Json grades = game_.world.Table(CONTINUE_TABLE)["RechargeGuft"];
    FitContinu(state, grades);
    // The clamp keeps a finished event at 0 seconds instead of a negative time, and both numbers
    // within the message's 32 bits.
    SCContinuReChargeInfo message{
        .remain_time = static_cast<int32_t>(std::clamp<int64_t>(ContinuLeft(), 0, INT32_MAX)),
        .today_charge_count = static_cast<int32_t>(std::min<int64_t>(state.daily_charged, INT32_MAX))};
    for (size_t grade = 0; grade < grades.Size(); ++grade) {
      RechargeDays& days = message.draw_flag.emplace_back();
      const Json packages = grades.At(grade)["condition"];
      for (size_t day = 0; day < packages.Size(); ++day) {
        // The claimed flag is looked at first, since a claimed package still has enough days and
        // would otherwise show as claimable again.
        days.days.push_back(state.continu_claimed[grade][day] > 0 ? ContinueRechargeDrawType::AlreadyDraw
                            : state.continu_days[grade] >= packages.At(day)["needDay"].AsInt()
                                ? ContinueRechargeDrawType::CanDraw
                                : ContinueRechargeDrawType::NotDraw);
      }
    }
    session.Send(message);
  }

  void OnClaimContinu(Session& session, const CSReqContinuRechargeDraw& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    RechargeState state = Today(role->id);
    const Json grades = game_.world.Table(CONTINUE_TABLE)["RechargeGuft"];
    FitContinu(state, grades);
    // The client counts grades and packages from 1, while the table and the state count from 0;
    // hence the - 1 at each use below.
    const size_t grade = request.grade_index;
    const size_t day = request.day_index;
    // The order matters: the grade's range is checked before the grade is looked up to find how
    // many packages it has.
    if (ContinuLeft() <= 0 || grade < 1 || grade > grades.Size() || day < 1 ||
        day > grades.At(grade - 1)["condition"].Size()) {
      RefuseWithTip(session, "continuous-recharge claim", "no such package or the event is over",
                    ContinuLeft() <= 0 ? "连续充值活动已结束" : "没有这个奖励");
      return TellContinu(session);
    }
    const Json package = grades.At(grade - 1)["condition"].At(day - 1);
    // A package that needs 3 days is refused at 2 and can be claimed from 3 on, on whatever day of
    // the event that is.
    if (state.continu_claimed[grade - 1][day - 1] > 0 ||
        state.continu_days[grade - 1] < package["needDay"].AsInt()) {
      const bool claimed = state.continu_claimed[grade - 1][day - 1] > 0;
      RefuseWithTip(session, "continuous-recharge claim", claimed ? "claimed" : "not reached",
                    claimed ? "该奖励已领取" : "充值天数未达到，不能领取");
      return TellContinu(session);
    }
    // Marked in the local copy only. The callback below is the one place that writes it, and it
    // throws when the store refuses, so that the failure is reported to GiveClaim.
    state.continu_claimed[grade - 1][day - 1] = 1;
    // These awards are handed over whole, without the choice by profession and sex that the other
    // offers make with FirstAwardsFor.
    GiveClaim(game_, session, *role, package["awards"], "continuous recharge", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    TellContinu(session);
  }

  void TellLevelGifts(Session& session) {
    // Read without Today, as the flags do not depend on the day.
    RechargeState state = states_.Of(session.role_id);
    state.level_gifts.resize(game_.world.Table(LEVEL_GIFT_TABLE)["Awards"].Size(), 0);
    SCFetchLevelGiftSucc message;
    for (const int flag : state.level_gifts) message.award_flag.push_back(static_cast<uint8_t>(flag));
    session.Send(message);
  }

  // The gifts of the levels the role has passed without claiming them (a gain of several levels lands past
  // them, so the popup of their level never opened): each goes into the bag with its flag, and the player is
  // told; one that does not fit stays due until the next level.
  void GivePassedLevelGifts(Role& role) {
    // Giving an award may raise the role's level and so bring control back here through
    // levelled_up. The nested call returns at once, which keeps the rows from being walked twice
    // at the same time.
    if (giving_passed_) return;
    giving_passed_ = true;
    const Json table = game_.world.Table(LEVEL_GIFT_TABLE);
    const Json rows = table["Awards"];
    const int level = static_cast<int>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL));
    for (size_t row = 0; row < rows.Size(); ++row) {
      // Read again for each row: the previous row may have kept a new state, and a gift that
      // failed leaves its flag only in a copy that must be dropped.
      RechargeState state = states_.Of(role.id);
      state.level_gifts.resize(rows.Size(), 0);
      // Only levels strictly below the role's own. With gifts at 10, 20 and 30, a role at 20 is
      // given the one of 10 here; that of 20 is left for OnClaimLevelGift until the role passes
      // it.
      if (rows.At(row)["nLevel"].AsInt() >= level || state.level_gifts[row] != 0) continue;
      state.level_gifts[row] = 1;
      // The flag is kept from within GiveAwards' callback, and a refusing store throws there, so
      // the gift and its flag are not handled as two unrelated steps.
      const bool given = GiveAwards(game_, role, FirstAwardsFor(role, rows.At(row)["award"]),
                                    ItemGetType::OtherGetItem, "passed level gift", [&] {
                                      if (!states_.Keep(role.id, state))
                                        throw std::runtime_error("the store cannot keep the gift");
                                    });
      Session* session = SessionOf(game_, role.id);
      // The gift does not depend on a session; only the notice does.
      if (session == nullptr) continue;
      if (given) {
        session->Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow,
                                      .content = table["MailTitle"].AsString() + "：" + table["MailContent"].AsString()});
        TellLevelGifts(*session);
      } else {
        // The loop goes on after this, so a smaller gift of a later row still gets its try.
        TellRefusal(*session, "背包空间不足，等级礼包将在下次升级时发放");
      }
    }
    giving_passed_ = false;
  }

  // The gift of the role's level, when it has one not yet claimed.
  void OnClaimLevelGift(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    RechargeState state = states_.Of(role->id);
    const Json rows = game_.world.Table(LEVEL_GIFT_TABLE)["Awards"];
    state.level_gifts.resize(rows.Size(), 0);
    const int level = static_cast<int>(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL));
    for (size_t row = 0; row < rows.Size(); ++row) {
      // The level must match exactly here, unlike in GivePassedLevelGifts. A role at 20 claims the
      // gift of 20, and a gift of 10 is skipped even if unclaimed.
      if (rows.At(row)["nLevel"].AsInt() != level || state.level_gifts[row] != 0) continue;
      state.level_gifts[row] = 1;
      GiveClaim(game_, session, *role, FirstAwardsFor(*role, rows.At(row)["award"]), "level gift", [&] {
        if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
      });
      // One request takes one row. Should the table have two rows for a level, the next request
      // finds the second, as the first is then flagged.
      return TellLevelGifts(session);
    }
    RefuseWithTip(session, "level-gift claim", "no unclaimed gift at the role's level",
                  "当前等级没有可领取的礼包");
    TellLevelGifts(session);
  }

  void OnClaimDaily(Session& session, const CSEveryDayChargeDrawAwardReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // Taken through Today, so a claim sent after midnight is judged by the new day's sum, which
    // starts at 0, and not by yesterday's.
    RechargeState state = Today(role->id);
    const Json grades = DailyGrades();
    const size_t index = request.index;
    // The index counts from 1; 0 and anything past the last grade are refused before it is used to
    // look up a row or a mark.
    if (index < 1 || index > grades.Size()) {
      RefuseWithTip(session, "daily-recharge claim", "no such grade", "没有这个档位的奖励");
      return TellDaily(session);
    }
    const Json grade = grades.At(index - 1);
    // Claiming does not spend the recharged sum: with 500 recharged, grades of 100 and 300 can
    // both be claimed, in either order.
    if (state.daily_marks[index - 1] > 0 || state.daily_charged < grade["yb"].AsInt64()) {
      const bool claimed = state.daily_marks[index - 1] > 0;
      RefuseWithTip(session, "daily-recharge claim", claimed ? "claimed" : "not reached",
                    claimed ? "该档位奖励今日已领取" : "今日充值未达到该档位，不能领取");
      return TellDaily(session);
    }
    state.daily_marks[index - 1] = 1;
    const Json awards = FirstAwardsFor(*role, grade["awards"]);
    GiveClaim(game_, session, *role, awards, "daily recharge", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    TellDaily(session);
  }

  void OnClaimFirst(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    RechargeState state = states_.Of(role->id);
    // Covers both refusals, before any payment and after the claim, and the tip tells them apart.
    if (state.first_charge != CAN_CLAIM) {
      RefuseWithTip(session, "first-recharge claim",
                    state.first_charge == CLAIMED ? "claimed" : "not charged",
                    state.first_charge == CLAIMED ? "首充奖励已领取" : "完成首次充值后才能领取");
      return TellFirstCharge(session);
    }
    state.first_charge = CLAIMED;
    const Json awards = FirstAwardsFor(*role, game_.world.Table(FIRST_CHARGE_TABLE)["awards"]);
    GiveClaim(game_, session, *role, awards, "first recharge", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    TellFirstCharge(session);
  }

 private:
  // The rows of a role: a row's job is a base profession (the profession value modulo 10).
  static Json FirstAwardsFor(const Role& role, const Json& awards) {
    const int sex = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_SEX));
    const int base_prof = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10;
    Json kept = Json::Array();
    for (const Json& row : awards.Items()) {
      // A row without a numeric id is dropped.
      if (!row["id"].ToNumber()) continue;
      // A row that names no job fits every profession, and the same goes for the sex below. A role
      // whose profession value is 12 has base 2, so it keeps rows of job 2 and rows without a job.
      if (const auto job = row["job"].ToNumber(); job && static_cast<int>(*job) != base_prof) continue;
      if (const auto row_sex = row["sex"].ToNumber(); row_sex && static_cast<int>(*row_sex) != sex) continue;
      kept.Push(row);
    }
    return kept;
  }

  // Today compares this number for equality with the kept one, so any other day, earlier or later,
  // starts a fresh offer.
  int64_t Day() const { return ServerDayOf(game_.world.Now()); }
  Json DailyGrades() {
    return game_.world.Table(
        DAILY_CHARGE_TABLE)[std::to_string(DAILY_TYPE)]["charge"][std::to_string(DAILY_INDEX)];
  }

  Game& game_;
  KeptStates<RechargeState> states_;
  bool giving_passed_ = false;  // While the passed level gifts are given, which may change attributes.
};

}  // namespace

void AddRechargeHandlers(Game& game) {
  // Each handler below holds a share of the rules, which keeps them alive after this function
  // returns.
  auto rules = std::make_shared<RechargeRules>(game);
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session == nullptr || role == nullptr) return;
        rules->TellFirstCharge(*session);
        rules->TellDaily(*session);
        rules->TellLevelGifts(*session);
        // Sent unasked only while the event runs. A client that asks by CSReqContinuRechargeInfo
        // is answered after its end too, with 0 seconds left.
        if (rules->ContinuLeft() > 0) rules->TellContinu(*session);
      })
      .Detach();
  // A role online across midnight is offered the new day's grades.
  game.day_began
      .Connect([&game, rules](int64_t) {
        // Telling is enough: Today sees that the day has changed and shows zeroed grades, with no
        // need to rewrite the states of all roles at midnight.
        for (Session* session : game.Sessions(Stage::IN_WORLD)) rules->TellDaily(*session);
      })
      .Detach();
  game.levelled_up
      .Connect([&game, rules](uint32_t role_id, int, int) {
        if (Role* role = game.world.FindRole(role_id)) rules->GivePassedLevelGifts(*role);
      })
      .Detach();
  game.payment_credited
      .Connect([rules](uint32_t role_id, int64_t amount) { rules->OnPayment(role_id, amount); })
      .Detach();
  game.On<CSReqContinuRechargeInfo>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSReqContinuRechargeInfo&) { rules->TellContinu(session); });
  game.On<CSReqContinuRechargeDraw>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSReqContinuRechargeDraw& request) {
        rules->OnClaimContinu(session, request);
      });
  game.On<CSLevelGiftAward>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSLevelGiftAward&) {
    rules->OnClaimLevelGift(session);
  });
  game.On<CSEveryDayChargeDrawAwardReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSEveryDayChargeDrawAwardReq& request) {
        rules->OnClaimDaily(session, request);
      });
  game.On<CSGetFirstChargeGiftReq>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSGetFirstChargeGiftReq&) { rules->OnClaimFirst(session); });
}

}  // namespace ostrel::testserver
