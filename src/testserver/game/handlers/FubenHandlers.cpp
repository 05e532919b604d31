#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OwnFightPlace.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// The dungeons by id: scene, entry tile, name, type, minutes, entries a day and pass condition.
const std::string TABLE = "server/config/fuben/FuBen.json";
// The tower defence: one dungeon of its own table, played where the role stands.
const std::string TAFANG_TABLE = "server/config/fuben/TafangFubenCfg.json";
// The rows the players' task panel shows: their doubleConsume is the doubled claim's price, in ingots.
const std::string MATERIAL_AWARD_TABLE = "server/config/fuben/FubenAwardCfg.json";
const std::string BOSS_TABLE = "server/config/fuben/GameFubenCfg.json";
constexpr int MATERIAL = 2, PERSONAL_BOSS = 3, TAFANG = 6;
constexpr int SWEEP = 1, SWEEP_DRAW = 2;
// The kinds of a claim or a draw: the table's reward, or twice the reward for a price.
constexpr int COMMON_DRAW = 1, GOLD_DRAW = 2;
constexpr const char* TIP_BAG_FULL = "背包空间不足";
constexpr const char* TIP_TOO_FEW_TO_ENTER = "进入副本所需道具不足";
constexpr const char* TAFANG_NAME = "塔防";
// What the tower defence's placed towers strike: monsters by item, a blow no monster outlasts, within reach.
const std::map<int, int> TAFANG_TOWER_STRIKES = {{825, 1}, {826, 2}, {827, 2}, {828, 3}};
constexpr int TOWER_FORCE = 1'000'000;
constexpr int TOWER_REACH = 60;
// The functions of the tower defence keeper's page.
constexpr std::string_view TAFANG_ENTER = "tafang_enter";
constexpr std::string_view CLOSE_DIALOG = "CloseNpcDialog";
// The tower defence's monsters come in this many waves, evenly over its time.
constexpr int TAFANG_WAVES = 12;
// The on-hook guide's kind that points at the auto-battle button without starting it.
constexpr uint8_t ON_HOOK_HINT = 1;

// Logs the refusal and tells the player `tip`.
void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "dungeon request", why, std::move(tip));
}

// The visit under way, and the place the role is sent back to.
struct Visit {
  int fuben_id = 0;
  int back_scene = 0;
  Tile back;
  int kills = 0;
  bool finished = false;
  bool rewarded = false;
  bool waves_started = false;  // The tower defence's waves.
  int64_t waves_start = 0;     // On the game's clock, in seconds.
  int waves_called = 0;
  int64_t experience = 0;      // What the tower defence has paid so far.
  std::set<int64_t> monsters;  // The visit's monsters still standing.
  int64_t ends_at = 0;         // Unix time at which the dungeon's time (`fbTime`) is up; 0 for none.
  std::vector<int> towers;     // The tower defence's placed towers, by the monsters each strikes.
  // The server day whose entries kept in the store count the visit's entry; none for the tower defence,
  // which takes none, and none once a new day of its role's has forgotten them.
  std::optional<int64_t> counted_on;
};

// The entries a role has used on its last day of play, by dungeon, as the store keeps them.
// A sweep made waits for its draw, also past the day's end.
struct DayEntries {
  int64_t day = 0;  // The server day (`ServerDayOf`) that `used` counts.
  std::map<int, int> used;
  int sweep = 0;  // The dungeon whose sweep awaits its draw.

  Json ToJson() const {
    Json by_dungeon = Json::Object();
    for (const auto& [fuben_id, count] : used) by_dungeon.Set(std::to_string(fuben_id), count);
    return Json::Object({{"day", day}, {"used", by_dungeon}, {"sweep", sweep}});
  }
  static DayEntries FromJson(const Json& record) {
    DayEntries entries{.day = KeptServerDay(record["day"].AsInt64()), .sweep = record["sweep"].AsInt()};
    for (const auto& [key, count] : record["used"].Members())
      entries.used[std::atoi(key.c_str())] = count.AsInt();
    return entries;
  }
};

// What the server holds of a role's dungeons while it runs; the entries and the sweeps are kept in the store.
struct FubenState {
  std::optional<Visit> visit;
};

// The award entries twice over.
Json Doubled(const Json& awards) {
  Json doubled = Json::Array();
  for (const Json& award : awards.Items())
    doubled.Push(Json::Object({{"type", award["type"]},
                               {"id", award["id"]},
                               {"count", award["count"].AsInt64() * 2},
                               {"bind", award["bind"]}}));
  return doubled;
}

class FubenRules {
 public:
  FubenRules(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game), scenes_(std::move(scenes)), entries_(game.world, "role_fuben_entries") {
    compared_ = game.world.CompareHeld([this](World& kept) { return VisitsDifference(kept); });
  }

  // A row of the dungeon table; null for any other id.
  Json Row(int fuben_id) const { return game_.world.Table(TABLE)[std::to_string(fuben_id)]; }

