/*
 * Runs the entrust quest, a repeatable quest with a limited number of runs per server day. A run
 * is offered, may have its stars raised for a price, is accepted, is finished by play or at once
 * for ingots, and is claimed at a single, double or triple rate; the claim then offers the next
 * run. The role's EntrustDay holds the runs, stars, target and draw count, and is read through
 * Entrust so that a new day is noticed. Refreshes and claims build a changed copy, store it, and
 * only then put it in memory.
 */
#include "testserver/game/handlers/QuestRules.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SeededDraws.h"

namespace ostrel::testserver::quests {
namespace {

// The cost of a star refresh (an award entry of money), the chance in percent that it adds a star, and the
// ingots of finishing a run at once.
struct EntrustCosts {
  Price star{.money = BOUND_COINS};
  int star_chance = 100;
  Price finish{.money = INGOTS};
};
// A missing cost type means bound coins, and a type other than bound money means ingots. Negative
// amounts become 0, which is free, and the chance is held within 0 to 100 so that neither draw
// weight made from it can be negative.
EntrustCosts ReadEntrustCosts(const Json& table) {
  const bool star_in_coins =
      table["starCost"]["type"].AsInt(tagAwardType::qatBindMoney) == tagAwardType::qatBindMoney;
  return {.star = {.money = star_in_coins ? BOUND_COINS : INGOTS,
                   .amount = std::max<int64_t>(0, table["starCost"]["count"].AsInt64())},
          .star_chance = std::clamp(table["starChance"].AsInt(100), 0, 100),
          .finish = {.money = INGOTS, .amount = std::max<int64_t>(0, table["finishCost"].AsInt64())}};
}

// The ingots of a claim at `rate` for a role of `level`: the double and the triple cost of the first Levels
// row that holds the level; 0 for a single claim or a level in no row.
int64_t ClaimCost(const Json& table, int level, int rate) {
  // Both ends of a row count as inside it: with rows 1 to 49 and 50 to 80, level 50 pays by the
  // second.
  if (rate < 2) return 0;
  for (const Json& row : table["Levels"].Items()) {
    if (row["min"].AsInt() <= level && level <= row["max"].AsInt())
      return std::max<int64_t>(0, row[rate == 2 ? "doubleAward" : "thriceAward"].AsInt64());
  }
  return 0;
}

}  // namespace

// The operation numbers of the request are not those of the answer: accepting (1) is answered with
// 3, finishing at once (3) with 5, and claiming (2) with 2.
void QuestRules::EntrustOp(Session& session, const CSBookTaskOp& request) {
  if (request.task_id != ENTRUST_TASK_ID) return RefuseEntrust(session, "no such quest", "没有这个委托任务");
  if (request.op_type == 1) return EntrustAccept(session);
  if (request.op_type == 3) return EntrustFinishNow(session);
  if (request.op_type == 2) return EntrustClaim(session, request.reward_rate);
  RefuseEntrust(session, fmt::format("no operation {}", request.op_type), TIP_NOT_POSSIBLE);
}

// Stars can be raised only while the run is offered; once it is accepted they stay as they are
// until the claim. The price is paid for the try, whether or not a star is gained.
void QuestRules::EntrustStars(Session& session, const CSBookTaskRefreshStar& request) {
  Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return;
  EntrustDay& entrust = Entrust(session.role_id);
  if (request.task_id != ENTRUST_TASK_ID || !IsOffered(session.role_id))
    return RefuseEntrust(session, "no run to refresh", "当前无法刷新星级");
  if (entrust.stars >= ENTRUST_MAX_STARS) return RefuseEntrust(session, "all stars", "已达到最高星级");
  const EntrustCosts costs = ReadEntrustCosts(game_.world.Table(ENTRUST_TABLE));
  const std::optional<std::vector<AttrChange>> paid =
      PaymentOrRefuse(session, *role, costs.star, "a star refresh");
  if (!paid) return;
  // The draw and the star go into a copy, so that a failed transaction leaves the role's stars and
  // draw count in memory as they were.
  EntrustDay refreshed = entrust;
  // The draw answers with the position of the chosen weight, counted from 1. A chance of 30 gives
  // the weights 70 and 30, and a 2 is the star.
  const std::vector<int64_t> weights{100 - costs.star_chance, costs.star_chance};
  const bool gains = NextDraw(session.role_id, refreshed.draws, scripted_stars_[session.role_id], weights,
                              "star refresh") == 2;
  if (gains) ++refreshed.stars;
  // The new stars and the payment stand or fall together: a throw from either step makes the
  // transaction fail. A free refresh writes no balances.
  const bool kept = game_.world.Store().Transact("a star refresh", [&](SQLite::Database&) {
    KeepEntrust(session.role_id, refreshed);
    if (costs.star.amount > 0 && !game_.SetAttrs(*role, *paid))
      throw std::runtime_error("the cost is not taken");
  });
  if (!kept) return RefuseEntrust(session, "the store did not take it", TIP_TRY_AGAIN);
  entrust = refreshed;
  if (!gains) TellRefusal(session, "刷新失败，星级未提升");
  // The result of a refresh changes no record of the client; the info that follows brings the stars.
  SendEntrustResult(session, 0);
  session.Send(EntrustInfo(session.role_id, 1));
}

void QuestRules::EntrustQuickFinish(Session& session, const CSTaskQuickFinish& request) {
  if (request.task_id != ENTRUST_TASK_ID) return RefuseEntrust(session, "no such quest", "没有这个委托任务");
  EntrustFinishNow(session);
}

// The window has something to show only while a run is offered or accepted; after the day's last
// claim neither holds.
void QuestRules::OpenEntrust(Session& session) {
  if (!IsOffered(session.role_id) && Find(Of(session.role_id).accepted, ENTRUST_TASK_ID) == nullptr)
    return RefuseEntrust(session, "not held", "今日委托次数已用完");
  session.Send(EntrustInfo(session.role_id, 0));
}

// Every read of the runs should come through here, as the record may still be yesterday's. A new
// day clears only the runs: the stars and the target stay, so a run held over midnight keeps its
// reward. The reset is in memory and reaches the store with the next KeepEntrust.
EntrustDay& QuestRules::Entrust(uint32_t role_id) {
  EntrustDay& entrust = Of(role_id).entrust;
  const int64_t today = ServerToday(game_.world);
  if (entrust.day != today) {
    entrust.day = today;
    entrust.runs = 0;
  }
  return entrust;
}

// Throws instead of returning false, so that a transaction calling it fails as a whole.
void QuestRules::KeepEntrust(uint32_t role_id, const EntrustDay& entrust) {
  const Json record = Json::Object({{"day", entrust.day},
                                    {"runs", entrust.runs},
                                    {"stars", entrust.stars},
                                    {"target", entrust.target},
                                    {"draws", entrust.draws}});
  if (!entrusts_.Write(role_id, record)) throw std::runtime_error("the entrust quest is not kept");
}

// Brings stored values into the ranges the rest of the code counts on. A record without stars gets
// the first stars, which keeps the `stars - 1` lookup in EntrustAwards from going below 0.
EntrustDay QuestRules::ReadEntrust(const Json& record) {
  return {.day = KeptServerDay(record["day"].AsInt64()),
          .runs = std::clamp(record["runs"].AsInt(), 0, int{ENTRUST_RUNS}),
          .stars = std::clamp(record["stars"].AsInt(ENTRUST_FIRST_STARS), int{ENTRUST_FIRST_STARS},
                              int{ENTRUST_MAX_STARS}),
          .target = std::max(0, record["target"].AsInt()),
          .draws = std::max<int64_t>(0, record["draws"].AsInt64())};
}

SCBookTaskInfo QuestRules::EntrustInfo(uint32_t role_id, uint8_t op_type) {
  const EntrustDay& entrust = Entrust(role_id);
  return {.task_id = ENTRUST_TASK_ID,
          .op_type = op_type,
          .random_target_id = static_cast<uint8_t>(entrust.target),
          .repeat_times = static_cast<uint8_t>(entrust.runs),
          .total_times = ENTRUST_RUNS,
          .level = static_cast<uint8_t>(entrust.stars)};
}

void QuestRules::SendEntrustResult(Session& session, uint8_t op_type) {
  const EntrustDay& entrust = Entrust(session.role_id);
  session.Send(SCBookTaskOpRes{.op_type = op_type,
                               .task_id = ENTRUST_TASK_ID,
                               .level = static_cast<uint8_t>(entrust.stars),
                               .repeat_times = static_cast<uint8_t>(entrust.runs)});
}

void QuestRules::RefuseEntrust(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "entrust request", why, std::move(tip));
}

