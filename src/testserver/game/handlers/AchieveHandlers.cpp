#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/DayOnlineTime.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLES = "server/config/achieve/";
constexpr std::string_view BOSS_TABLE = "server/config/boss/BossChallengeConfig.json";
constexpr int PERSONAL_BOSS_KIND = 2, ELITE_BOSS_KIND = 7;
constexpr int AWARD_POINTS = 8;    // Achievement points.
constexpr int AWARD_LIVENESS = 9;  // The day's liveness.
// The kinds of game event (atoms) that play counts.
constexpr int ACHIEVE_EVENT_LOGIN = 1;  // Its total is the login days.
constexpr int LEVEL_UP = 2;             // Its total is the role's level.
constexpr int JOIN_TEAM = 9;
constexpr int ADD_FRIEND = 10;
constexpr int EQUIP_STRONG = 19;
constexpr int SHOP_BUY = 24;
constexpr int PASS_FUBEN = 85;
constexpr int ATTACK_MONSTER_NUM = 97;
constexpr int ESCORT_TOTAL = 101;
constexpr int LIVENESS_NUM = 84;  // The kind of event of the day's liveness, whose count it also keeps.
// The day's liveness tasks that the server plays, by their event: the login and the deeds.
constexpr int DAILY_LOGIN = 84, PERSONAL_BOSS = 86, GUILD_DONATION = 88, STORE_PURCHASE = 89, ESCORT = 90,
              EQUIP_STRENGTHEN = 92, GEM_INLAY = 105, WING_UPGRADE = 106, TREASURE_HUNT = 95, WORSHIP = 96;
// The liveness tasks of bosses, dungeons, activities and daily quests, counted from their kills, fights,
// passes, joins and hand-ins.
constexpr int WILD_BOSS = 87, SLAY_DEMONS = 91, JOIN_ACTIVITY = 93, MATERIAL_DUNGEON = 97, EXP_DUNGEON = 98,
              WORLD_BOSS = 100, ONLINE_TIME = 103, ELITE_BOSS = 101, DAILY_QUEST = 104;
// The tasks of the tower, the guild stages and the brave checkpoints, counted from their wins.
constexpr int TOWER_FLOOR = 99, GUILD_STAGE = 102, CHECKPOINT = 107;
constexpr int64_t ONLINE_TIME_SECONDS = 3600;  // The online-time task: an hour in the world on a server day.
constexpr std::string_view ONLINE_SINCE = "online_since";  // The key of the count's start in the record.
// An event's condition of this type with a single number counts the event once, when its atom's total
// reaches the number (the login days, the level, the strengthenings so far).
constexpr int THRESHOLD_PARAM_TYPE = 1;
constexpr std::string_view DUNGEON_TABLE = "server/config/fuben/FuBen.json";
constexpr int MATERIAL_DUNGEON_TYPE = 2;

