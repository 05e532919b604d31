/*
 * Keeps one reward record per role and checks claims against it. A claim copies the record, marks
 * the reward as taken in the copy and passes it to Give, which stores it together with the awards
 * and puts the old record back on failure. Online time enters the record through Fold, so the
 * online list and its claims fold first; the day and the week turn over on the same path. The
 * online, level, guild and fund claims end by sending their state again, refused or not. Gift
 * codes arrive as a scripted NPC talk call, and a tick each server second drives the regular
 * folds.
 */
#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "testserver/Files.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/DayOnlineTime.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"

// The welfare rewards past the sign-in: the online chests and the weekly ingots of online time, the level
// rewards, the two investment funds and the gift codes.
namespace ostrel::testserver {
namespace {

constexpr std::string_view ONLINE_TABLE = "server/config/welfare/OnlineTimeAward.json";
constexpr std::string_view LEVEL_TABLE = "server/config/welfare/LevelGift.json";
constexpr std::string_view GUILD_GIFT_TABLE = "server/config/welfare/enterGuideGift.json";
constexpr std::string_view FUND_TABLE = "server/config/welfare/InvestmentPlanCfg.json";
constexpr int64_t DAY = 86400;
constexpr int64_t WEEK = 7 * DAY;
constexpr int64_t SECONDS_PER_INGOT = 360;   // Online time earns ten ingots an hour, paid the week after.
constexpr int64_t LONGEST_FOLD = 400 * DAY;  // A clock set far ahead counts no more than this at once.
constexpr size_t MAX_CODE = 32;
// The "demandType" of a fund whose rows fall due by days since the purchase; a fund of another
// type goes by the role's circle or level.
constexpr int DRAW_BY_DAY = 1;

int64_t WeekStart(int64_t unix_time) {
  const ServerClockTime clock = ReadServerClock(unix_time);
  // The bracket gives the days back to Monday: weekday 1 gives 0, weekday 3 gives 2 and weekday 0,
  // the Sunday, gives 6.
  return clock.midnight - ((clock.weekday + 6) % 7) * DAY;  // Weeks start on Monday.
}

bool Contains(const std::vector<int64_t>& list, int64_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

struct Fund {
  int64_t bought_day = 0;  // The midnight of the purchase; 0 while not bought.
  // The "index" values of the rows claimed, which need not be the rows' positions in the table.
  std::vector<int64_t> taken;

  Json ToJson() const { return Json::Object({{"bought_day", bought_day}, {"taken", ListOf(taken)}}); }
  static Fund FromJson(const Json& record) {
    return {record["bought_day"].AsInt64(), NumbersOf(record["taken"])};
  }
};

// Each role's welfare rewards, as the store keeps them.
struct RewardState {
  std::vector<int64_t> level_taken;  // Rows of the level table, from 1.
  int64_t online_day = 0;            // The midnight of the day the online seconds count.
  int64_t online_seconds = 0;
  std::vector<int64_t> chests_taken;  // Rows of the online table, from 1; of that day.
  // The Monday midnight of the week that week_seconds counts. It is 0 in a new record, which is
  // not the week before the present one, so the first Roll leaves nothing to claim.
  int64_t week_start = 0;
  int64_t week_seconds = 0;
  // Seconds of the single week before week_start. Ingots not claimed during the week that follows
  // are gone at the next turn.
  int64_t last_week_seconds = 0;
  bool last_week_taken = false;
  std::map<int, Fund> funds;  // By fund type.
  std::vector<std::string> codes;
  bool guild_gift_taken = false;

  Json ToJson() const {
    Json funds_json = Json::Object();
    for (const auto& [type, fund] : funds) funds_json.Set(std::to_string(type), fund.ToJson());
    Json codes_json = Json::Array();
    for (const std::string& code : codes) codes_json.Push(code);
    return Json::Object({{"level_taken", ListOf(level_taken)},
                         {"online_day", online_day},
                         {"online_seconds", online_seconds},
                         {"chests_taken", ListOf(chests_taken)},
                         {"week_start", week_start},
                         {"week_seconds", week_seconds},
                         {"last_week_seconds", last_week_seconds},
                         {"last_week_taken", last_week_taken},
                         {"funds", funds_json},
                         {"codes", codes_json},
                         {"guild_gift_taken", guild_gift_taken}});
  }
  static RewardState FromJson(const Json& record) {
    RewardState state{.level_taken = NumbersOf(record["level_taken"]),
                      .online_day = record["online_day"].AsInt64(),
                      .online_seconds = record["online_seconds"].AsInt64(),
                      .chests_taken = NumbersOf(record["chests_taken"]),
                      .week_start = record["week_start"].AsInt64(),
                      .week_seconds = record["week_seconds"].AsInt64(),
                      .last_week_seconds = record["last_week_seconds"].AsInt64(),
                      .last_week_taken = record["last_week_taken"].AsBool(),
                      .guild_gift_taken = record["guild_gift_taken"].AsBool()};
    for (const auto& [type, fund] : record["funds"].Members()) {
      // A key that is no number makes std::stoi throw; catching it for each fund by itself keeps
      // the rest of the role's record.
      try {
        state.funds[std::stoi(type)] = Fund::FromJson(fund);
      } catch (const std::exception&) {
        Log("welfare rewards: a fund of no type is left out:", type);
      }
    }
    for (const Json& code : record["codes"].Items()) state.codes.push_back(code.AsString());
    return state;
  }

  // A new day starts with no chest taken, a new week with its seconds at 0 and the last one's to claim.
  void Roll(int64_t now) {
    const int64_t day = ReadServerClock(now).midnight;
    if (online_day != day) {
      online_day = day;
      online_seconds = 0;
      chests_taken.clear();
    }
    const int64_t week = WeekStart(now);
    if (week_start != week) {
      // Must run before week_start and week_seconds are overwritten. With 7200 seconds counted in
      // the week of Monday the 1st, a Roll on the 8th leaves 7200 to claim, 20 ingots; if the next
      // Roll comes only on the 15th, the week just before had no time online and the result is 0.
      last_week_seconds = week_start == week - WEEK ? week_seconds : 0;
      last_week_taken = false;
      week_start = week;
      week_seconds = 0;
    }
  }

  // Online from `from` to `to`, counted on the days and weeks it fell in.
  void AddOnline(int64_t from, int64_t to) {
    // The limit also bounds the loop below, which makes one pass for each day touched.
    from = std::max(from, to - LONGEST_FOLD);
    while (from < to) {
      Roll(from);
      // No pass goes beyond a midnight, so its seconds belong to one day and one week. From 23:50
      // to 00:10 the first pass adds 600 seconds to the old day; the second rolls to the new day,
      // which clears the count, and adds 600 there.
      const int64_t end = std::min(to, ReadServerClock(from).midnight + DAY);
      online_seconds += end - from;
      week_seconds += end - from;
      from = end;
    }
    // Turns the day over when `to` is itself a midnight, where the loop has stopped without
    // rolling, and when there was no time to count at all.
    Roll(to);
  }
};

class WelfareRewards {
 public:
  explicit WelfareRewards(Game& game) : game_(game), states_(game.world, "role_welfare_rewards") {}

  void Entered(uint32_t role_id) {
    // Counting starts at this moment, so the time away is not paid. The Fold after it adds no
    // seconds and serves to roll the record to the present day and week.
    since_[role_id] = game_.world.Now();
    Fold(role_id);
  }
  void Left(uint32_t role_id) {
    // Has to come before the erase: Fold does nothing for a role that has no entry in since_.
    Fold(role_id);
    since_.erase(role_id);
  }
  // The online time of each role in the world is folded into the store once a minute of its visit, so that
  // a server killed loses at most that minute. What is due changes only with the world's second, at which
  // it is looked at.
  void FoldDue() {
    const int64_t now = game_.world.Now();
    for (const auto& [role_id, since] : since_) {
      // Each fold moves the role's entry in since_ to now, one caused by a request too, so the
      // minute runs from the last fold and differs from role to role.
      if (now - since >= DayOnlineTime::FOLD_SECONDS) due_.push_back(role_id);
    }
    for (const uint32_t role_id : due_) Fold(role_id);
    due_.clear();
  }

  // ---- Online rewards ----
  void SendOnline(Session& session) {
    // Brings the seconds up to now and rolls the day, so that the chests shown as taken are
    // today's.
    Fold(session.role_id);
    const RewardState& state = states_.Of(session.role_id);
    // Only whole ingots are shown: 3599 seconds give 9, and the tenth appears at 3600.
    SCOnlineRewardInfo info{
        .online_time = static_cast<uint32_t>(state.online_seconds),
        .last_week_by = static_cast<uint32_t>(state.last_week_seconds / SECONDS_PER_INGOT),
        .this_week_by = static_cast<uint32_t>(state.week_seconds / SECONDS_PER_INGOT),
        .get_flag = static_cast<uint8_t>(CanTakeLastWeek(state) ? 1 : 0)};
    const Json chests = Table(ONLINE_TABLE);
    for (size_t row = 0; row < chests.Size(); ++row) {
      // A chest at 1800 seconds with 600 online has 1200 to wait; one already reached gives 0
      // instead of a negative number. The message field has 16 bits, so a longer wait is sent as
      // 32767.
      const int64_t wait = std::max<int64_t>(0, chests.At(row)["interval"].AsInt64() - state.online_seconds);
      info.item_list.push_back(
          {.is_taken =
               static_cast<int8_t>(Contains(state.chests_taken, static_cast<int64_t>(row) + 1) ? 1 : 0),
           .wait_time = static_cast<int16_t>(std::min<int64_t>(wait, std::numeric_limits<int16_t>::max()))});
    }
    session.Send(info);
  }

  void ClaimOnline(Session& session, const CSStartOnlineReward& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // The seconds since the last count may be what a chest still lacks, and a claim just after
    // midnight must be checked against the new day. The claims below copy the record, so this has
    // to come first.
    Fold(role->id);
    if (request.op_type == 0) {
      TakeChest(session, *role, request.index);
    } else if (request.op_type == 1) {
      TakeLastWeek(session, *role);
    } else {
      Refuse(session, *role, "no such claim", TIP_NOT_POSSIBLE);
    }
    SendOnline(session);
  }

  // ---- Level rewards ----
  void SendLevelFlags(Session& session) {
    const RewardState& state = states_.Of(session.role_id);
    SCLevelGiftFlag flags;
    // The list is cut at 255 rows. Its first flag stands for row 1 and says only that the reward
    // is taken, not whether the level is reached.
    const size_t rows = std::min<size_t>(Table(LEVEL_TABLE).Size(), UINT8_MAX);
    for (size_t row = 1; row <= rows; ++row)
      flags.FetchFlagList.push_back(Contains(state.level_taken, static_cast<int64_t>(row)) ? 1 : 0);
    session.Send(flags);
  }

  void ClaimLevel(Session& session, const CSGetLevelGift& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json row = Table(LEVEL_TABLE).At(static_cast<size_t>(request.index) - 1);
    RewardState state = states_.Of(role->id);
    // The index counts from 1. A row beyond the table's end reads as null, which is refused here
    // before the row's fields are used.
    if (request.index < 1 || row.IsNull()) {
      Refuse(session, *role, "no such level reward", "没有这个等级奖励");
    } else if (Contains(state.level_taken, request.index)) {
      Refuse(session, *role, "the level reward is taken", "该等级奖励已领取");
    } else if (role->attr.Get(OBJ_ATTR::CREATURE_LEVEL) < row["needLevel"].AsInt()) {
      Refuse(session, *role, "the level is not reached", "等级不足，不能领取");
    } else {
      // Marks the copy only. If Give fails, the flags sent below still show the reward as open and
      // it can be claimed again.
      state.level_taken.push_back(request.index);
      Give(session, *role, row["awards"], state, "level reward");
    }
    SendLevelFlags(session);
  }

  // ---- The guild-entry gift: once, for a role in a guild ----
  void SendGuildGiftFlag(Session& session) {
    session.Send(SCEnterGuildGift{
        .isReceiveGift = states_.Of(session.role_id).guild_gift_taken ? uint8_t{1} : uint8_t{0}});
  }

  void ClaimGuildGift(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    RewardState state = states_.Of(role->id);
    if (state.guild_gift_taken) {
      Refuse(session, *role, "the guild-entry gift is taken", "行会礼包已领取");
    } else if (role->attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID) == 0) {
      Refuse(session, *role, "the role is in no guild", "加入行会后才能领取");
    } else {
      state.guild_gift_taken = true;
      // The table as a whole is the list of awards. The guild is looked at only now, and the mark
      // stays when the role changes guilds, so the gift comes once per role.
      Give(session, *role, Table(GUILD_GIFT_TABLE), state, "guild-entry gift");
    }
    SendGuildGiftFlag(session);
  }

  // ---- Investment funds ----
  void SendFund(Session& session, InvestmentType type) {
    const Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json fund = FundRow(type);
    const RewardState& state = states_.Of(role->id);
    // A role that never bought this fund has no entry; the empty Fund then stands for it and shows
    // as not bought.
    const auto found = state.funds.find(static_cast<int>(type));
    const Fund bought = found != state.funds.end() ? found->second : Fund{};
    SCGetInvestment answer{.type = type, .Flat = static_cast<uint8_t>(bought.bought_day != 0 ? 1 : 0)};
    answer.BuyDays = static_cast<uint16_t>(std::clamp<int64_t>(BoughtDays(bought), 0, UINT16_MAX));
    const Json rows = fund["giveback"];
    // The list is sized by the highest index and not by the number of rows, as the indexes may
    // have gaps: rows 1, 2 and 5 give five flags, of which the third and fourth stay 0.
    int64_t last_index = 0;
    for (const Json& row : rows.Items()) last_index = std::max(last_index, row["index"].AsInt64());
    answer.jijinFlagList.assign(static_cast<size_t>(std::clamp<int64_t>(last_index, 0, UINT8_MAX)), 0);
    for (const Json& row : rows.Items()) {
      const int64_t index = row["index"].AsInt64();
      if (index < 1 || index > static_cast<int64_t>(answer.jijinFlagList.size())) continue;
      answer.jijinFlagList[static_cast<size_t>(index) - 1] =
          static_cast<uint8_t>(RowStatus(*role, fund, row, bought));
    }
    session.Send(answer);
  }

  void BuyFund(Session& session, InvestmentType type) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json fund = FundRow(type);
    RewardState state = states_.Of(role->id);
    // A type without a row in the table has no numeric price either, so both cases end in the same
    // refusal.
    const std::optional<int64_t> price = fund["price"].IsNumber() ? UnitOf(fund["price"]) : std::nullopt;
    if (!price) {
      // The lookup may add an empty fund, but to the copy, which is stored only when the purchase
      // goes through.
      Refuse(session, *role, "no such fund", "没有这个基金");
    } else if (state.funds[static_cast<int>(type)].bought_day != 0) {
      // There is no last branch for a failed payment, since PaymentOrRefuse has then told the
      // player itself.
      Refuse(session, *role, "the fund is bought", "该基金已购买");
    } else if (const std::optional<std::vector<AttrChange>> paid = PaymentOrRefuse(
                   session, *role, Price{.money = INGOTS, .amount = *price}, "a fund purchase")) {
      // The midnight is kept instead of the moment, so that the days of the fund change with the
      // calendar: bought at 23:00, it is on its second day an hour later.
      state.funds[static_cast<int>(type)].bought_day = ReadServerClock(game_.world.Now()).midnight;
      // A purchase has no awards; Give is used so that the ingots are taken and the fund is
      // recorded together or not at all.
      Give(session, *role, Json::Array(), state, "fund purchase", *paid);
    }
    SendFund(session, type);
  }