// Counts the run in hand as well as the claimed ones, up to the day's limit: two claimed and one
// accepted show 3. `is_taking` counts a run that is not yet in the accepted list.
void QuestRules::SendEntrustCount(Session& session, bool is_taking) {
  const bool taken = is_taking || Find(Of(session.role_id, false).accepted, ENTRUST_TASK_ID) != nullptr;
  const int runs = Entrust(session.role_id).runs + (taken ? 1 : 0);
  session.Send(SCTaskDoConut{.task_id = ENTRUST_TASK_ID,
                             .now_count = static_cast<uint8_t>(std::min<int>(runs, ENTRUST_RUNS)),
                             .max_count = ENTRUST_RUNS});
}

// Does nothing when the day's runs are used up or a run is already offered or accepted, so it can
// be called again without offering twice. Without a session the offer is still stored, just not
// told.
void QuestRules::OfferEntrust(Session* session, uint32_t role_id) {
  RoleQuests& state = Of(role_id);
  const auto quest = quests_.find(ENTRUST_TASK_ID);
  if (quest == quests_.end() || Entrust(role_id).runs >= ENTRUST_RUNS || IsOffered(role_id) ||
      Find(state.accepted, ENTRUST_TASK_ID) != nullptr)
    return;
  // Stored before the list in memory changes, so an offer the store refuses is never shown.
  if (!Save(role_id, {Stored(quest->second.info, QuestHold::Offered)})) return;
  Changing(role_id);
  state.acceptable.push_back(quest->second.info);
  if (session != nullptr) session->Send(SCAddAcceptTaskList{.accept_list = {quest->second.info}});
}

