#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/OpenServerHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/RacePrizes.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"

namespace ostrel::testserver {
namespace {

using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/OpenServerConfig.json";
constexpr int64_t WORLD_KEY = 1;
constexpr int64_t DAY = 86400;
constexpr int TYPE_COUNT = OpenServerActivityType::ActivityTotalCount;
constexpr int64_t CIRCLE_FACTOR = 10000;
constexpr size_t RANK_ROWS = 20;
constexpr int CONSUME_PLACES = 10;  // The places of the consumption ranking.
// The special slots' upgrade codes of the rune and the pearl.
constexpr int PEARL_SLOT = 3;
constexpr int RUNE_SLOT = 4;
constexpr std::array<std::string_view, TYPE_COUNT> NAMES = {"OpenServerGift",        "HuntBoss",
                                                            "LevelActivity",         "WingActivity",
                                                            "SpiritualRuneActivity", "SpiritualPearlActivity",
                                                            "StrongActivity",        "CapacityActivity",
                                                            "ActorConsumeRanking",   "HuangChengActivity"};

bool IsCompetition(int type) {
  return type >= OpenServerActivityType::LevelActivity && type <= OpenServerActivityType::CapacityActivity;
}

int64_t At(const std::vector<int64_t>& list, size_t position) {
  return position < list.size() ? list[position] : 0;
}

void Raise(std::vector<int64_t>& list, size_t position) {
  if (list.size() <= position) list.resize(position + 1, 0);
  ++list[position];
}

// The world's side: the open types as the operator set them (all of them on a new store) and, per
// competition, the places taken of each grade.
struct WorldState {
  std::vector<int64_t> open_types;
  std::map<int, std::vector<int64_t>> taken;

  Json ToJson() const {
    Json places = Json::Object();
    for (const auto& [type, counts] : taken) places.Set(std::to_string(type), ListOf(counts));
    return Json::Object({{"open_types", ListOf(open_types)}, {"taken", places}});
  }
  static WorldState FromJson(const Json& record) {
    WorldState state{.open_types = NumbersOf(record["open_types"])};
    for (const auto& [key, counts] : record["taken"].Members())
      state.taken[std::stoi(key)] = NumbersOf(counts);
    return state;
  }
  bool IsOpen(int type) const { return std::ranges::find(open_types, type) != open_types.end(); }
};

// A role's side: the stages bought of each gift pack, the grades claimed of each competition, the bosses
// killed of each group with the groups' rewards drawn, and whether it took the consolation reward (the ingots
// it spent are the spending ledger's).
struct RoleState {
  std::vector<int64_t> bought;
  std::map<int, std::vector<int64_t>> claimed;
  std::vector<std::vector<int64_t>> kills;
  std::vector<int64_t> drawn;
  int64_t comfort_claimed = 0;
  int64_t imperial_paid = 0;  // The imperial city's awards were paid for the castle war won in its days.

  Json ToJson() const {
    Json grades = Json::Object();
    for (const auto& [type, flags] : claimed) grades.Set(std::to_string(type), ListOf(flags));
    Json groups = Json::Array();
    for (const std::vector<int64_t>& group : kills) groups.Push(ListOf(group));
    return Json::Object({{"bought", ListOf(bought)},
                         {"claimed", grades},
                         {"kills", groups},
                         {"drawn", ListOf(drawn)},
                         {"comfort_claimed", comfort_claimed},
                         {"imperial_paid", imperial_paid}});
  }
  static RoleState FromJson(const Json& record) {
    RoleState state{.bought = NumbersOf(record["bought"]),
                    .drawn = NumbersOf(record["drawn"]),
                    .comfort_claimed = record["comfort_claimed"].AsInt64(),
                    .imperial_paid = record["imperial_paid"].AsInt64()};
    for (const Json& group : record["kills"].Items()) state.kills.push_back(NumbersOf(group));
    for (const auto& [key, flags] : record["claimed"].Members())
      state.claimed[std::stoi(key)] = NumbersOf(flags);
    return state;
  }
};

WorldState AllOpen() {
  WorldState state;
  for (int type = 1; type <= TYPE_COUNT; ++type) state.open_types.push_back(type);
  return state;
}

class OpenServer {
 public:
  explicit OpenServer(Game& game)
      : game_(game),
        world_(game.world, "open_server_activity_world", AllOpen, "world_id"),
        roles_(game.world, "role_open_server_activity"),
        ledger_(game.world) {
    for (int type = 1; type <= TYPE_COUNT; ++type)
      prizes_.emplace_back(game, static_cast<Race>(static_cast<int64_t>(Race::OPEN_SERVER) + type),
                           fmt::format("the open-server ranking of type {}", type));
  }