  void ClaimFund(Session& session, const CSGetJijinDataReward& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json fund = FundRow(request.buyType);
    RewardState state = states_.Of(role->id);
    // A reference into the copy, so that the mark made below is part of the state given to Give.
    // An entry added here for a fund not bought is never stored, as its rows have status 0.
    Fund& bought = state.funds[static_cast<int>(request.buyType)];
    Json row;
    // Rows are found by their "index" and not by position; of two rows with the same index the
    // later one counts.
    for (const Json& entry : fund["giveback"].Items()) {
      if (entry["index"].AsInt64() == request.index) row = entry;
    }
    const int status = row.IsNull() ? 0 : RowStatus(*role, fund, row, bought);
    if (row.IsNull()) {
      Refuse(session, *role, "no such fund row", "没有这项基金返还");
    } else if (status == 2) {
      Refuse(session, *role, "the fund row is taken", "该返还已领取");
    } else if (status != 1) {
      Refuse(session, *role, "the fund row is not due", "尚未达到领取条件");
    } else {
      bought.taken.push_back(request.index);
      Give(session, *role, row["awards"], state, "fund return");
    }
    SendFund(session, request.buyType);
  }

  // ---- Gift codes ----
  // `tail` is the call's third field, "1" from the gift code page; anything else is not a redemption.
  void CheckCode(Session& session, std::string_view code, std::string_view tail) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const bool well_formed =
        code.size() <= MAX_CODE && std::all_of(code.begin(), code.end(), [](char c) {
          // The cast is needed because std::isalnum is undefined for negative values, which a
          // plain char can hold for bytes outside ASCII.
          return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
        });
    // A malformed or empty code and a call with another tail all become null here and get the same
    // answer as an unknown code.
    const Json entry = well_formed && !code.empty() && tail == "1" ? codes_["codes"][code] : Json{};
    RewardState state = states_.Of(role->id);
    if (entry.IsNull()) {
      // Used codes are listed in the role's own record, so one code can be redeemed by many roles,
      // once by each.
      Refuse(session, *role, "no such gift code", "礼包码无效，请检查后重新输入");
    } else if (std::find(state.codes.begin(), state.codes.end(), code) != state.codes.end()) {
      Refuse(session, *role, "the gift code is used", "该礼包码已使用");
    } else {
      state.codes.emplace_back(code);
      // TellRefusal carries the success text as well; when Give fails it has already told the
      // player.
      if (Give(session, *role, entry["awards"], state, "gift code")) TellRefusal(session, "礼包领取成功");
    }
  }