void QuestRules::EntrustAccept(Session& session) {
  if (!IsOffered(session.role_id)) return RefuseEntrust(session, "not offered", "无法接取该任务");
  Accept(session, ENTRUST_TASK_ID);
  SendEntrustResult(session, 3);
  session.Send(EntrustInfo(session.role_id, 1));
}

// Serves an offered run as well as an accepted one that is not done. It only completes the
// targets; the reward still has to be claimed.
void QuestRules::EntrustFinishNow(Session& session) {
  Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const TaskInfo* taken = Find(Of(session.role_id).accepted, ENTRUST_TASK_ID);
  if (!IsOffered(session.role_id) && (taken == nullptr || IsDone(*taken)))
    return RefuseEntrust(session, "no run to finish", "当前无法立即完成");
  const Price cost = ReadEntrustCosts(game_.world.Table(ENTRUST_TABLE)).finish;
  const std::optional<std::vector<AttrChange>> paid =
      PaymentOrRefuse(session, *role, cost, "an entrust finish");
  if (!paid) return;
  // Taken first: a cost the store does not take leaves the run taken, to be finished by play.
  if (IsOffered(session.role_id)) Accept(session, ENTRUST_TASK_ID);
  // Looked up again, since `taken` was found before Accept and is null for a run that was only
  // offered.
  const TaskInfo* run = Find(Of(session.role_id).accepted, ENTRUST_TASK_ID);
  if (run == nullptr) return RefuseEntrust(session, "the run is not taken", TIP_TRY_AGAIN);
  if (cost.amount > 0 && !game_.SetAttrs(*role, *paid))
    return RefuseEntrust(session, "the store did not take the cost", TIP_TRY_AGAIN);
  // A copy, so that the loop does not read its targets from the record that SetValue is changing.
  const TaskInfo quest = *run;
  for (int index = 0; index < std::ssize(quest.targets); ++index)
    SetValue(session, ENTRUST_TASK_ID, index, quest.targets[index].target_value);
  SendEntrustResult(session, 5);
}