  // The types open today: those the operator allows whose days hold today, in type order.
  std::vector<int64_t> OpenNow() {
    std::vector<int64_t> open;
    for (int type = 1; type <= TYPE_COUNT; ++type) {
      if (World().IsOpen(type) && IsRunning(type)) open.push_back(type);
    }
    return open;
  }

  void TellTypes(Session& session) {
    SCOpenServerActivityInfo info{
        .openTime = static_cast<uint32_t>(std::max<int64_t>(OpeningStart() - MINI_TIME_BASE, 0))};
    for (const int64_t type : OpenNow()) info.activity_open_type_list.push_back(static_cast<uint8_t>(type));
    session.Send(info);
  }

  // Each second of the server's clock: a new day that opens or ends a type is told to the world, so that its
  // tab comes and goes, and the icon with the last of them.
  void Follow() {
    std::vector<int64_t> open = OpenNow();
    const bool changed = told_.has_value() && *told_ != open;
    told_ = std::move(open);
    if (changed) {
      for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
        TellTypes(*session);
        PushDotsOf(session->role_id);
      }
    }
    AwardRanks();
  }

  void GiveOwed(uint32_t role_id) { prizes_.front().GiveOwed(role_id); }

  void SetTypes(std::vector<int64_t> types) {
    WorldState state = World();
    state.open_types = std::move(types);
    if (!world_.Keep(WORLD_KEY, state)) throw std::runtime_error("the store cannot take the open types");
    told_ = OpenNow();
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      TellTypes(*session);
      PushDotsOf(session->role_id);
    }
  }