 private:
  const Json& Table(std::string_view path) { return game_.world.Table(std::string(path)); }
  // The table's keys are the fund types written as decimal numbers.
  Json FundRow(InvestmentType type) { return Table(FUND_TABLE)[std::to_string(static_cast<int>(type))]; }

  // Counts the time online since the last count and keeps it.
  void Fold(uint32_t role_id) {
    const auto since = since_.find(role_id);
    if (since == since_.end()) return;
    const int64_t now = game_.world.Now();
    RewardState state = states_.Of(role_id);
    // A clock set back counts nothing for the time between.
    state.AddOnline(std::min(since->second, now), now);
    since->second = now;
    if (!states_.Keep(role_id, state))
      Log("welfare rewards: the online time of role", role_id, "was not kept");
  }

  static bool CanTakeLastWeek(const RewardState& state) {
    // Less than one whole ingot is not claimable: 359 seconds give nothing, 360 give one ingot.
    return !state.last_week_taken && state.last_week_seconds >= SECONDS_PER_INGOT;
  }

  void TakeChest(Session& session, Role& role, int index) {
    const Json row = Table(ONLINE_TABLE).At(static_cast<size_t>(index) - 1);
    RewardState state = states_.Of(role.id);
    if (index < 1 || row.IsNull()) return Refuse(session, role, "no such chest", "没有这个宝箱");
    if (Contains(state.chests_taken, index))
      return Refuse(session, role, "the chest is taken", "该宝箱已领取");
    // The interval is compared with all of today's seconds, which taking a chest does not use up,
    // so several chests can be open at once.
    if (state.online_seconds < row["interval"].AsInt64())
      return Refuse(session, role, "too little time online", "在线时间不足，不能领取");
    state.chests_taken.push_back(index);
    Give(session, role, row["awards"], state, "online chest");
  }