// The kinds of event (atoms) a deed counts for, and the liveness tasks it does.
struct DeedEvents {
  Deed deed;
  std::vector<int> atoms;
  std::vector<int> events;
};
const std::vector<DeedEvents>& DeedTable() {
  static const std::vector<DeedEvents> TABLE{
      {Deed::JOINED_TEAM, {JOIN_TEAM}, {}},
      {Deed::ADDED_FRIEND, {ADD_FRIEND}, {}},
      {Deed::STRENGTHENED, {EQUIP_STRONG}, {EQUIP_STRENGTHEN}},
      {Deed::DONATED_TO_GUILD, {}, {GUILD_DONATION}},
      {Deed::BOUGHT_FROM_STORE, {SHOP_BUY}, {STORE_PURCHASE}},
      {Deed::STARTED_ESCORT, {ESCORT_TOTAL}, {ESCORT}},
      {Deed::INLAID_GEM, {}, {GEM_INLAY}},
      {Deed::FED_WINGS, {}, {WING_UPGRADE}},
      // The daily quests are the demon slaying's, as the daily vitality's task of that name counts them.
      {Deed::DID_DAILY_QUEST, {}, {SLAY_DEMONS, DAILY_QUEST}},
      {Deed::TOOK_PART_IN_ACTIVITY, {}, {JOIN_ACTIVITY}},
      {Deed::FOUGHT_WORLD_BOSS, {}, {WORLD_BOSS}},
      {Deed::WORSHIPPED_CASTELLAN, {}, {WORSHIP}},
      {Deed::HUNTED_TREASURE, {}, {TREASURE_HUNT}},
      // The dungeon's task asks for ten waves, the waves of a whole visit.
      {Deed::CLEARED_EXP_WAVE, {}, {EXP_DUNGEON}},
      {Deed::CLIMBED_TOWER_FLOOR, {}, {TOWER_FLOOR}},
      {Deed::PASSED_GUILD_STAGE, {}, {GUILD_STAGE}},
      {Deed::CLEARED_CHECKPOINT, {}, {CHECKPOINT}},
  };
  return TABLE;
}
constexpr int MEDAL_SHIFT = 16;
constexpr int64_t STAR_MASK = 0xFFFF;

// What a role has of the achievements: the finished and claimed flags, the event counts, the totals of the
// atoms that thresholds count, the server day of its liveness records, the days it came into the world on,
// and its time in the world on the server day (kept once a minute) with the day whose hour has done the
// online-time task.
struct AchieveState {
  std::map<int, int> finish;      // By achievement id: 1 when finished.
  std::map<int, int> reward;      // By achievement id: 1 when claimed.
  std::map<int, int64_t> counts;  // By event id.
  std::map<int, int64_t> totals;  // By atom, those whose total is not the login days nor the level.
  // The midnight of the server day that the liveness records are of; 0 in a record kept before days were
  // kept, taken as today's.
  int64_t liveness_day = 0;
  int64_t login_day = 0;          // The midnight of the server day of the last login counted.
  int64_t login_days = 0;
  DayOnlineTime online;
  int64_t online_done_day = 0;

  static Json MapOf(const auto& values) {
    Json json = Json::Object();
    for (const auto& [key, value] : values) json.Set(std::to_string(key), Json(static_cast<double>(value)));
    return json;
  }
  template <class Value>
  static std::map<int, Value> Read(const Json& json) {
    std::map<int, Value> values;
    for (const auto& [key, value] : json.Members())
      values[std::stoi(key)] = static_cast<Value>(value.AsInt64());
    return values;
  }
  Json ToJson() const {
    Json record = Json::Object({{"finish", MapOf(finish)},
                                {"reward", MapOf(reward)},
                                {"counts", MapOf(counts)},
                                {"totals", MapOf(totals)},
                                {"liveness_day", liveness_day},
                                {"login_day", login_day},
                                {"login_days", login_days},
                                {"online_done_day", online_done_day}});
    online.AddTo(record, ONLINE_SINCE);
    return record;
  }
  static AchieveState FromJson(const Json& record) {
    return {Read<int>(record["finish"]),        Read<int>(record["reward"]),
            Read<int64_t>(record["counts"]),    Read<int64_t>(record["totals"]),
            record["liveness_day"].AsInt64(),   record["login_day"].AsInt64(),
            record["login_days"].AsInt64(),
            DayOnlineTime::From(record, ONLINE_SINCE), record["online_done_day"].AsInt64()};
  }
};

// One achievement as the server reads its table.
struct Definition {
  int id = 0;
  int event_id = 0;
  int64_t target = 0;
  bool liveness_task = false;
  bool day_refresh = false;  // A liveness task or chest, which a new server day starts again.
  Json awards;
};

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "achievement", why, std::move(tip));
}

// The achievements: events counted from the world (and a test command), finishes, claims with their awards,
// and the medal. Every state is kept in the store before it is told.
class AchieveRules {
 public:
  explicit AchieveRules(Game& game) : game_(game), states_(game.world, "role_achievements") { Read(); }