// Pays the reward of a finished run and prepares the next one. The reward comes from the old
// record, while the new record, with one more run and a fresh target, is what gets stored.
void QuestRules::EntrustClaim(Session& session, int rate) {
  Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const TaskInfo* taken = Find(Of(session.role_id).accepted, ENTRUST_TASK_ID);
  if (taken == nullptr || !IsDone(*taken)) return RefuseEntrust(session, "not done", "任务尚未完成");
  if (rate < 1 || rate > 3) return RefuseEntrust(session, fmt::format("rate {}", rate), TIP_NOT_POSSIBLE);
  const Json& table = game_.world.Table(ENTRUST_TABLE);
  const int level = static_cast<int>(std::max<int64_t>(1, role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
  // A single claim costs 0 and still passes through the payment check, whose balances are then
  // left out below.
  const Price cost{.money = INGOTS, .amount = ClaimCost(table, level, rate)};
  const std::optional<std::vector<AttrChange>> payment =
      PaymentOrRefuse(session, *role, cost, "an entrust claim");
  if (!payment) return;
  EntrustDay& entrust = Entrust(session.role_id);
  EntrustDay next{.day = entrust.day, .runs = entrust.runs + 1, .draws = entrust.draws};  // One star.
  const Json& quest_table = game_.world.Table(ENTRUST_QUEST_TABLE).At(0);
  // Equal weights give each target the same chance. The draw counts from 1 and the table from 0,
  // so with four targets the draws 1 to 4 become 0 to 3.
  const std::vector<int64_t> targets(quest_table["target"].Items().size(), 1);
  if (!targets.empty())
    next.target = static_cast<int>(NextDraw(session.role_id, next.draws, no_script_, targets, "target")) - 1;
  // Given `entrust` and not `next`, because the stars and the target of the run just finished
  // decide the reward.
  const Json awards = EntrustAwards(*role, table, quest_table, entrust, rate);
  const std::vector<AttrChange> paid = cost.amount > 0 ? *payment : std::vector<AttrChange>{};
  // The callback stores the new record and removes the finished quest along with the reward and
  // the payment; a throw from it refuses the claim, so one run cannot be paid twice.
  const bool given = GiveAwards(
      game_, *role, awards, ItemGetType::AwardItem, "an entrust claim",
      [&] {
        KeepEntrust(session.role_id, next);
        if (!store_.Forget(session.role_id, ENTRUST_TASK_ID)) throw std::runtime_error("the run is kept");
      },
      paid);
  if (!given) return RefuseEntrust(session, "the reward does not go in", "背包空间不足");
  // The reward may hold experience, which can be enough for a new level.
  SettleLevel(game_, *role);
  entrust = next;
  // Must come before OfferEntrust, which offers nothing while the run is still in the accepted
  // list. The count sent in between stays the same: two runs and one in hand were 3, and now three
  // runs and none in hand are 3.
  std::erase_if(Of(session.role_id).accepted,
                [](const TaskInfo& quest) { return quest.task_id == ENTRUST_TASK_ID; });
  session.Send(SCFinishTask{.task_id = ENTRUST_TASK_ID, .error_code = 0});
  SendEntrustCount(session);
  OfferEntrust(&session, session.role_id);
  SendEntrustResult(session, 2);
  session.Send(EntrustInfo(session.role_id, 1));
}

// Picks the rows of the run's target that fit the role and multiplies them by the stars and the
// rate. A row of 10 at 3 stars and the double rate gives 10 * 3 * 2 = 60.
Json QuestRules::EntrustAwards(const Role& role, const Json& table, const Json& quest_table,
                               const EntrustDay& entrust, int rate) {
  const Json& target = quest_table["target"].At(static_cast<size_t>(entrust.target));
  const int sex = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX));
  // Only the last digit of the profession is compared with the rows: 23 counts as job 3.
  const int job = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  const int level = static_cast<int>(std::max<int64_t>(1, role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
  Json awards = Json::Array();
  for (const Json& row : quest_table["awards"][std::to_string(target["rewardId"].AsInt())].Items()) {
    // A row without a sex, or with a negative one, fits everybody; 0 is a real value here. For the
    // job below, 0 already means everybody.
    if (row.Has("sex") && row["sex"].AsInt() >= 0 && row["sex"].AsInt() != sex) continue;
    if (row.Has("job") && row["job"].AsInt() > 0 && row["job"].AsInt() != job) continue;
    int64_t count = row["count"].AsInt64() * entrust.stars;
    // Experience does not use the row's own count: the amount comes from expTable by level and
    // stars, so the stars are not multiplied in again.
    if (row["type"].AsInt() == tagAwardType::qatExp) {
      // A level past the table's last row takes that row, as the entrust window shows it.
      const int from = table["BookQuestLevel"].AsInt();
      const size_t rows = table["expTable"].Size();
      // With BookQuestLevel 50, a role of level 52 with 3 stars reads row 2, column 2. Below level
      // 50, or with an empty table, the amount is 0.
      count = level < from || entrust.stars < 1 || rows == 0
                  ? 0
                  : table["expTable"]
                        .At(std::min(static_cast<size_t>(level - from), rows - 1))
                        .At(static_cast<size_t>(entrust.stars - 1))
                        .AsInt64();
    }
    // The count is set on a copy, as `row` belongs to the table that later claims read again.
    Json given = row;
    awards.Push(given.Set("count", count * rate));
  }
  return awards;
}

}  // namespace ostrel::testserver::quests