  // Refuses, with the level in the tip, a role below the dungeon's minLevel (the level its list shows).
  bool RefusedBelowItsLevel(Session& session, const Role& role, int fuben_id) {
    const int level = Row(fuben_id)["minLevel"].AsInt();
    if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) >= level) return false;
    Refuse(session, fmt::format("below level {} of dungeon {}", level, fuben_id),
           fmt::format("{}级才能进入该副本", level));
    return true;
  }

  int Rest(uint32_t role_id, int fuben_id) {
    const int total = Row(fuben_id)["enterTimes"].AsInt();
    const DayEntries today = Today(role_id);
    const auto used = today.used.find(fuben_id);
    return std::max(0, total - (used != today.used.end() ? used->second : 0));
  }

  // The role's entries of the server's day; a new day of its clock gives every entry back.
  DayEntries Today(uint32_t role_id) {
    const int64_t today = ServerToday(game_.world);
    const DayEntries& kept = entries_.Of(role_id);
    return kept.day == today ? kept : DayEntries{.day = today, .sweep = kept.sweep};
  }

  // The cost of the dungeon's next entry: the items of its entry table (`enterCfg.consumes`) once the entries
  // left are no more than its paid entries (`consumeTimes`, and for each month card the role holds its
  // `ConcVipTimes` more); none before that, and none for a dungeon without the table.
  Json EntryCost(const Role& role, int fuben_id) {
    const Json enter = Row(fuben_id)["enterCfg"];
    if (!enter["consumes"].IsArray()) return Json::Array();
    int paid = enter["consumeTimes"].AsInt();
    const int cards[] = {OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE,
                         OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE};
    for (size_t card = 0; card < std::size(cards); ++card)
      if (role.attr.Get(cards[card]) > 0) paid += std::max(0, enter["ConcVipTimes"].At(card).AsInt());
    return paid < Rest(role.id, fuben_id) ? Json::Array() : enter["consumes"];
  }

  // False, told to the player, when the bag holds too few of the next entry's cost, or the cost is of a kind
  // an entry cannot take.
  bool AffordsEntry(Session& session, const Role& role, int fuben_id) {
    BagEquipmentItems items(game_);
    for (const Json& cost : EntryCost(role, fuben_id).Items()) {
      if (cost["type"].AsInt() != tagAwardType::qatEquipment) {
        Refuse(session, fmt::format("entry cost of kind {}", cost["type"].AsInt()), TIP_NOT_POSSIBLE);
        return false;
      }
      if (items.Count(role.id, cost["id"].AsInt()) < cost["count"].AsInt64()) {
        Refuse(session, fmt::format("too few of item {} to enter", cost["id"].AsInt()), TIP_TOO_FEW_TO_ENTER);
        return false;
      }
    }
    return true;
  }

  // Takes the next entry's cost from the bag and keeps `entries` (the entry counted) with `also`, in one
  // transaction; false, told to the player with `tip`, when any of it fails, and then nothing is taken.
  bool PayEntry(Session& session, Role& role, int fuben_id, const DayEntries& entries,
                const std::function<void()>& also, std::string tip) {
    if (!AffordsEntry(session, role, fuben_id)) return false;
    const Json cost = EntryCost(role, fuben_id);
    BagEquipmentItems items(game_);
    const bool taken = game_.world.Store().Transact("a dungeon's entry", [&](SQLite::Database&) {
      for (const Json& row : cost.Items())
        if (!items.Consume(role.id, row["id"].AsInt(), row["count"].AsInt64()))
          throw std::runtime_error("the entry's cost is not taken");
      if (!entries_.Keep(role.id, entries)) throw std::runtime_error("the entry is not kept");
      if (also) also();
    });
    if (!taken) {
      items.Forget();
      Refuse(session, "the entry is not taken", std::move(tip));
      return false;
    }
    items.Tell();
    return true;
  }

  void TellEntries(Session& session) {
    SCFuBenEnterInfo info;
    for (const auto& [key, row] : game_.world.Table(TABLE).Members()) {
      const int fuben_id = std::atoi(key.c_str());
      info.fuben_list.push_back({.fuben_id = fuben_id,
                                 .fuben_type = static_cast<uint8_t>(row["fubenType"].AsInt()),
                                 .rest_enter_times = static_cast<uint8_t>(Rest(session.role_id, fuben_id)),
                                 .total_enter_times = static_cast<uint8_t>(row["enterTimes"].AsInt())});
    }
    session.Send(info);
    // A sweep awaiting its draw is told with the list, as its sweep's answer told it: a client that has
    // restarted or let its window go shows the draw buttons again, and the paid reward stays drawable.
    if (const int sweep = Today(session.role_id).sweep; sweep != 0)
      session.Send(SCFastCompleteFuBenRet{.fuben_id = static_cast<uint16_t>(sweep),
                                          .rest_times = static_cast<uint16_t>(Rest(session.role_id, sweep)),
                                          .isFastCompleteFuBen = static_cast<uint16_t>(sweep)});
  }

  Json Tafang() const { return game_.world.Table(TAFANG_TABLE); }
  bool IsTafang(int fuben_id) const { return fuben_id > 0 && Tafang()["fubenId"].AsInt() == fuben_id; }

  // The tower defence has no scene of its own: its visit starts where the role stands, and the waves start
  // on the client's request.
  void EnterTafang(Session& session, Role& role, int fuben_id) {
    Remember(session.role_id);
    FubenState& state = states_[session.role_id];
    state.visit = Visit{.fuben_id = fuben_id,
                        .back_scene = role.scene_id,
                        .back = {static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_X)),
                                 static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_Y))}};
    // No time runs before the waves start.
    session.Send(SCEnterFubenInit{.fuben_id = fuben_id, .fuben_type = TAFANG, .fuben_name = TAFANG_NAME});
  }

  // A tower defence item used in its visit is placed as a tower, which strikes down monsters of the waves
  // nearest the role, by its kind (箭塔 one, 冰霜塔 and 烈焰塔 two, 雷霆塔 three): at once while the waves run,
  // and again at each wave's arrival.
  void TafangItemUsed(uint32_t role_id, int item_id) {
    FubenState& state = states_[role_id];
    if (!state.visit || !IsTafang(state.visit->fuben_id) || state.visit->finished) return;
    const auto strikes = TAFANG_TOWER_STRIKES.find(item_id);
    if (strikes == TAFANG_TOWER_STRIKES.end()) return;
    Remember(role_id);
    state.visit->towers.push_back(strikes->second);
    Log(fmt::format("tower defence item {} placed by role {}", item_id, role_id));
    if (state.visit->waves_started) StrikeNearest(role_id, *state.visit, strikes->second);
  }

  // Strikes down up to `count` of the visit's monsters nearest the role; each counts as its kill.
  void StrikeNearest(uint32_t role_id, const Visit& visit, int count) {
    const Role* role = game_.world.FindRole(role_id);
    const Scene* scene = role != nullptr ? scenes_->FindScene(role->scene_id) : nullptr;
    if (scene == nullptr) return;
    const Tile here{static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)),
                    static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))};
    std::vector<std::pair<int, int64_t>> by_distance;  // Tiles away, object id.
    for (const int64_t id : visit.monsters) {
      if (const SceneObject* monster = scene->Find(id))
        by_distance.push_back(
            {std::max(std::abs(monster->tile.x - here.x), std::abs(monster->tile.y - here.y)), id});
    }
    std::ranges::sort(by_distance);
    by_distance.resize(std::min(by_distance.size(), static_cast<size_t>(std::max(0, count))));
    // A kill may end the visit: the ids are taken first.
    for (const auto& [distance, id] : by_distance)
      scenes_->Fight().Strike(*role, id, TOWER_FORCE, TOWER_REACH);
  }

  void StartTafang(Session& session) {
    FubenState& state = states_[session.role_id];
    if (!state.visit || !IsTafang(state.visit->fuben_id)) return Refuse(session, "not in the tower defence", "你不在塔防副本中");
    if (state.visit->waves_started) return Refuse(session, "the waves run already", "怪物已经开始进攻");
    Remember(session.role_id);
    state.visit->waves_started = true;
    state.visit->waves_start = game_.world.Now();
    Log(fmt::format("tower defence of role {} started", session.role_id));
    session.Send(SCEnterFubenInit{.fuben_id = state.visit->fuben_id,
                                  .fuben_type = TAFANG,
                                  .fuben_name = TAFANG_NAME,
                                  .fuben_left_time = static_cast<uint32_t>(Tafang()["finishTime"].AsInt())});
    session.Send(
        SCFubenMonsterNum{.fuben_id = static_cast<uint8_t>(state.visit->fuben_id), .cur_monster_num = 0});
    RunWaves(session, *state.visit);
  }

  // On the game's clock: the tower defence's waves come evenly over its time, the first at its start, and
  // it ends when its time is up or every monster of its waves is killed.
  void Tick() {
    // A visit whose time is up ends as at the dungeon's exit: the role goes back, and is told why.
    std::vector<std::pair<uint32_t, int>> timed_out;
    for (const auto& [role_id, state] : states_)
      if (state.visit && state.visit->ends_at > 0 && game_.world.Now() >= state.visit->ends_at)
        timed_out.emplace_back(role_id, state.visit->fuben_id);
    for (const auto& [role_id, fuben_id] : timed_out) {
      Session* session = game_.SessionOf(role_id);
      if (session == nullptr) continue;
      Log(fmt::format("dungeon {} of role {} is over: its time is up", fuben_id, role_id));
      TellRefusal(*session, "副本时间已到");
      Leave(*session, fuben_id);
    }
    for (auto& [role_id, state] : states_) {
      if (!state.visit || !state.visit->waves_started || state.visit->finished) continue;
      if (Session* session = game_.SessionOf(role_id)) RunWaves(*session, *state.visit);
    }
  }

  void RunWaves(Session& session, Visit& visit) {
    const Json table = Tafang();
    const int seconds = std::max(1, table["finishTime"].AsInt());
    const int total = table["totalMonsterNum"].AsInt();
    const int64_t elapsed = game_.world.Now() - visit.waves_start;
    const int due = std::min<int64_t>(TAFANG_WAVES, 1 + elapsed * TAFANG_WAVES / seconds);
    if (elapsed >= seconds || visit.waves_called < due) Remember(session.role_id);
    if (elapsed >= seconds) return Finish(session, visit);
    const Role* role = game_.world.FindRole(session.role_id);
    bool arrived = false;
    for (; visit.waves_called < due && role != nullptr; ++visit.waves_called) {
      const int count =
          total * (visit.waves_called + 1) / TAFANG_WAVES - total * visit.waves_called / TAFANG_WAVES;
      for (const int64_t id : scenes_->SpawnMonsters(
               visit.back_scene, visit.back, scenes_->DungeonMonster(visit.fuben_id), count, session.role_id))
        visit.monsters.insert(id);
      arrived = true;
    }
    if (!arrived) return;
    // The placed towers strike at the wave; a copy, since the kills may end the visit.
    const std::vector<int> towers = visit.towers;
    for (const int strikes : towers) {
      if (visit.finished) break;
      StrikeNearest(session.role_id, visit, strikes);
    }
  }

  void Finish(Session& session, Visit& visit) {
    if (visit.finished) return;
    visit.finished = true;
    Log(fmt::format("dungeon {} of role {} finished", visit.fuben_id, session.role_id));
    session.Send(SCFinishFuBen{.fuben_id = static_cast<uint8_t>(visit.fuben_id)});
    game_.dungeon_passed.Emit(session.role_id, visit.fuben_id);
  }

  // A kill of one of the visit's monsters counts towards its pass condition.
  void Killed(uint32_t role_id, int64_t obj_id) {
    FubenState& state = states_[role_id];
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr || !state.visit || !state.visit->monsters.contains(obj_id)) return;
    Remember(role_id);
    state.visit->monsters.erase(obj_id);
    if (IsTafang(state.visit->fuben_id)) EarnTafangShare(role_id, *state.visit);
    Count(*session, *state.visit);
  }

  // The tower defence pays its whole experience over its monsters: each kill earns an even share, so that
  // a role that kills them all has gained the table's total.
  void EarnTafangShare(uint32_t role_id, Visit& visit) {
    Role* role = game_.world.FindRole(role_id);
    const Json table = Tafang();
    const int64_t total = table["totalExp"].AsInt64();
    const int64_t monsters = table["totalMonsterNum"].AsInt64();
    if (role == nullptr || total <= 0 || monsters <= 0 || visit.kills >= monsters) return;
    const int64_t share = total * (visit.kills + 1) / monsters - total * visit.kills / monsters;
    if (!GainExperience(game_, *role, share)) return;
    visit.experience += share;
    // Its rows and its result window show what it has paid.
    if (Session* session = SessionOf(game_, role_id))
      session->Send(SCFubenCumulativeExp{
          .cumulative_exp = static_cast<uint32_t>(std::clamp<int64_t>(visit.experience, 0, UINT32_MAX))});
  }

  void Enter(Session& session, int fuben_id) {
    Role* role = game_.world.FindRole(session.role_id);
    const Json row = Row(fuben_id);
    FubenState& state = states_[session.role_id];
    if (role == nullptr) return;
    if (state.visit) return Refuse(session, "already in a dungeon", "你已经在副本中");
    if (row.IsNull() && IsTafang(fuben_id)) {
      // Its waves are called up round where it starts.
      if (StandsOnSafeTile(*scenes_, *role))
        return Refuse(session, "the role stands on a safe tile", TIP_OWN_FIGHT_IN_SAFE);
      return EnterTafang(session, *role, fuben_id);
    }
    if (row.IsNull()) return Refuse(session, fmt::format("no dungeon {}", fuben_id), "没有这个副本");
    if (RefusedBelowItsLevel(session, *role, fuben_id)) return;
    if (Rest(session.role_id, fuben_id) <= 0) return Refuse(session, "no entries left today", "今日进入次数已用完");
    const Visit visit{.fuben_id = fuben_id,
                      .back_scene = role->scene_id,
                      .back = {static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)),
                               static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))}};
    const Tile tile{row["enterPos"]["x"].AsInt(), row["enterPos"]["y"].AsInt()};
    if (!AffordsEntry(session, *role, fuben_id)) return;
    const Game::DungeonToll& toll = game_.dungeon_toll;
    if (toll.may_pay && !toll.may_pay(session, *role, fuben_id)) return;
    DayEntries entries = Today(session.role_id);
    ++entries.used[fuben_id];
    // The toll is taken with the entry and the teleport: an entry that fails takes none of them.
    if (!PayEntry(
            session, *role, fuben_id, entries,
            [&] {
              if (toll.pay) toll.pay(*role, fuben_id);
              if (!scenes_->Teleport(*role, row["sceneID"].AsInt(), tile))
                throw std::runtime_error("the scene cannot be entered");
            },
            "现在不能进入副本"))
      return;
    Remember(session.role_id);
    state.visit = visit;
    state.visit->counted_on = entries.day;
    if (const int seconds = row["fbTime"].AsInt(); seconds > 0)
      state.visit->ends_at = game_.world.Now() + seconds;
    for (const int64_t id : scenes_->SpawnMonsters(row["sceneID"].AsInt(), tile,
                                                   scenes_->DungeonMonster(fuben_id), Needed(fuben_id)))
      state.visit->monsters.insert(id);
    const int type = row["fubenType"].AsInt();
    const auto seconds = static_cast<uint32_t>(row["fbTime"].AsInt());
    session.Send(SCEnterFubenInit{.fuben_id = fuben_id,
                                  .fuben_type = static_cast<uint8_t>(type),
                                  .fuben_name = row["fbname"].AsString(),
                                  .fuben_left_time = seconds});
    session.Send(SCFuBenEnterTimers{.fuben_id = static_cast<uint16_t>(fuben_id),
                                    .rest_times = static_cast<uint8_t>(Rest(session.role_id, fuben_id))});
    if (type == MATERIAL)
      session.Send(SCIntoMaterialFBDataInfo{.fuben_id = fuben_id, .fuben_type = type, .restTime = seconds});
    session.Send(SCGEnterFubenReq{});  // The entry is answered: windows opened to enter close.
    session.Send(SCOpenOnHookGuide{.on_hook_type = ON_HOOK_HINT});  // Its monsters are fought by auto-battle.
    game_.dungeon_entered.Emit(session.role_id, fuben_id);
  }

  // Sends the role back to where it entered from.
  void Leave(Session& session, int fuben_id) {
    FubenState& state = states_[session.role_id];
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!state.visit || state.visit->fuben_id != fuben_id) return Refuse(session, "not in that dungeon", "你不在这个副本中");
    Remember(session.role_id);
    Clear(*state.visit);
    const Visit visit = *state.visit;
    state.visit.reset();
    if (IsTafang(fuben_id) && role->scene_id == visit.back_scene) {
      // Played where the role stood: nothing to go back to.
    } else if (!scenes_->Teleport(*role, visit.back_scene, visit.back)) {
      Refuse(session, "the way back is closed", "无法返回原来的地方");
    }
    session.Send(SCFuBenExit{.fuben_id = fuben_id});
  }

  // The claim of the task panel's rows (`kind` the visit's type: a personal boss or a material dungeon):
  // the pass reward once, doubled for the rows' doubleConsume in ingots. Answered with its result, 0 with a
  // tip for a refusal.
  void Claim(Session& session, int kind, int reward_type) {
    FubenState& state = states_[session.role_id];
    const auto answer = [&session](int fuben_id, bool granted) {
      session.Send(SCRecFuBenRewardRes{.fuben_id = static_cast<uint8_t>(fuben_id),
                                       .result = static_cast<uint8_t>(granted ? 1 : 0)});
    };
    if (!state.visit) {
      Refuse(session, "no dungeon to reward", "你不在副本中");
      return answer(0, false);
    }
    Visit& visit = *state.visit;
    const auto refuse = [&](std::string_view why, std::string tip) {
      Refuse(session, why, std::move(tip));
      answer(visit.fuben_id, false);
    };
    if (Row(visit.fuben_id)["fubenType"].AsInt() != kind)
      return refuse("another kind of dungeon", TIP_NOT_POSSIBLE);
    if (!visit.finished) return refuse("the dungeon is not passed", "副本尚未完成");
    if (visit.rewarded) return refuse("the reward is taken", "奖励已领取");
    if (reward_type != COMMON_DRAW && reward_type != GOLD_DRAW)
      return refuse("no such reward", "没有这种领取方式");
    const Price price{.money = INGOTS,
                      .amount = reward_type == GOLD_DRAW ? DoubledClaimPrice(visit.fuben_id) : 0};
    if (!GivePass(session, visit.fuben_id, reward_type == GOLD_DRAW, price, {}))
      return answer(visit.fuben_id, false);
    visit.rewarded = true;
    answer(visit.fuben_id, true);
  }

  // The draw of a passed visit takes its reward (doubled for the gold draw's price) and ends it: the role
  // goes back with SCFuBenExit.
  void Draw(Session& session, int fuben_id, int draw_type) {
    FubenState& state = states_[session.role_id];
    if (!state.visit || state.visit->fuben_id != fuben_id) return Refuse(session, "no such visit to draw", "你不在这个副本中");
    if (!state.visit->finished || state.visit->rewarded) return Refuse(session, "nothing to draw", "没有可领取的奖励");
    if (draw_type != COMMON_DRAW && draw_type != GOLD_DRAW)
      return Refuse(session, "no such draw", "没有这种领取方式");
    const Price price = draw_type == GOLD_DRAW ? GoldDrawPrice(fuben_id) : Price{};
    if (!GivePass(session, fuben_id, draw_type == GOLD_DRAW, price, {})) return;
    state.visit->rewarded = true;
    Log(fmt::format("dungeon {} drawn by role {}, kind {}", fuben_id, session.role_id, draw_type));
    Leave(session, fuben_id);
  }

  // A sweep takes an entry; its reward waits for its draw, drawn as a visit's.
  void Sweep(Session& session, const CSFastCompleteFuBenReq& request) {
    if (Row(request.fuben_id)["fubenType"].AsInt() != MATERIAL)
      return Refuse(session, "only material dungeons sweep", "只有材料副本可以扫荡");
    DayEntries entries = Today(session.role_id);
    if (request.operatorType == SWEEP) {
      if (states_[session.role_id].visit)
        return Refuse(session, "no sweep inside a dungeon", "副本中不能扫荡");
      if (entries.sweep != 0) return Refuse(session, "a sweep awaits its draw", "请先领取扫荡奖励");
      Role* role = game_.world.FindRole(session.role_id);
      if (role == nullptr || RefusedBelowItsLevel(session, *role, request.fuben_id)) return;
      if (Rest(session.role_id, request.fuben_id) <= 0)
        return Refuse(session, "no entries left today", "今日进入次数已用完");
      ++entries.used[request.fuben_id];
      entries.sweep = request.fuben_id;
      if (!PayEntry(session, *role, request.fuben_id, entries, {}, "现在不能扫荡")) return;
    } else if (request.operatorType == SWEEP_DRAW) {
      if (entries.sweep != request.fuben_id)
        return Refuse(session, "no sweep to draw", "没有可领取的扫荡奖励");
      const int draw = request.awardReat;
      if (draw != COMMON_DRAW && draw != GOLD_DRAW)
        return Refuse(session, "no such draw", "没有这种领取方式");
      entries.sweep = 0;
      const Price price = draw == GOLD_DRAW ? GoldDrawPrice(request.fuben_id) : Price{};
      if (!GivePass(session, request.fuben_id, draw == GOLD_DRAW, price, [&] {
            if (!entries_.Keep(session.role_id, entries)) throw std::runtime_error("the sweep is not kept");
          }))
        return;
    } else {
      return Refuse(session, "no such sweep step", "没有这种扫荡操作");
    }
    session.Send(
        SCFastCompleteFuBenRet{.fuben_id = static_cast<uint16_t>(request.fuben_id),
                               .rest_times = static_cast<uint16_t>(Rest(session.role_id, request.fuben_id)),
                               .isFastCompleteFuBen = static_cast<uint16_t>(Today(session.role_id).sweep)});
  }

  // Gives the dungeon's pass awards (twice over when `doubled`) for `price`, with `keep` in the same
  // transaction; false, told to the player, when the money falls short or the bag or the store do not take
  // it.
  bool GivePass(Session& session, int fuben_id, bool doubled, const Price& price,
                const std::function<void()>& keep) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return false;
    const Json awards = Row(fuben_id)["passCfg"]["awards"];
    std::vector<AttrChange> paid;
    if (price.amount != 0) {
      const std::optional<std::vector<AttrChange>> payment =
          PaymentOrRefuse(session, *role, price, "a dungeon's doubled reward");
      if (!payment) return false;
      paid = *payment;
    }
    if (!GiveAwards(game_, *role, doubled ? Doubled(awards) : awards, ItemGetType::AwardItem,
                    "a dungeon's reward", keep, paid)) {
      Refuse(session, "the reward does not go in", TIP_BAG_FULL);
      return false;
    }
    return true;
  }

  // The ingots of a doubled claim: the doubleConsume of the dungeon's row of the task panel's tables.
  int64_t DoubledClaimPrice(int fuben_id) const {
    const auto price_in = [fuben_id](const Json& rows) -> std::optional<int64_t> {
      for (const Json& row : rows.Items())
        if (row["fubenId"].AsInt() == fuben_id) return row["doubleConsume"]["count"].AsInt64();
      return std::nullopt;
    };
    return price_in(game_.world.Table(MATERIAL_AWARD_TABLE))
        .value_or(price_in(game_.world.Table(BOSS_TABLE)["fubenList"]).value_or(0));
  }

  // The gold draw's price: the first cost of the dungeon's second draw kind, in its money.
  Price GoldDrawPrice(int fuben_id) const {
    const Json cost = Row(fuben_id)["passCfg"]["getAwardsType"].At(1)["consumes"].At(0);
    return {.money = cost["type"].AsInt(INGOTS), .amount = std::max<int64_t>(0, cost["count"].AsInt64())};
  }

  // Counts a kill in the visit; the pass condition's count finishes it.
  void Count(Session& session, Visit& visit) {
    ++visit.kills;
    const auto id = static_cast<uint8_t>(visit.fuben_id);
    session.Send(SCFubenMonsterNum{.fuben_id = id,
                                   .cur_monster_num = static_cast<uint8_t>(std::min(visit.kills, 255))});
    session.Send(SCKillMonsterNum{.kill_num = visit.kills});
    session.Send(SCFuBenKillMonsterInfo{.kill_count = static_cast<uint16_t>(visit.kills)});
    if (visit.kills >= Needed(visit.fuben_id)) Finish(session, visit);
  }

  int Needed(int fuben_id) const {
    return IsTafang(fuben_id) ? Tafang()["totalMonsterNum"].AsInt()
                              : Row(fuben_id)["passCfg"]["passConds"].At(0)["count"].AsInt();
  }

  // Puts the role's visit back as it is now when the store undoes the change under way: the scene puts back
  // the monsters the change took and takes away those it called up. Called before each change of it.
  void Remember(uint32_t role_id) {
    if (!game_.world.HasStore()) return;
    game_.world.Store().OnUndo([this, role_id, before = states_[role_id]] { states_[role_id] = before; });
  }

  // The monsters of a visit that ends leave with it.
  void Clear(Visit& visit) {
    for (const int64_t id : visit.monsters) scenes_->Despawn(id, false);
    visit.monsters.clear();
  }

  // The scene a visit is played in: the dungeon's own, or, for the tower defence, where the role stood.
  int VisitScene(const Visit& visit) const {
    return IsTafang(visit.fuben_id) ? visit.back_scene : Row(visit.fuben_id)["sceneID"].AsInt();
  }

  // A role that leaves its visit's scene by any road (a revive at home, a teleport stone, a quick transport,
  // a door) has ended the visit: its monsters go with it, and the client is told as at the dungeon's exit.
  // The dungeon's own ways in and out change the visit before the role moves, so they pass here untouched.
  void SceneChanged(Session& session, const Role& role) {
    FubenState& state = states_[session.role_id];
    if (!state.visit || role.scene_id == VisitScene(*state.visit)) return;
    const int fuben_id = state.visit->fuben_id;
    Remember(session.role_id);
    Clear(*state.visit);
    state.visit.reset();
    Log(fmt::format("dungeon {} of role {} ended: the role left its scene for scene {}", fuben_id, role.id,
                    role.scene_id));
    session.Send(SCFuBenExit{.fuben_id = fuben_id});
  }

  // A role that leaves the world inside a dungeon comes back where it entered from.
  void Forget(const Session& session) {
    FubenState& state = states_[session.role_id];
    Role* role = game_.world.FindRole(session.role_id);
    if (state.visit) Remember(session.role_id);
    if (state.visit) Clear(*state.visit);
    if (state.visit && role != nullptr)
      game_.world.SetPlace(*role, state.visit->back_scene, state.visit->back.x, state.visit->back.y);
    state.visit.reset();
  }

  Json StateOf(uint32_t role_id) {
    const FubenState& state = states_[role_id];
    Json entries = Json::Object();
    for (const auto& [key, row] : game_.world.Table(TABLE).Members())
      entries.Set(key, Rest(role_id, std::atoi(key.c_str())));
    return Json::Object({{"fuben_id", state.visit ? state.visit->fuben_id : 0},
                         {"kills", state.visit ? state.visit->kills : 0},
                         {"finished", state.visit && state.visit->finished},
                         {"waves_started", state.visit && state.visit->waves_started},
                         {"experience", state.visit ? state.visit->experience : 0},
                         {"monsters", state.visit ? static_cast<int>(state.visit->monsters.size()) : 0},
                         {"rest", entries}});
  }

  bool NewDay(uint32_t role_id) {
    if (!entries_.Forget(role_id)) return false;
    if (FubenState& state = states_[role_id]; state.visit) state.visit->counted_on.reset();
    return true;
  }

 private:
  // In the check mode: each dungeon visit held has its entry among those the store keeps.
  std::optional<std::string> VisitsDifference(World& kept) {
    std::map<uint32_t, DungeonEntry> entered;
    for (const auto& [role_id, state] : states_)
      if (state.visit && state.visit->counted_on)
        entered.emplace(role_id,
                        DungeonEntry{.fuben_id = state.visit->fuben_id, .day = *state.visit->counted_on});
    return DungeonEntriesDifference(entered, kept);
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  std::map<uint32_t, FubenState> states_;
  KeptStates<DayEntries> entries_;
  Subscription compared_;  // In the check mode.
};

}  // namespace