  void TakeLastWeek(Session& session, Role& role) {
    RewardState state = states_.Of(role.id);
    if (!CanTakeLastWeek(state))
      return Refuse(session, role, "no ingots of last week", "没有可领取的上周元宝");
    // The division is done in whole numbers before the conversion: 3700 seconds pay 10 ingots and
    // the other 100 are dropped.
    const double ingots = static_cast<double>(state.last_week_seconds / SECONDS_PER_INGOT);
    state.last_week_taken = true;
    // The ingots are an attribute and not an item, so they go in through the list otherwise used
    // for payments. An attribute change holds the new total, hence the sum.
    Give(session, role, Json::Array(), state, "last week's online ingots",
         {{OBJ_ATTR::ACTOR_GOLD, role.attr.Get(OBJ_ATTR::ACTOR_GOLD) + ingots}});
  }

  int64_t BoughtDays(const Fund& fund) const {
    if (fund.bought_day == 0) return 0;
    // The day of purchase is day 1 and the next midnight begins day 2; 0 is left for a fund not
    // bought.
    return (ReadServerClock(game_.world.Now()).midnight - fund.bought_day) / DAY + 1;
  }

  // 0 not due, 1 claimable, 2 claimed; nothing is due before the fund is bought, the first row on buying.
  int RowStatus(const Role& role, const Json& fund, const Json& row, const Fund& bought) const {
    const int64_t index = row["index"].AsInt64();
    // Comes first, so that a claimed row stays claimed whatever the later conditions say.
    if (Contains(bought.taken, index)) return 2;
    if (bought.bought_day == 0) return 0;
    // For a fund by days this is one number; for the others it is a pair, the circle first and the
    // level second.
    const Json limit = row["InvestmentLimit"];
    bool due = index == 1;
    if (fund["demandType"].AsInt() == DRAW_BY_DAY) {
      // With a limit of 3, a fund bought on the 1st has this row due from the 3rd on.
      due = due || BoughtDays(bought) >= limit.AsInt64();
    } else if (const int64_t circle = limit.At(0).AsInt64(); circle > 0) {
      due = due || role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE) >= static_cast<double>(circle);
    } else {
      due = due || role.attr.Get(OBJ_ATTR::CREATURE_LEVEL) >= static_cast<double>(limit.At(1).AsInt64());
    }
    return due ? 1 : 0;
  }

  // The awards and the new state in one transaction: both or neither.
  bool Give(Session& session, Role& role, const Json& awards, const RewardState& state, std::string_view what,
            const std::vector<AttrChange>& paid = {}) {
    // Taken before the transaction, because Keep replaces the whole record. For the same reason no
    // Fold may run between a caller's copy and this call: the seconds it added would be
    // overwritten.
    const RewardState before = states_.Of(role.id);
    const bool given = GiveAwards(
        game_, role, awards, ItemGetType::AwardItem, what,
        [&] {
          // Throwing is what makes the transaction fail, so that no award is given whose mark was
          // not stored.
          if (!states_.Keep(role.id, state))
            throw std::runtime_error("the store cannot keep the welfare rewards");
        },
        paid);
    if (!given) {
      // The transaction is undone; so is the state it took.
      if (!states_.Keep(role.id, before)) Log("welfare rewards: the state of role", role.id, "is unsure");
      TellRefusal(session, "背包空间不足或领取失败，请稍后再试");
    }
    return given;
  }

  static void Refuse(Session& session, const Role& role, std::string_view why, std::string tip) {
    // The log gets the reason and the player gets the tip; the two texts are kept apart on purpose
    // of their readers.
    Log("welfare reward of", role.name, "refused:", why);
    TellRefusal(session, std::move(tip));
  }

  Game& game_;
  KeptStates<RewardState> states_;
  std::map<uint32_t, int64_t> since_;  // By role in the world: the moment its online time was last counted.
  std::vector<uint32_t> due_;          // The roles FoldDue folds this turn; kept for its room.
  // Read once, when the handlers are added, so a changed file takes effect at the next start.
  // Without a readable file the list is empty and each code is refused as unknown.
  Json codes_ =
      ReadJsonFile(PackagedPath("fixtures/gift_codes.json", "src/testserver/fixtures/gift_codes.json"))
          .value_or(Json::Object());
};