  void SendInfo(Session& session) {
    NewDay(session.role_id);
    const AchieveState& state = states_.Of(session.role_id);
    SCAchieveInfo info;
    for (const auto& [id, done] : state.finish) Mark(info, id, 0, done == 1);
    for (const auto& [id, claimed] : state.reward) Mark(info, id, 1, claimed == 1);
    for (const auto& [event, count] : state.counts)
      info.type_flag_t.push_back({static_cast<uint16_t>(event), static_cast<int32_t>(count)});
    session.Send(info);
  }

  // A login on a server day not yet counted adds a login day; the login events whose days are reached count.
  void CountLoginDay(uint32_t role_id) {
    AchieveState state = states_.Of(role_id);
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    if (state.login_day == today) return;
    state.login_day = today;
    ++state.login_days;
    if (!states_.Keep(role_id, state)) return Log("the login day of role", role_id, "is not kept");
    Count(role_id, AtomEvents(ACHIEVE_EVENT_LOGIN), 1);
    Reach(role_id, ACHIEVE_EVENT_LOGIN, state.login_days);
  }

  // A level gained by experience counts once in each event of levels gained; the levels reached count.
  void CountLevels(uint32_t role_id, int from, int to) {
    if (to <= from) return;
    Count(role_id, AtomEvents(LEVEL_UP), to - from);
    Reach(role_id, LEVEL_UP, to);
  }

  // The atom happened `times` more: its events count, and its total reaches the thresholds it reaches.
  void Happen(uint32_t role_id, int atom, int64_t times) {
    Count(role_id, AtomEvents(atom), times);
    if (!thresholds_.contains(atom)) return;
    AchieveState state = states_.Of(role_id);
    state.totals[atom] += times;
    // A total not kept is not reached; what it reached before stays.
    if (!states_.Keep(role_id, state))
      return Log("the total of atom", atom, "of role", role_id, "is not kept");
    Reach(role_id, atom, state.totals[atom]);
  }

  // The online-time task is done by an hour in the world on a server day, over as many visits as it takes:
  // the day's time is kept as the role arrives and leaves and once a minute between, so a restart keeps it.
  void Arrive(uint32_t role_id) {
    AchieveState day = states_.Of(role_id);
    RollOnline(day);
    // Entering again while in the world goes on with the visit; a visit that a killed server left open is
    // counted only up to its last minute kept.
    if (present_.contains(role_id)) day.online.Leave(game_.world.Now());
    day.online.Arrive(game_.world.Now());
    present_.insert(role_id);
    has_arrival_ = true;
    if (!states_.Keep(role_id, day)) Log("the online time of role", role_id, "is not kept");
  }
  void Leave(uint32_t role_id) {
    AchieveState day = states_.Of(role_id);
    RollOnline(day);
    day.online.Leave(game_.world.Now());
    present_.erase(role_id);
    if (!states_.Keep(role_id, day)) Log("the online time of role", role_id, "is not kept");
  }
  // What it finds changes only with the server's second or with a role's arrival, so it looks at the roles
  // in the world once for each.
  void CountOnlineTime() {
    const int64_t now = game_.world.Now();
    if (now == online_looked_at_ && !has_arrival_) return;
    online_looked_at_ = now;
    has_arrival_ = false;
    for (const Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const uint32_t role_id = session->role_id;
      const AchieveState& kept = states_.Of(role_id);
      const bool new_day = kept.online.day != ReadServerClock(now).midnight;
      const bool due =
          kept.online_done_day != kept.online.day && kept.online.SecondsAt(now) >= ONLINE_TIME_SECONDS;
      if (!new_day && !due &&
          (kept.online.since <= 0 || now - kept.online.since < DayOnlineTime::FOLD_SECONDS))
        continue;
      AchieveState day = kept;
      bool changed = RollOnline(day);
      changed = day.online.FoldAt(now) || changed;
      const bool done =
          day.online_done_day != day.online.day && day.online.SecondsAt(now) >= ONLINE_TIME_SECONDS;
      if (done) day.online_done_day = day.online.day;
      if (!changed && !done) continue;
      if (!states_.Keep(role_id, day)) {
        Log("the online time of role", role_id, "is not kept");
        continue;
      }
      if (done) Count(role_id, ONLINE_TIME, 1);
    }
  }