TafangItemUse AddFubenHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const std::shared_ptr<SceneRules> scenes_of_rules = scenes;
  const auto rules = std::make_shared<FubenRules>(game, std::move(scenes));
  game.On<CSGetFubenEnterInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetFubenEnterInfo&) {
    rules->TellEntries(session);
  });
  game.On<CSGEnterFubenReq>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSGEnterFubenReq& request) {
                              rules->Enter(session, request.fuben_id);
                            });
  game.On<CSOutFubenReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSOutFubenReq& request) {
    rules->Leave(session, request.fuben_id);
  });
  game.On<CSExitFubenAsk>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSExitFubenAsk& request) {
    rules->Leave(session, request.fuben_id);
  });
  game.On<CSRecFubenReward>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSRecFubenReward& request) {
                              rules->Claim(session, PERSONAL_BOSS, request.reward_type);
                            });
  game.On<CSRecMaterialFubenReward>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSRecMaterialFubenReward& request) {
        rules->Claim(session, MATERIAL, request.reward_type);
      });
  game.On<CSFastCompleteFuBenReq>(Stage::IN_WORLD,
                                  [rules](Game&, Session& session, const CSFastCompleteFuBenReq& request) {
                                    rules->Sweep(session, request);
                                  });
  game.On<CSDrawFubenAwardAsk>(Stage::IN_WORLD,
                               [rules](Game&, Session& session, const CSDrawFubenAwardAsk& request) {
                                 rules->Draw(session, request.fuben_id, request.draw_type);
                               });
  game.On<CSTafangStartReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTafangStartReq&) {
    rules->StartTafang(session);
  });
  // The camp battle has no rules here.
  game.On<CSFactionBattleList>(Stage::IN_WORLD, [](Game&, Session& session, const CSFactionBattleList&) {
    session.Send(SCFactionBattleList{});  // No camp battle runs: an empty ranking.
  });
  game.leaving.Connect([rules](const Session* session) { rules->Forget(*session); }).Detach();
  // The scenes own their signal: it holds the rules weakly, as the rules hold the scenes.
  scenes_of_rules->scene_changed
      .Connect([weak = std::weak_ptr<FubenRules>(rules)](Session* session, const Role* role) {
        if (const auto held = weak.lock()) held->SceneChanged(*session, *role);
      })
      .Detach();
  game.monster_killed
      .Connect([rules](uint32_t role_id, int, int64_t obj_id) { rules->Killed(role_id, obj_id); })
      .Detach();
  game.ticked.Connect([rules](int64_t) { rules->Tick(); }).Detach();
  control.Add("game/fuben/state", [&game, rules](const Json& args) {
    return rules->StateOf(ControlSession(game, args).role_id);
  });
  control.Add("game/fuben/new_day", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    if (!rules->NewDay(session.role_id)) throw ControlError("the store did not take the new day");
    rules->TellEntries(session);
    return Json::Object();
  });
  return [rules](uint32_t role_id, int item_id) { rules->TafangItemUsed(role_id, item_id); };
}