// The script functions that a gift code's NPC-talk call may name.
using ScriptCall = void (*)(WelfareRewards&, Session&, std::string_view argument, std::string_view tail);
const std::map<std::string_view, ScriptCall>& ScriptCalls() {
  // Names not listed here are left to the talk handler served before; a new script function needs
  // an entry with this signature.
  static const std::map<std::string_view, ScriptCall> CALLS = {
      {"checkNewPlayerNumber", [](WelfareRewards& rewards, Session& session, std::string_view code,
                                  std::string_view tail) { rewards.CheckCode(session, code, tail); }},
  };
  return CALLS;
}

// Up to three comma-separated fields; the last keeps any further commas.
std::vector<std::string_view> SplitCall(std::string_view call) {
  // "checkNewPlayerNumber,AB12,1" gives three fields and "a,b,c,d" gives "a", "b" and "c,d". An
  // empty call still gives one empty field, so the list is never empty. The fields are views into
  // the caller's text and must not outlive it.
  std::vector<std::string_view> fields;
  while (fields.size() < 2) {
    const size_t comma = call.find(',');
    if (comma == std::string_view::npos) break;
    fields.push_back(call.substr(0, comma));
    call.remove_prefix(comma + 1);
  }
  fields.push_back(call);
  return fields;
}

}  // namespace