  // The events a monster's kill counts beyond the kills: the bosses' tasks.
  std::vector<int> BossEventsOf(int monster_id) const {
    std::vector<int> events;
    if (personal_bosses_.contains(monster_id)) events.push_back(PERSONAL_BOSS);
    if (wild_bosses_.contains(monster_id)) events.push_back(WILD_BOSS);
    if (elite_bosses_.contains(monster_id)) events.push_back(ELITE_BOSS);
    return events;
  }
  bool IsMaterialDungeon(int fuben_id) const {
    return game_.world.Table(std::string(DUNGEON_TABLE))[std::to_string(fuben_id)]["fubenType"].AsInt() ==
           MATERIAL_DUNGEON_TYPE;
  }

  bool Finished(uint32_t role_id, int achieve_id) {
    const AchieveState& state = states_.Of(role_id);
    const auto found = state.finish.find(achieve_id);
    return found != state.finish.end() && found->second == 1;
  }

  // At the server's new day every role in the world hears its liveness records start again.
  void CheckDay() {
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    if (today == told_day_) return;
    told_day_ = today;
    for (const Session* session : game_.Sessions(Stage::IN_WORLD)) NewDay(session->role_id);
  }

  // The liveness records of a role whose day has passed start again (RollLiveness), told to its player,
  // whose role in the world has done the new day's login task.
  void NewDay(uint32_t role_id) {
    if (!RollLiveness(role_id)) return;
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr) return;
    SendInfo(*session);
    Count(role_id, DAILY_LOGIN, 1);
  }

  // The event happened `times` more; the achievements it completes are finished.
  void Count(uint32_t role_id, int event_id, int64_t times) { Count(role_id, std::vector{event_id}, times); }

  // The same for several events at once, kept together.
  void Count(uint32_t role_id, const std::vector<int>& events, int64_t times) {
    if (events.empty()) return;
    NewDay(role_id);
    AchieveState state = states_.Of(role_id);
    for (int event_id : events) state.counts[event_id] += times;
    Role* role = game_.world.FindRole(role_id);
    std::vector<int> finished;
    int64_t liveness = 0;
    for (const Definition& definition : definitions_) {
      if (std::ranges::find(events, definition.event_id) == events.end() || state.finish[definition.id] == 1)
        continue;
      if (state.counts[definition.event_id] < definition.target) continue;
      state.finish[definition.id] = 1;
      finished.push_back(definition.id);
      if (definition.liveness_task) liveness += definition.awards.At(0)["count"].AsInt64();
    }
    std::vector<AttrChange> changes;
    if (liveness > 0 && role != nullptr) {
      const int64_t points = role->attr.GetInt(OBJ_ATTR::ACTOR_ACTIVITY_EXP) + liveness;
      changes.push_back({OBJ_ATTR::ACTOR_ACTIVITY_EXP, static_cast<double>(points)});
      state.counts[LIVENESS_NUM] = points;
      for (const Definition& prize : prizes_) {
        if (state.finish[prize.id] != 1 && points >= prize.target) {
          state.finish[prize.id] = 1;
          finished.push_back(prize.id);
        }
      }
    }
    const bool kept = game_.world.Store().Transact("achievement event", [&](SQLite::Database&) {
      if (!states_.Keep(role_id, state) ||
          (role != nullptr && !changes.empty() && !game_.SetAttrs(*role, changes)))
        throw std::runtime_error("the event is not kept");
    });
    if (!kept) return Log("achievement event of role", role_id, "not kept");
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr) return;
    // The player hears an event's count with the achievement it finishes, and while a task of the day's
    // liveness is open, whose window shows its progress; the rest (a kill counts in seventeen events) it reads
    // with the achievements' information.
    for (const Definition& definition : definitions_) {
      if (std::ranges::find(events, definition.event_id) == events.end()) continue;
      const bool done_now = std::ranges::find(finished, definition.id) != finished.end();
      const auto flag = state.finish.find(definition.id);
      const bool open = flag == state.finish.end() || flag->second != 1;
      if (!done_now && !(definition.liveness_task && open)) continue;
      session->Send(SCAchieveFinishEventtRigger{
          .achieveId = static_cast<uint16_t>(definition.id),
          .eventid = static_cast<uint16_t>(definition.event_id),
          .achieve_count = static_cast<int32_t>(state.counts[definition.event_id])});
    }
    for (int id : finished)
      session->Send(SCFinishOneAchieve{.achieve_id = static_cast<uint16_t>(id), .badge_id = 1});
  }

  void Claim(Session& session, int achieve_id) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const auto answer = [&](uint8_t result) {
      session.Send(SCAchieveRewardResult{.achieve_id = static_cast<uint16_t>(achieve_id), .result = result});
    };
    NewDay(session.role_id);
    const Definition* definition = Find(achieve_id);
    AchieveState state = states_.Of(session.role_id);
    if (definition == nullptr || state.finish[achieve_id] != 1 || state.reward[achieve_id] != 0) {
      Refuse(session, "nothing to claim", "没有可领取的成就奖励");
      return answer(0);
    }
    state.reward[achieve_id] = 1;
    Json items = Json::Array();
    std::vector<AttrChange> points;
    for (const Json& award : definition->awards.Items()) {
      if (award["type"].AsInt() == AWARD_POINTS) {
        points.push_back({OBJ_ATTR::ACTOR_ACHIEVE_VALUE,
                          role->attr.Get(OBJ_ATTR::ACTOR_ACHIEVE_VALUE) + award["count"].AsDouble()});
      } else if (award["type"].AsInt() != AWARD_LIVENESS) {
        items.Push(award);
      }
    }
    const bool given = GiveAwards(
        game_, *role, items, ItemGetType::AwardItem, "achievement",
        [&] {
          if (!states_.Keep(session.role_id, state)) throw std::runtime_error("the claim is not kept");
        },
        points);
    if (!given) {
      Refuse(session, "the award cannot be given", "背包空间不足，请整理后再领取");
      return answer(0);
    }
    answer(1);
  }

  // Activates the medal or raises it one position, for the position's points and coins.
  void UpgradeMedal(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json badge = game_.world.Table(std::string(TABLES) + "BadgeConfig.json");
    const int64_t medal = role->attr.GetInt(OBJ_ATTR::ACTOR_MEDAL_LEVEL);
    const int64_t level = medal >> MEDAL_SHIFT;
    const int64_t star = medal & STAR_MASK;
    // The reincarnation circle and the level, as the table writes a requirement: circle × 1000 + level.
    const int64_t reached =
        role->attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE) * 1000 + role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
    if (level == 0) {
      if (reached < badge["openLvl"].AsInt64()) return Refuse(session, "the medal is not open yet", "勋章尚未开启");
      if (!game_.SetAttrs(*role,
                          {{OBJ_ATTR::ACTOR_MEDAL_LEVEL, static_cast<double>((1 << MEDAL_SHIFT) | 1)}}))
        return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
      return;
    }
    const int64_t stars = badge["starToLvl"].AsInt64(5);
    const int64_t position = (level - 1) * stars + star;
    const Json row = badge["leveldetail"].At(static_cast<size_t>(position - 1));
    if (position < 1 || !row.IsObject() || !badge["leveldetail"].At(static_cast<size_t>(position)).IsObject())
      return Refuse(session, "the medal is at its top", "勋章已升到最高");
    if (reached < row["circle"].AsInt64() * 1000 + row["level"].AsInt64())
      return Refuse(session, "the step's circle and level are not reached", "等级不足，不能升级勋章");
    const double points = role->attr.Get(OBJ_ATTR::ACTOR_ACHIEVE_VALUE);
    const double need_points = row["needexp"].AsDouble();
    if (points < need_points) return Refuse(session, "too few achievement points", "成就点不足");
    const std::optional<Price> price =
        PriceOrRefuse(session, BOUND_COINS, row["needcoin"], 1, "the medal's upgrade");
    if (!price) return;
    std::optional<std::vector<AttrChange>> changes =
        PaymentOrRefuse(session, *role, *price, "the medal's upgrade");
    if (!changes) return;
    const int64_t next_level = star >= stars ? level + 1 : level;
    const int64_t next_star = star >= stars ? 1 : star + 1;
    changes->push_back({OBJ_ATTR::ACTOR_ACHIEVE_VALUE, points - need_points});
    changes->push_back(
        {OBJ_ATTR::ACTOR_MEDAL_LEVEL, static_cast<double>((next_level << MEDAL_SHIFT) | next_star)});
    if (!game_.SetAttrs(*role, *changes)) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  }

 private:
  // A new server day starts the day's time again; true when it did.
  bool RollOnline(AchieveState& day) const {
    const int64_t midnight = ReadServerClock(game_.world.Now()).midnight;
    return day.online.RollTo(midnight, midnight);
  }

  // The liveness records are a server day's: on another day the tasks and chests are unfinished and
  // unclaimed again, the tasks' counts and the day's liveness (ACTOR_ACTIVITY_EXP) zero, kept together. True
  // when they started again; a record of no day is stamped today's as it stands.
  bool RollLiveness(uint32_t role_id) {
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    Role* role = game_.world.FindRole(role_id);
    AchieveState state = states_.Of(role_id);
    if (state.liveness_day == today || role == nullptr) return false;
    const bool stamped = state.liveness_day == 0;
    state.liveness_day = today;
    if (!stamped) {
      for (const Definition& definition : definitions_) {
        if (!definition.day_refresh) continue;
        state.finish.erase(definition.id);
        state.reward.erase(definition.id);
        if (definition.liveness_task) state.counts[definition.event_id] = 0;
      }
      state.counts[LIVENESS_NUM] = 0;
    }
    const bool kept = game_.world.Store().Transact("a new day of the liveness", [&](SQLite::Database&) {
      if (!states_.Keep(role_id, state) ||
          (!stamped && !game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_ACTIVITY_EXP, 0}})))
        throw std::runtime_error("the new day is not kept");
    });
    if (!kept) Log("the new day of the liveness of role", role_id, "is not kept");
    return kept && !stamped;
  }

  // The events of the atom whose threshold `total` reaches count once, if they have not yet.
  void Reach(uint32_t role_id, int atom, int64_t total) {
    const auto found = thresholds_.find(atom);
    if (found == thresholds_.end()) return;
    const auto& counts = states_.Of(role_id).counts;
    std::vector<int> reached;
    for (const auto& [event, threshold] : found->second) {
      const auto count = counts.find(event);
      if (threshold <= total && (count == counts.end() || count->second == 0)) reached.push_back(event);
    }
    Count(role_id, reached, 1);
  }

  std::vector<int> AtomEvents(int atom) const {
    const auto found = atom_events_.find(atom);
    return found != atom_events_.end() ? found->second : std::vector<int>{};
  }

  static void Mark(SCAchieveInfo& info, int id, int flag, bool set) {
    if (!set || id < 0 || static_cast<size_t>(id) / 4 >= info.reward_flag_t.size()) return;
    auto& byte = info.reward_flag_t[static_cast<size_t>(id) / 4];
    byte = static_cast<int8_t>(static_cast<uint8_t>(byte) | (1u << (2 * (id % 4) + flag)));
  }

  void Read() {
    const int max = game_.world.Table(std::string(TABLES) + "AchieveParam.json")["max"].AsInt(-1);
    const Json events = game_.world.Table(std::string(TABLES) + "achieves/achieveEvent1.json");
    for (int id = 0; id <= max; ++id) {
      const Json row =
          game_.world.Table(std::string(TABLES) + "achieves/achieve" + std::to_string(id) + ".json").At(0);
      if (!row.IsObject() || TableFlag(row["isDelete"])) continue;
      Definition definition{.id = id,
                            .event_id = row["conds"].At(0)["eventId"].AsInt(),
                            .target = row["conds"].At(0)["count"].AsInt64(),
                            .liveness_task = row["showPos"].AsInt() == 2 && row["groupId"].AsInt() == 0,
                            .day_refresh = TableFlag(row["isDayRefresh"]),
                            .awards = row["awards"]};
      if (row["showPos"].AsInt() == 2 && row["groupId"].AsInt() != 0) {
        // A chest opens at the day's liveness named by its event.
        definition.target =
            events.At(static_cast<size_t>(definition.event_id))["conds"].At(0)["params"].At(0).AsInt64();
        prizes_.push_back(definition);
      }
      definitions_.push_back(std::move(definition));
    }
    played_ = {DAILY_LOGIN, PERSONAL_BOSS, WILD_BOSS, ELITE_BOSS, MATERIAL_DUNGEON, ONLINE_TIME};
    for (const Json& group : game_.world.Table(std::string(BOSS_TABLE))["BossChallengeConfig"].Items()) {
      auto& bosses = group["bossType"].AsInt() == PERSONAL_BOSS_KIND ? personal_bosses_ : wild_bosses_;
      for (const Json& boss : group["bosses"].Items()) {
        bosses.insert(boss["bossId"].AsInt());
        if (group["bossType"].AsInt() == ELITE_BOSS_KIND) elite_bosses_.insert(boss["bossId"].AsInt());
      }
    }
    std::set<int> played_atoms{ACHIEVE_EVENT_LOGIN, LEVEL_UP, PASS_FUBEN, ATTACK_MONSTER_NUM};
    for (const DeedEvents& row : DeedTable()) played_atoms.insert(row.atoms.begin(), row.atoms.end());
    for (size_t position = 0; position < events.Size(); ++position) {
      const int atom = events.At(position)["atomEventId"].AsInt();
      const int event = static_cast<int>(position);
      if (atom == LIVENESS_NUM) played_.insert(event);
      if (!played_atoms.contains(atom)) continue;
      played_.insert(event);
      // An event with a threshold counts once, when its atom's total reaches it; any other event of the atom
      // counts every time its atom happens (each kill, each login day, each level gained).
      const Json conds = events.At(position)["conds"];
      if (const Json threshold = conds.At(0)["params"].At(0);
          conds.Size() == 1 && conds.At(0)["paramType"].AsInt() == THRESHOLD_PARAM_TYPE &&
          conds.At(0)["params"].Size() == 1 && threshold.IsNumber()) {
        thresholds_[atom].emplace_back(event, threshold.AsInt64());
      } else {
        atom_events_[atom].push_back(event);
      }
    }
    for (const DeedEvents& row : DeedTable()) played_.insert(row.events.begin(), row.events.end());
  }

 public:
  const Definition* Find(int id) const {
    for (const Definition& definition : definitions_) {
      if (definition.id == id) return &definition;
    }
    return nullptr;
  }
  // The atoms and the liveness tasks of a deed.
  static const DeedEvents* EventsOf(Deed deed) {
    for (const DeedEvents& row : DeedTable())
      if (row.deed == deed) return &row;
    return nullptr;
  }
  // Whether play counts the event: the atoms that play counts, the day's liveness and the deeds' tasks.
  bool Played(int event) const { return played_.contains(event); }

 private:
  Game& game_;
  KeptStates<AchieveState> states_;
  std::vector<Definition> definitions_;  // The prizes among them.
  std::vector<Definition> prizes_;
  std::map<int, std::vector<int>> atom_events_;  // By atom, its events without a threshold.
  std::map<int, std::vector<std::pair<int, int64_t>>> thresholds_;  // By atom, its events and thresholds.
  std::set<int> played_;
  std::set<int> personal_bosses_;  // The monsters of the personal bosses' challenge.
  std::set<int> wild_bosses_;      // The monsters of the boss hall's other kinds.
  std::set<int> elite_bosses_;     // Among them, the elite bosses'.
  std::set<uint32_t> present_;           // The roles that entered the world in this run and are in it.
  int64_t told_day_ = 0;                 // The midnight of the day the roles in the world were last told of.
  int64_t online_looked_at_ = 0;  // The server's second of the last look at the online time.
  bool has_arrival_ = false;      // A role has arrived since that look.
};

}  // namespace

void AddAchieveHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<AchieveRules>(game);
  game.On<CSAchieveInfoReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSAchieveInfoReq&) {
    rules->SendInfo(session);
  });
  game.On<CSAchieveRewardReq>(Stage::IN_WORLD,
                              [rules](Game&, Session& session, const CSAchieveRewardReq& request) {
                                rules->Claim(session, request.achieve_id);
                              });
  game.On<CSAchieveUpgradeMedal>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSAchieveUpgradeMedal&) { rules->UpgradeMedal(session); });
  game.monster_killed
      .Connect([rules](uint32_t role_id, int monster_id, int64_t) {
        rules->Happen(role_id, ATTACK_MONSTER_NUM, 1);
        rules->Count(role_id, rules->BossEventsOf(monster_id), 1);
      })
      .Detach();
  game.deed_done
      .Connect([rules](uint32_t role_id, Deed deed, int64_t times) {
        const DeedEvents* row = AchieveRules::EventsOf(deed);
        if (row == nullptr) return;
        for (int atom : row->atoms) rules->Happen(role_id, atom, times);
        rules->Count(role_id, row->events, times);
      })
      .Detach();
  game.role_entered
      .Connect([rules](Session* session, Role*) {
        // The login task is done once a day: its event's count holds the day's liveness afterwards.
        rules->NewDay(session->role_id);
        if (!rules->Finished(session->role_id, DAILY_LOGIN)) rules->Count(session->role_id, DAILY_LOGIN, 1);
        rules->CountLoginDay(session->role_id);
        rules->Arrive(session->role_id);
      })
      .Detach();
  // A role online across the server's midnight counts the new login day as an entry would.
  game.day_began
      .Connect([&game, rules](int64_t) {
        for (const Session* session : game.Sessions(Stage::IN_WORLD)) rules->CountLoginDay(session->role_id);
      })
      .Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Leave(session->role_id); }).Detach();
  game.ticked
      .Connect([rules](int64_t) {
        rules->CheckDay();
        rules->CountOnlineTime();
      })
      .Detach();
  game.levelled_up
      .Connect([rules](uint32_t role_id, int from, int to) { rules->CountLevels(role_id, from, to); })
      .Detach();
  game.dungeon_passed
      .Connect([rules](uint32_t role_id, int fuben_id) {
        rules->Happen(role_id, PASS_FUBEN, 1);
        if (rules->IsMaterialDungeon(fuben_id)) rules->Count(role_id, MATERIAL_DUNGEON, 1);
      })
      .Detach();
  // Only the events of what this server does not play: what it plays is counted from play alone.
  control.Add("game/achieve/event", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    const int event = args["event_id"].AsInt(-1);
    const int64_t times = args["times"].AsInt64(1);
    if (event < 0 || event > UINT16_MAX || times < 1) throw ControlError("no such event or count");
    if (rules->Played(event)) throw ControlError("the event comes from play");
    rules->Count(session.role_id, event, times);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