  void TellType(Session& session, int type) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (type < 1 || type > TYPE_COUNT) return Log("open-server info of an unknown type", type);
    const Json block = Block(type);
    const int64_t close = OpeningStart() + block["ActivityCloseDay"].AsInt64() * DAY;
    SCOpenServerAcitivitData data{
        .activity_type = static_cast<uint16_t>(type),
        .activity_remain_time =
            static_cast<uint32_t>(std::clamp<int64_t>(close - game_.world.Now(), 0, UINT32_MAX)),
        .open_ser_day = static_cast<uint16_t>(game_.world.OpenServerDay()),
        .myself_rank = static_cast<uint16_t>(IsCompetition(type) ? RankOf(Ranking(type), role->id) : 0)};
    const RoleState& state = roles_.Of(role->id);
    if (type == OpenServerActivityType::OpenServerGift) {
      for (size_t pack = 0; pack < block["gift"].Size(); ++pack)
        data.gift_bug_flag_list.push_back(static_cast<uint8_t>(At(state.bought, pack)));
    }
    if (type == OpenServerActivityType::HuntBoss) {
      const std::vector<Json> groups = block["HuntBossId"].Items();
      for (size_t group = 0; group < groups.size(); ++group) {
        HuntBossGroup told{.draw_boss_award_flag =
                               static_cast<uint16_t>(At(state.drawn, group) != 0 ? 1 : 0)};
        for (size_t boss = 0; boss < groups[group].Size(); ++boss)
          told.kill_boss_flag_list.push_back(static_cast<uint8_t>(Killed(state, group, boss) ? 1 : 0));
        data.boss_group_list.push_back(std::move(told));
      }
    }
    if (type == OpenServerActivityType::ActorConsumeRanking) {
      data.consume_draw_flag = {
          .isConsumeAward = static_cast<int8_t>(ComfortState(session.role_id, state)),
          .curConSumeCount = static_cast<int32_t>(std::min<int64_t>(
              ledger_.Spent(session.role_id, SpendingLedger::INGOTS, ConsumeDays()), INT32_MAX))};
      for (const auto& [spent, id] : Spenders()) {
        const Role* spender = game_.world.FindRole(id);
        if (spender == nullptr || data.consume_draw_flag.rankList.size() >= RANK_ROWS) continue;
        data.consume_draw_flag.rankList.push_back(
            {.name = spender->name,
             .consumeCount = static_cast<int32_t>(std::min<int64_t>(spent, INT32_MAX))});
      }
    }
    if (IsCompetition(type)) {
      const std::vector<Json> grades = block["Awards"].Items();
      const int64_t value = ValueOf(*role, type);
      for (size_t grade = 0; grade < grades.size(); ++grade) {
        data.grade_list.push_back(
            {.compet_rank_draw_flag = GradeState(*role, type, value, grade, grades[grade]),
             .compet_rank_surplus_quota = static_cast<uint16_t>(Taken(type, grade))});
      }
    }
    session.Send(data);
    told_dots_[role->id][static_cast<size_t>(type)] = DotOf(*role, state, type);
  }

  // The activity window's red dot counts the claimable boss groups, competition grades and consolation
  // reward of the open types, and the client works it out anew only when a type's info or the
  // consumption's red-dot state comes. So each count that has moved since it was last told goes out: the
  // type's info while the type is open, else (a type closed with a count told) the consumption's state,
  // which has the client count again without it.
  void PushDots(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const RoleState state = roles_.Of(role->id);
    const std::vector<int64_t> open = OpenNow();
    bool recount = false;
    for (int type = 1; type <= TYPE_COUNT; ++type) {
      const bool is_open = std::ranges::find(open, type) != open.end();
      const int now = is_open ? DotOf(*role, state, type) : 0;
      int& told = told_dots_[role->id][static_cast<size_t>(type)];
      if (now == told) continue;
      if (is_open) {
        TellType(session, type);
      } else {
        told = 0;
        recount = true;
      }
    }
    if (recount) {
      const bool comfort =
          std::ranges::find(open, OpenServerActivityType::ActorConsumeRanking) != open.end() &&
          ComfortState(role->id, state) == 1;
      session.Send(SCOpenServerConsumeRedPointState{.state = static_cast<int8_t>(comfort ? 1 : 0)});
    }
  }
  // What the role has in the world afresh: nothing told yet.
  void Arrive(Session& session) {
    told_dots_.erase(session.role_id);
    PushDots(session);
  }
  void Leave(const Session& session) { told_dots_.erase(session.role_id); }
  void PushDotsOf(uint32_t role_id) {
    if (Session* session = game_.SessionOf(role_id); session != nullptr && told_dots_.contains(role_id))
      PushDots(*session);
  }

  // The imperial city's awards go to each member of the guild that wins a castle war fought in its days,
  // once a role, owed
  // with the mark in one transaction and put in the bag at once when they fit (else at the next entry).
  void WonCastleWar(uint32_t role_id) {
    const int type = OpenServerActivityType::HuangChengActivity;
    if (!World().IsOpen(type) || !IsRunning(type)) return;
    RoleState state = roles_.Of(role_id);
    const Json awards = Block(type)["awards"];
    if (state.imperial_paid != 0 || awards.Size() == 0) return;
    state.imperial_paid = 1;
    OwedAwards owed(game_);
    const bool kept = game_.world.Store().Transact("the imperial city's awards", [&](SQLite::Database&) {
      if (!roles_.Keep(role_id, state)) throw std::runtime_error("the imperial city's mark is not kept");
      owed.Owe(role_id, awards);
    });
    if (!kept) return ErrorLog(fmt::format("the imperial city's awards of role {} are not kept", role_id));
    Log(fmt::format("open-server: role {} won the imperial city", role_id));
    if (game_.SessionOf(role_id) != nullptr) owed.Give(role_id);
  }

  void Operate(Session& session, const CSOpenServerActivityOperator& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const int type = request.activity_type;
    if (type < 1 || type > TYPE_COUNT || !World().IsOpen(type) || !IsRunning(type)) {
      return RefuseWithTip(session, "open-server operation", fmt::format("type {} is not open", type),
                           NOT_OPEN);
    }
    if (type == OpenServerActivityType::OpenServerGift) {
      BuyStage(session, *role, request.index);
    } else if (IsCompetition(type)) {
      ClaimGrade(session, *role, type, request.index);
    } else if (type == OpenServerActivityType::HuntBoss) {
      ClaimGroup(session, *role, request.index);
    } else if (type == OpenServerActivityType::ActorConsumeRanking) {
      ClaimComfort(session, *role, request.index);
    } else {
      return RefuseWithTip(session, "open-server operation", fmt::format("type {} is not served", type),
                           NOT_OPEN);
    }
    TellType(session, type);
    // A place taken may leave a grade with none for the others.
    if (IsCompetition(type)) {
      for (Session* other : game_.Sessions(Stage::IN_WORLD)) {
        if (other != &session) PushDotsOf(other->role_id);
      }
    }
  }

  // A boss of the hunt struck down by the role while the hunt runs is marked killed in its group.
  void Killed(uint32_t role_id, int monster_id) {
    if (!IsRunning(OpenServerActivityType::HuntBoss)) return;
    const std::vector<Json> groups = Block(OpenServerActivityType::HuntBoss)["HuntBossId"].Items();
    RoleState state = roles_.Of(role_id);
    bool changed = false;
    for (size_t group = 0; group < groups.size(); ++group) {
      for (size_t boss = 0; boss < groups[group].Size(); ++boss) {
        if (groups[group].At(boss)["bossID"].AsInt() != monster_id || Killed(state, group, boss)) continue;
        if (state.kills.size() <= group) state.kills.resize(group + 1);
        if (state.kills[group].size() <= boss) state.kills[group].resize(boss + 1);
        state.kills[group][boss] = 1;
        changed = true;
      }
    }
    if (changed && !roles_.Keep(role_id, state))
      Log("open-server: the boss kill of role", role_id, "was not kept");
  }

  void TellRanking(Session& session, int type) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr || !IsCompetition(type)) return Log("open-server ranking of type", type, "refused");
    const std::vector<Ranked> ranked = Ranking(type);
    const int rank = RankOf(ranked, role->id);
    SCOpenServerRankData reply{
        .myself_rank = static_cast<uint8_t>(std::min(rank, 255)),
        .myLevel = static_cast<uint32_t>(rank > 0 ? ranked[static_cast<size_t>(rank - 1)].value
                                                  : ValueOf(*role, type))};
    for (size_t k = 0; k < ranked.size() && k < RANK_ROWS; ++k) {
      const Role& other = *ranked[k].role;
      reply.rank_data_list.push_back({.name = other.name,
                                      .job = static_cast<uint8_t>(other.attr.Get(OBJ_ATTR::ACTOR_PROF)),
                                      .otherLevel = static_cast<uint32_t>(ranked[k].value)});
    }
    session.Send(reply);
  }

 private:
  const WorldState& World() { return world_.Of(WORLD_KEY); }
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }
  Json Block(int type) { return Table()[NAMES[static_cast<size_t>(type - 1)]]; }
  int64_t OpeningStart() const { return game_.world.FirstDayStart(game_.world.OpenServerDay()); }
  bool IsRunning(int type) {
    const Json block = Block(type);
    const int day = game_.world.OpenServerDay();
    return day >= block["ActivityOpenDay"].AsInt() && day <= block["ActivityCloseDay"].AsInt();
  }
  int64_t Taken(int type, size_t grade) {
    const auto found = World().taken.find(type);
    return found == World().taken.end() ? 0 : At(found->second, grade);
  }
  bool Claimed(uint32_t role_id, int type, size_t grade) {
    const RoleState& state = roles_.Of(role_id);
    const auto found = state.claimed.find(type);
    return found != state.claimed.end() && At(found->second, grade) != 0;
  }

  static bool Killed(const RoleState& state, size_t group, size_t boss) {
    return group < state.kills.size() && At(state.kills[group], boss) != 0;
  }
  // The red-dot count of a type as the client works it out from the type's info: the boss groups all
  // struck down and not drawn, the competition's grades to claim, the consolation reward to claim.
  int DotOf(const Role& role, const RoleState& state, int type) {
    if (type == OpenServerActivityType::HuntBoss) {
      const std::vector<Json> groups = Block(type)["HuntBossId"].Items();
      int count = 0;
      for (size_t group = 0; group < groups.size(); ++group) {
        bool all_killed = true;
        for (size_t boss = 0; all_killed && boss < groups[group].Size(); ++boss)
          all_killed = Killed(state, group, boss);
        if (all_killed && At(state.drawn, group) == 0) ++count;
      }
      return count;
    }
    if (IsCompetition(type)) {
      const std::vector<Json> grades = Block(type)["Awards"].Items();
      const int64_t value = ValueOf(role, type);
      int count = 0;
      for (size_t grade = 0; grade < grades.size(); ++grade) {
        if (GradeState(role, type, value, grade, grades[grade]) == OpenServerActivityDrawType::CanDraw)
          ++count;
      }
      return count;
    }
    if (type == OpenServerActivityType::ActorConsumeRanking) return ComfortState(role.id, state) == 1 ? 1 : 0;
    return 0;
  }
  // 1 when the consolation reward can be claimed, 2 once claimed, else 0.
  int ComfortState(uint32_t role_id, const RoleState& state) {
    if (state.comfort_claimed != 0) return 2;
    const int64_t needed =
        Block(OpenServerActivityType::ActorConsumeRanking)["CommonAward"]["awardGrade"].AsInt64();
    const int64_t spent = ledger_.Spent(role_id, SpendingLedger::INGOTS, ConsumeDays());
    return spent > 0 && spent >= needed ? 1 : 0;
  }
  // The server days of the consumption ranking: its open-server days.
  SpendingDays ConsumeDays() {
    const Json block = Block(OpenServerActivityType::ActorConsumeRanking);
    const int64_t day_one = SpendingLedger::DayOf(OpeningStart());
    return {.first = day_one + block["ActivityOpenDay"].AsInt64(1) - 1,
            .last = day_one + block["ActivityCloseDay"].AsInt64(1) - 1};
  }
  // The roles that spent ingots in those days, most first.
  std::vector<std::pair<int64_t, uint32_t>> Spenders() {
    std::vector<std::pair<int64_t, uint32_t>> spenders;
    for (const Spender& spender : ledger_.Spenders(SpendingLedger::INGOTS, ConsumeDays()))
      spenders.emplace_back(spender.amount, spender.role_id);
    return spenders;
  }

  void ClaimGroup(Session& session, Role& role, int group) {
    const Json ids =
        Block(OpenServerActivityType::HuntBoss)["HuntBossId"].At(static_cast<size_t>(std::max(group - 1, 0)));
    const Json awards =
        Block(OpenServerActivityType::HuntBoss)["Awards"].At(static_cast<size_t>(std::max(group - 1, 0)));
    RoleState state = roles_.Of(role.id);
    const size_t position = static_cast<size_t>(std::max(group - 1, 0));
    bool all_killed = group >= 1 && ids.IsArray();
    for (size_t boss = 0; all_killed && boss < ids.Size(); ++boss) all_killed = Killed(state, position, boss);
    if (!all_killed || At(state.drawn, position) != 0)
      return RefuseWithTip(session, fmt::format("boss group {}", group), "not reached", NOT_REACHED);
    Raise(state.drawn, position);
    GiveClaim(game_, session, role, awards, "open-server boss group", [&] {
      if (!roles_.Keep(role.id, state)) throw std::runtime_error("the claim is not kept");
    });
  }

  void ClaimComfort(Session& session, Role& role, int index) {
    RoleState state = roles_.Of(role.id);
    if (index != 2 || ComfortState(role.id, state) != 1)
      return RefuseWithTip(session, "consolation reward", "not reached", NOT_REACHED);
    state.comfort_claimed = 1;
    if (GiveClaim(game_, session, role,
                  Block(OpenServerActivityType::ActorConsumeRanking)["CommonAward"]["awards"],
                  "open-server consolation reward", [&] {
                    if (!roles_.Keep(role.id, state)) throw std::runtime_error("the claim is not kept");
                  })) {
      session.Send(SCOpenServerConsumeRedPointState{.state = 0});
    }
  }

  // The rank rewards of the rankings whose days are over, once a world: a competition's "rank" rows to its
  // first roles by value at the end of its opening day (a role with none of what it ranks takes no place),
  // the consumption ranking's rows to its spenders who reach their "awardGrade" once its last day is over.
  void AwardRanks() {
    const int day = game_.world.OpenServerDay();
    const int64_t opening = OpeningStart();
    for (int type = OpenServerActivityType::LevelActivity; type <= OpenServerActivityType::CapacityActivity;
         ++type) {
      const Json block = Block(type);
      RacePrizes& prizes = prizes_[static_cast<size_t>(type - 1)];
      if (!World().IsOpen(type) || day <= block["ActivityOpenDay"].AsInt() || block["rank"].Size() == 0 ||
          prizes.Awarded(opening))
        continue;
      std::vector<RacePlace> places;
      for (const Json& row : block["rank"].Items()) places.push_back({.need = 1, .awards = row["awards"]});
      std::vector<Spender> ranked;
      for (const Ranked& entry : Ranking(type))
        ranked.push_back({.role_id = entry.role->id, .amount = entry.value});
      prizes.Award(opening, ranked, places);
    }
    const int consume = OpenServerActivityType::ActorConsumeRanking;
    const Json block = Block(consume);
    if (!World().IsOpen(consume) || day <= block["ActivityCloseDay"].AsInt() || block["Awards"].Size() == 0 ||
        prizes_[static_cast<size_t>(consume - 1)].Awarded(opening))
      return;
    std::vector<RacePlace> places;
    for (int place = 1; place <= CONSUME_PLACES; ++place) {
      const Json row = ConsumePlaceRow(block, place);
      places.push_back({.need = std::max<int64_t>(row["awardGrade"].AsInt64(), 1), .awards = row["awards"]});
    }
    prizes_[static_cast<size_t>(consume - 1)].Award(
        opening, ledger_.Spenders(SpendingLedger::INGOTS, ConsumeDays()), places);
  }

  // The consumption ranking's row of a place, as its page shows the ten: the row whose "rank" is the place
  // for the first three, the row of "rank" 0 for the others; an empty row when there is none.
  static Json ConsumePlaceRow(const Json& block, int place) {
    const int rank = place <= 3 ? place : 0;
    for (const Json& row : block["Awards"].Items()) {
      if (row["rank"].AsInt() == rank) return row;
    }
    return Json::Object();
  }

  // What a competition ranks: the level with the circle above it, the wing's level, the steps of the worn
  // rune and pearl along their chains, the strengthening levels of all worn equipment, the battle power.
  int64_t ValueOf(const Role& role, int type) {
    const auto attr = [&role](int slot) { return static_cast<int64_t>(role.attr.Get(slot)); };
    switch (type) {
      case OpenServerActivityType::LevelActivity:
        return attr(OBJ_ATTR::ACTOR_CIRCLE) * CIRCLE_FACTOR + attr(OBJ_ATTR::CREATURE_LEVEL);
      case OpenServerActivityType::WingActivity:
        return attr(OBJ_ATTR::ACTOR_WING_LV);
      case OpenServerActivityType::SpiritualRuneActivity:
        return WornSlotStep(game_, role, RUNE_SLOT);
      case OpenServerActivityType::SpiritualPearlActivity:
        return WornSlotStep(game_, role, PEARL_SLOT);
      case OpenServerActivityType::StrongActivity: {
        int64_t sum = 0;
        for (const auto& [slot, level] : EquipmentStore(game_.world).Levels(role.id)) sum += level;
        return sum;
      }
      case OpenServerActivityType::CapacityActivity:
        return attr(OBJ_ATTR::ACTOR_BATTLE_POWER);
      default:
        return 0;
    }
  }
  // Whether `value`, the role's ranked value of the type, reaches the grade.
  static bool Reaches(const Role& role, int type, int64_t value, const Json& grade) {
    if (type == OpenServerActivityType::LevelActivity && grade["circl"].AsInt() > 0)
      return role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE) >= grade["circl"].AsInt();
    return type == OpenServerActivityType::LevelActivity
               ? value % CIRCLE_FACTOR >= grade["level"].AsInt64() || value / CIRCLE_FACTOR > 0
               : value >= grade["level"].AsInt64();
  }

  OpenServerActivityDrawType GradeState(const Role& role, int type, int64_t value, size_t grade,
                                        const Json& row) {
    if (Claimed(role.id, type, grade)) return OpenServerActivityDrawType::AlreadyDraw;
    if (Taken(type, grade) >= row["maxCount"].AsInt64()) return OpenServerActivityDrawType::AlreadyNotAward;
    return Reaches(role, type, value, row) ? OpenServerActivityDrawType::CanDraw
                                           : OpenServerActivityDrawType::NotDraw;
  }

  struct Ranked {
    const Role* role;
    int64_t value;
  };
  // The world's roles with their ranked values, highest first; equal values by age.
  std::vector<Ranked> Ranking(int type) {
    std::vector<Ranked> ranked;
    for (const Role* role : game_.world.AllRoles()) ranked.push_back({role, ValueOf(*role, type)});
    std::ranges::sort(ranked, [](const Ranked& a, const Ranked& b) {
      return a.value != b.value ? a.value > b.value : a.role->id < b.role->id;
    });
    return ranked;
  }
  // The role's place in a ranking, from 1; 0 when it is not in it.
  static int RankOf(const std::vector<Ranked>& ranked, uint32_t role_id) {
    const auto found = std::ranges::find(ranked, role_id, [](const Ranked& entry) { return entry.role->id; });
    return found == ranked.end() ? 0 : static_cast<int>(found - ranked.begin()) + 1;
  }

  void BuyStage(Session& session, Role& role, int pack) {
    const Json stages =
        Block(OpenServerActivityType::OpenServerGift)["gift"].At(static_cast<size_t>(std::max(pack - 1, 0)));
    RoleState state = roles_.Of(role.id);
    const size_t position = static_cast<size_t>(std::max(pack - 1, 0));
    const int64_t bought = At(state.bought, position);
    if (pack < 1 || !stages.IsArray() || bought >= static_cast<int64_t>(stages.Size()))
      return RefuseWithTip(session, fmt::format("gift pack {}", pack), "none left", SOLD_OUT);
    const Json stage = stages.At(static_cast<size_t>(bought));
    Raise(state.bought, position);
    SellForPrice(game_, session, role, INGOTS, stage["yb"], stage["awards"], "open-server gift pack",
                 [&] {
                   if (!roles_.Keep(role.id, state)) throw std::runtime_error("the purchase is not kept");
                 },
                 {.not_kept = BAG_FULL});
  }

  void ClaimGrade(Session& session, Role& role, int type, int index) {
    const Json grade = Block(type)["Awards"].At(static_cast<size_t>(std::max(index - 1, 0)));
    const size_t position = static_cast<size_t>(std::max(index - 1, 0));
    if (index < 1 || !grade.IsObject() ||
        GradeState(role, type, ValueOf(role, type), position, grade) != OpenServerActivityDrawType::CanDraw) {
      return RefuseWithTip(session, fmt::format("grade {} of type {}", index, type), "not reached",
                           NOT_REACHED);
    }
    RoleState state = roles_.Of(role.id);
    Raise(state.claimed[type], position);
    WorldState world = World();
    Raise(world.taken[type], position);
    GiveClaim(game_, session, role, grade["awards"], "open-server grade claim", [&] {
      if (!roles_.Keep(role.id, state) || !world_.Keep(WORLD_KEY, world))
        throw std::runtime_error("the claim is not kept");
    });
  }

  Game& game_;
  std::optional<std::vector<int64_t>> told_;  // The types last told open to the world.
  // By role in the world: the red-dot count of each type (at its number) as last told.
  std::map<uint32_t, std::array<int, TYPE_COUNT + 1>> told_dots_;
  KeptStates<WorldState> world_;
  KeptStates<RoleState> roles_;
  SpendingLedger ledger_;
  std::vector<RacePrizes> prizes_;  // By type.
};

}  // namespace