void AddWelfareRewardHandlers(Game& game) {
  auto rewards = std::make_shared<WelfareRewards>(game);
  // One request is answered with three messages, which together fill the welfare page's online,
  // level and guild parts.
  game.On<CSGetOnlineReward>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSGetOnlineReward&) {
    rewards->SendOnline(session);
    rewards->SendLevelFlags(session);
    rewards->SendGuildGiftFlag(session);
  });
  game.On<CSEnterGuildGift>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSEnterGuildGift&) {
    rewards->ClaimGuildGift(session);
  });
  game.On<CSOnlineRewardInfo>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSOnlineRewardInfo&) {
    rewards->SendOnline(session);
  });
  game.On<CSStartOnlineReward>(Stage::IN_WORLD,
                               [rewards](Game&, Session& session, const CSStartOnlineReward& request) {
                                 rewards->ClaimOnline(session, request);
                               });
  game.On<CSGetLevelGift>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSGetLevelGift& request) {
    rewards->ClaimLevel(session, request);
  });
  game.On<CSGetJijinData>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSGetJijinData& request) {
    rewards->SendFund(session, request.buyType);
  });
  game.On<CSBuyJijinType>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSBuyJijinType& request) {
    rewards->BuyFund(session, request.buyType);
  });
  game.On<CSGetJijinDataReward>(Stage::IN_WORLD,
                                [rewards](Game&, Session& session, const CSGetJijinDataReward& request) {
                                  rewards->ClaimFund(session, request);
                                });
  game.Chain<CSNpcTalkReq>(Stage::IN_WORLD, [rewards](Game&, Session& session, const CSNpcTalkReq& request,
                                                      const Game::Earlier<CSNpcTalkReq>& talk) {
    const std::vector<std::string_view> fields = SplitCall(request.func_name);
    const auto call = ScriptCalls().find(fields.front());
    // Taken over only when the call names no object, has exactly three fields and a listed
    // function. Any other talk passes to the earlier handler, if there is one, so ordinary NPC
    // talk keeps working.
    if (request.obj_id == 0 && fields.size() == 3 && call != ScriptCalls().end())
      return call->second(*rewards, session, fields[1], fields[2]);
    if (talk) talk(session, request);
  });
  // Both funds' states go out at the entry: the client asks for the ingot fund's only.
  game.role_entered
      .Connect([rewards](Session* session, Role* role) {
        if (session == nullptr || role == nullptr) return;
        // From here on the role has an entry in since_, without which neither FoldDue nor
        // SendOnline would count its time.
        rewards->Entered(role->id);
        rewards->SendFund(*session, InvestmentType::YbInvestment);
        rewards->SendFund(*session, InvestmentType::AdvanceInvestment);
      })
      .Detach();
  // The day's chests open anew for a role online across midnight.
  game.day_began
      .Connect([&game, rewards](int64_t) {
        // SendOnline folds first, and that fold splits the time at midnight and clears the chests
        // before the list is sent.
        for (Session* session : game.Sessions(Stage::IN_WORLD)) rewards->SendOnline(*session);
      })
      .Detach();
  game.leaving
      .Connect([rewards](const Session* session) {
        // A session that leaves without a role has nothing to count; for the others this is the
        // last fold, which saves the time since the previous one.
        if (session != nullptr && session->role_id != 0) rewards->Left(session->role_id);
      })
      .Detach();
  EachServerSecond(game, [rewards] { rewards->FoldDue(); });
}

}  // namespace ostrel::testserver