void AddTafangPlay(Game& game, std::shared_ptr<SceneRules> scenes, TafangItemUse used) {
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [used](Game& game, Session& session, const CSUseItemReq& request,
                                                   const Game::Earlier<CSUseItemReq>& others) {
    const std::optional<StoredItem> item = Store(game).Find(session.role_id, request.series.bits);
    // A tower is placed by its use, which the bag's own use would refuse as doing nothing.
    if (item && TAFANG_TOWER_STRIKES.contains(item->item_id)) {
      UseItem(game, session, request);
    } else if (others) {
      others(session, request);
    } else {
      UseItem(game, session, request);
    }
    if (item && item->page == ItemStore::BAG && UsedUp(game, session, *item) && used)
      used(session.role_id, item->item_id);
  });
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                const Game::Earlier<CSNpcTalkReq>& talk) {
        const Json keeper = game.world.Config()["tafang"]["npc_id"];
        const Role* role = game.world.FindRole(session.role_id);
        Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        const bool is_keeper = object != nullptr && object->entity_type == EntityType::Npc &&
                               keeper.IsNumber() && object->npc_id == keeper.AsInt();
        if (!is_keeper) {
          if (talk) talk(session, request);
          return;
        }
        if (request.func_name.empty()) {
          session.Send(SCNpcTalkAck{
              .is_open = 1,
              .obj_id = request.obj_id,
              .talk_str = fmt::format("npc{}<{}<#BN进入塔防/b@{}><#BN离开/b@{}>", object->npc_id,
                                      "魔兵一波接一波来袭，放置塔防道具击退它们，击杀越多，获得的经验越多。",
                                      TAFANG_ENTER, CLOSE_DIALOG)});
          return;
        }
        session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = request.obj_id});
        if (request.func_name == TAFANG_ENTER) {
          // Entered as the dungeon's own request enters it.
          std::string body;
          const CSGEnterFubenReq enter{.fuben_id = game.world.Table(TAFANG_TABLE)["fubenId"].AsInt()};
          if (enter.Encode(body)) game.Dispatch(session, CSGEnterFubenReq::MSG_TYPE, body);
        } else if (request.func_name != CLOSE_DIALOG) {
          Refuse(session, fmt::format("function {} of NPC {}", request.func_name, object->npc_id),
                 TIP_NOT_POSSIBLE);
        }
      });
}

}  // namespace ostrel::testserver