void AddOpenServerHandlers(Game& game, ControlRegistry& control) {
  const auto events = std::make_shared<OpenServer>(game);
  game.role_entered
      .Connect([events](Session* session, Role*) {
        events->GiveOwed(session->role_id);
        events->TellTypes(*session);
        events->Arrive(*session);
      })
      .Detach();
  game.leaving.Connect([events](const Session* session) { events->Leave(*session); }).Detach();
  // What the red dot counts: the bosses struck down, the ranked values and the ingots spent.
  game.attrs_changed
      .Connect([events](Role* role, const std::vector<AttrChange>& changes) {
        const auto counted = [](const AttrChange& change) {
          switch (change.index) {
            case OBJ_ATTR::CREATURE_LEVEL:
            case OBJ_ATTR::ACTOR_CIRCLE:
            case OBJ_ATTR::ACTOR_WING_LV:
            case OBJ_ATTR::ACTOR_BATTLE_POWER:
            case OBJ_ATTR::ACTOR_GOLD:
              return true;
            default:
              return false;
          }
        };
        if (std::ranges::any_of(changes, counted)) events->PushDotsOf(role->id);
      })
      .Detach();
  game.strength_changed.Connect([events](uint32_t role_id) { events->PushDotsOf(role_id); }).Detach();
  game.castle_war_guild_won
      .Connect([events](const std::vector<uint32_t>& members) {
        for (const uint32_t role_id : members) events->WonCastleWar(role_id);
      })
      .Detach();
  EachServerSecond(game, [events] { events->Follow(); });
  game.On<CSGetOpenServerActivityData>(
      Stage::IN_WORLD, [events](Game&, Session& session, const CSGetOpenServerActivityData& request) {
        events->TellType(session, request.activity_type);
      });
  game.On<CSOpenServerActivityOperator>(
      Stage::IN_WORLD, [events](Game&, Session& session, const CSOpenServerActivityOperator& request) {
        events->Operate(session, request);
      });
  game.On<CSGetOpenServerActivityRankData>(
      Stage::IN_WORLD, [events](Game&, Session& session, const CSGetOpenServerActivityRankData& request) {
        events->TellRanking(session, request.activity_type);
      });
  game.monster_killed
      .Connect([events](uint32_t role_id, int monster_id, int64_t) {
        events->Killed(role_id, monster_id);
        events->PushDotsOf(role_id);
      })
      .Detach();
  control.Add("game/open_server/types", [events](const Json& args) {
    if (!args["types"].IsArray()) throw ControlError("a list of types is wanted");
    events->SetTypes(NumbersOf(args["types"]));
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
