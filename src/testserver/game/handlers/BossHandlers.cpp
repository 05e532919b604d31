#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/FightRules.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/boss/BossChallengeConfig.json";
const std::string FIELD_TABLE = "server/config/boss/ModBossConfig.json";
const std::string MONSTER_TABLE = "server/config/monster/StdMonster.json";
const std::string DUNGEON_TABLE = "server/config/fuben/FuBen.json";
constexpr int MONSTER_TYPE_BOSS = 2;  // The kind of monster the client shows as a boss.
constexpr int MAX_KIND = 7, PERSON = 2, NEWHOME = 5, DEFAULT_WAIT = 300;
// The challenges a day of a personal boss fought outside a dungeon; one fought in its dungeon has the
// dungeon's entries of the day.
constexpr int PERSONAL_COUNT = 3;
constexpr int64_t BOSS_KEY_SPAN = 1000000;  // A boss's key in the store: its kind times this, plus its id.

// The personal boss challenges a role has made on its last day of play, by boss.
struct PersonalBossDay {
  int64_t day = 0;  // The server day (`ServerDayOf`) that `used` counts.
  std::map<int, int> used;

  Json ToJson() const {
    Json by_boss = Json::Object();
    for (const auto& [boss_id, count] : used) by_boss.Set(std::to_string(boss_id), count);
    return Json::Object({{"day", day}, {"used", by_boss}});
  }
  static PersonalBossDay FromJson(const Json& record) {
    PersonalBossDay day{.day = KeptServerDay(record["day"].AsInt64())};
    for (const auto& [key, count] : record["used"].Members())
      day.used[std::atoi(key.c_str())] = count.AsInt();
    return day;
  }
};

// A boss standing in a scene: its object and the tile its drops fall on.
struct StandingBoss {
  int64_t obj_id = 0;
  Tile tile;
};

// Where a boss stands: its kind, its id, its scene and, for a personal boss, the role it was called up for
// (0 for a boss of everyone's).
using StandingKey = std::tuple<int, int, int, uint32_t>;

// When each boss returns, on the server's clock: on a new world a kind's first boss lives from the start,
// each later one returns DEFAULT_WAIT seconds after the one before it, until a test sets its wait. A boss
// that is back stands round its place when a role is taken there; its kill starts its wait again and lays
// its table's award for the killer's profession and sex where it fell. Each boss's return is kept in the
// store, so that a restart keeps a dead boss dead until its time. A personal boss waits for nobody: each
// role has its challenges of the server's day, each taking the boss's cost from the bag. The personal
// bosses' rooms are one scene that every payer shares, so each challenge calls up a boss of the payer's own
// there: only its payer strikes it, its award is laid for its payer, and it goes when its payer leaves the
// scene or the world. A payer taken to its boss while that boss still stands pays nothing again. A boss's award
// is laid for the role it is for (a personal boss's payer, a field boss's killer), which alone picks it up.
// What the rules hold beside the store (where each boss stands, when each returns) follows the request that
// changed it: a request or a turn the store does not keep takes back its calls, its kills and its returns.
class BossRules : public std::enable_shared_from_this<BossRules> {
 public:
  BossRules(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        scenes_(std::move(scenes)),
        kept_returns_(game.world, "boss_returns", "boss_key"),
        personal_(game.world, "role_personal_bosses") {
    compared_ = game.world.CompareHeld([this](World& kept) { return StandingDifference(kept); });
  }

  void SetWait(int kind, int boss_id, int seconds) { KeepReturn(kind, boss_id, NowSeconds() + seconds); }

  // The kind's list as the table has it, with the seconds each boss still waits.
  BossKind KindOf(uint32_t role_id, int kind, int16_t scene_id) {
    BossKind list{.boss_type = static_cast<uint8_t>(kind), .scene_id = scene_id};
    const Json bosses = Group(kind)["bosses"];
    for (size_t i = 0; i < bosses.Size() && i < UINT8_MAX; ++i) {
      const int id = bosses.At(i)["bossId"].AsInt();
      const int64_t wait = kind == PERSON ? 0 : ReturnOf(kind, id) - NowSeconds();
      list.bosses.push_back({.bossId = static_cast<uint16_t>(id),
                             .refresh_time = static_cast<uint32_t>(std::max<int64_t>(0, wait)),
                             .remain_count = kind == PERSON
                                                 ? static_cast<uint8_t>(ChallengesLeft(role_id, bosses.At(i)))
                                                 : uint8_t{0}});
    }
    return list;
  }

  // Kind 0 asks for every kind; the new-home list names the role's scene.
  void Tell(Session& session, int kind) {
    const Role* role = game_.world.FindRole(session.role_id);
    const int16_t scene = role != nullptr ? static_cast<int16_t>(role->scene_id) : int16_t{0};
    SCBossInfoNew message;
    for (int k = kind == 0 ? 1 : kind; k <= (kind == 0 ? MAX_KIND : kind); ++k) {
      message.kinds.push_back(KindOf(session.role_id, k, k == NEWHOME ? scene : int16_t{0}));
    }
    session.Send(message);
  }

  // The challenges renew at the server's midnight: the players in the world are reminded anew then.
  void NewDay() {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) Remind(*session);
  }

  // Every personal boss with a challenge left today is worth a reminder.
  void Remind(Session& session) {
    SCPsBossRemind remind;
    for (const Json& boss : Group(PERSON)["bosses"].Items()) {
      remind.remind_list.push_back({.bossId = static_cast<uint16_t>(boss["bossId"].AsInt()),
                                    .flag = static_cast<uint8_t>(ChallengesLeft(session.role_id, boss) > 0)});
    }
    session.Send(remind);
  }

  // Carries the role to the boss's place in the table; a personal boss fought there takes a challenge.
  void Fly(Session& session, int kind, int boss_id) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json boss = BossOf(kind, boss_id);
    if (boss.IsNull()) {
      Log(fmt::format("boss travel of role {} refused: no boss {} of kind {}", session.role_id, boss_id,
                      kind));
      return TellRefusal(session, "没有这个BOSS");
    }
    if (kind == PERSON && boss["fubenID"].AsInt() > 0)
      return RefuseWithTip(session, "boss travel", "a personal boss of a dungeon", "请进入副本挑战该BOSS");
    const Json pos = boss["teleScenePos"];
    const Tile tile{pos.At(0).AsInt(), pos.At(1).AsInt()};
    const int scene_id = boss["teleSceneId"].AsInt();
    const Scene* scene = scenes_->FindScene(scene_id);
    if (scene == nullptr || !scene->Map().IsOnMap(tile)) {
      Log(fmt::format("boss travel of role {} refused: no place {} in scene {}", session.role_id, pos.Dump(),
                      scene_id));
      return TellRefusal(session, "现在无法前往该BOSS所在地");
    }
    // A personal boss is paid for when it is called up for the role, not when the role goes back to it.
    const uint32_t payer = kind == PERSON ? role->id : 0;
    const bool pays = kind == PERSON && !StandsFor(payer, boss_id, scene_id);
    if (pays && !MayChallenge(session, *role, boss)) return;
    // The challenge is taken with the travel, so that a travel that fails takes nothing.
    BagEquipmentItems items(game_);
    const bool gone = game_.world.Store().Transact("a boss travel", [&](SQLite::Database&) {
      if (pays) PayChallenge(*role, boss, items);
      if (!scenes_->Teleport(*role, scene_id, tile))
        throw std::runtime_error("the boss's place is not taken");
    });
    if (!gone) {
      items.Forget();
      return RefuseWithTip(session, "boss travel", "the store did not take it", "现在无法前往该BOSS所在地");
    }
    if (pays) Challenged(session, boss_id, items);
    StandIfBack(kind, boss_id, scene_id, tile, payer);
    Tell(session, kind);  // The refresh panel of the boss's scene shows the kind's bosses as they stand.
  }

  // Takes the role into the scene of a field boss's place, where the boss's position row puts it; a kind
  // and boss that name no place travel as CSFlyBossScene does.
  void EnterScene(Session& session, int kind, int boss_id) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    for (const Json& row : game_.world.Table(FIELD_TABLE)["ModBossConfig"].Items()) {
      if (row["type"].AsInt() != kind || row["BossId"].AsInt() != boss_id) continue;
      const int scene_id = row["scene_id"].AsInt();
      for (const auto& [type, points] : game_.world.Table(TABLE)["BossMapPoint"].Members()) {
        const Json point = points[std::to_string(boss_id)];
        if (point["sceneId"].AsInt() != scene_id) continue;
        const Json pos = point["pos"];
        const Tile tile{pos.At(0).AsInt(), pos.At(1).AsInt()};
        if (scenes_->Teleport(*role, scene_id, tile)) {
          StandIfBack(kind, boss_id, scene_id, tile, 0);
          return Tell(session,
                      kind);  // The refresh panel of the scene shows the kind's bosses as they stand.
        }
      }
      Log(fmt::format("boss scene of role {} refused: boss {} has no place in scene {}", session.role_id,
                      boss_id, scene_id));
      return TellRefusal(session, "现在无法前往该BOSS所在地");
    }
    Fly(session, kind, boss_id);
  }

  // The entry into a personal boss's dungeon calls its boss up for the role, for one of its challenges;
  // other dungeons pass. Asked before anything of the entry is taken.
  bool MayPayDungeon(Session& session, const Role& role, int fuben_id) {
    const Json boss = PersonalOfDungeon(fuben_id);
    return !PaysForDungeon(role.id, boss) || MayChallenge(session, role, boss);
  }
  // Inside the entry's transaction; what it takes from the bag is told once the role has entered.
  void PayDungeon(Role& role, int fuben_id) {
    const Json boss = PersonalOfDungeon(fuben_id);
    if (!PaysForDungeon(role.id, boss)) return;
    auto [paid, is_new] = dungeon_payments_->try_emplace(role.id, game_);
    if (!is_new) paid->second.Forget();
    PayChallenge(role, boss, paid->second);
    OnUndo([payments = std::weak_ptr(dungeon_payments_), role_id = role.id] {
      if (const auto alive = payments.lock()) alive->erase(role_id);
    });
  }

  // In a personal boss's dungeon the role's own boss stands at its place.
  void DungeonEntered(uint32_t role_id, int fuben_id) {
    const Json boss = PersonalOfDungeon(fuben_id);
    if (boss.IsNull()) return;
    const int boss_id = boss["bossId"].AsInt();
    Session* session = game_.SessionOf(role_id);
    if (const auto paid = dungeon_payments_->find(role_id); paid != dungeon_payments_->end()) {
      if (session != nullptr) Challenged(*session, boss_id, paid->second);
      dungeon_payments_->erase(paid);
    }
    const Json pos = boss["teleScenePos"];
    StandIfBack(PERSON, boss_id, boss["teleSceneId"].AsInt(), {pos.At(0).AsInt(), pos.At(1).AsInt()},
                role_id);
    if (session != nullptr) Tell(*session, PERSON);
  }

  // Only the role a personal boss was called up for strikes it; any other is told so.
  bool MayStrike(const Role& attacker, const SceneObject& target) {
    const uint32_t payer = PayerOf(target.obj_id);
    if (payer == 0 || payer == attacker.id) return true;
    if (Session* session = game_.SessionOf(attacker.id))
      RefuseWithTip(*session, "a blow", fmt::format("personal boss {} is role {}'s", target.obj_id, payer),
                    "这是其他玩家的个人BOSS");
    return false;
  }

  // A payer's personal bosses go when it leaves their scene (every one of them when it leaves the world).
  void PayerMoved(uint32_t role_id, std::optional<int> scene_id) {
    for (auto place = standing_.begin(); place != standing_.end();) {
      const auto& [kind, boss_id, boss_scene, payer] = place->first;
      if (payer != role_id || scene_id == boss_scene) {
        ++place;
        continue;
      }
      scenes_->Despawn(place->second.obj_id, false);
      Log(fmt::format("personal boss {} of role {} goes with it", boss_id, role_id));
      RestoreStandingOnUndo(place->first);
      place = standing_.erase(place);
    }
  }

  // A boss killed where it stood lays its award where it fell and waits its time again before it returns.
  void Killed(uint32_t killer, int64_t obj_id) {
    for (auto place = standing_.begin(); place != standing_.end(); ++place) {
      if (place->second.obj_id != obj_id) continue;
      const StandingKey key = place->first;
      const auto [kind, boss_id, scene_id, payer] = key;
      const Tile tile = place->second.tile;
      // A kill that the store does not keep stands the boss again where it stood, with the scene, which takes
      // its award back too.
      RestoreStandingOnUndo(key);
      standing_.erase(place);
      // A personal boss's award is its payer's, a field boss's its killer's.
      Drop(payer != 0 ? payer : killer, BossOf(kind, boss_id)["award"], scene_id, tile);
      if (kind != PERSON) {
        const int64_t returns_at = NowSeconds() + DEFAULT_WAIT;
        KeepReturn(kind, boss_id, returns_at);
        // Its tombstone stands where it fell, counting down to its return.
        if (!scenes_->RaiseTombstone(scene_id, tile, MonsterRow(boss_id)["name"].AsString(), returns_at))
          Log(fmt::format("boss {}: no place for its tombstone in scene {}", boss_id, scene_id));
      }
      // The players of its scene, and its killer, see its refresh time from now on.
      for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
        const Role* role = game_.world.FindRole(session->role_id);
        if (session->role_id == killer || (role != nullptr && role->scene_id == scene_id))
          Tell(*session, kind);
      }
      return;
    }
  }

 private:
  int64_t NowSeconds() { return game_.world.Now(); }
  // What undoes a change of the rules' own when the store undoes the request or turn it was made in.
  void OnUndo(std::function<void()> undo) {
    if (game_.world.HasStore()) game_.world.Store().OnUndo(std::move(undo));
  }
  static int64_t KeyOf(int kind, int boss_id) { return int64_t{kind} * BOSS_KEY_SPAN + boss_id; }

  // The award rows of the owner's profession and sex, each as a drop of the owner's on or round the tile; the
  // drops laid.
  std::vector<int64_t> Drop(uint32_t owner, const Json& awards, int scene_id, Tile tile) {
    std::vector<int64_t> laid;
    const Role* role = game_.world.FindRole(owner);
    if (role == nullptr) return laid;
    const int job = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % 10;
    const int sex = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    const Scene* scene = scenes_->FindScene(scene_id);
    int placed = 0;
    for (const Json& award : awards.Items()) {
      if ((award.Has("job") && award["job"].AsInt() > 0 && award["job"].AsInt() != job) ||
          (award.Has("sex") && award["sex"].AsInt() >= 0 && award["sex"].AsInt() != sex))
        continue;
      // The drops lie side by side from the boss's tile, on the walkable tiles of its row and the next.
      for (int step = placed; scene != nullptr && step < placed + DROP_SPREAD; ++step) {
        const Tile at{tile.x + step % DROP_ROW, tile.y + step / DROP_ROW};
        if (!scene->Map().IsWalkable(at)) continue;
        if (const std::optional<int64_t> drop = scenes_->Fight().DropItem(
                scene_id, at, award["id"].AsInt(), award["count"].AsInt(1), true, owner)) {
          laid.push_back(*drop);
          placed = step + 1;
          break;
        }
      }
    }
    return laid;
  }
  static constexpr int DROP_ROW = 3, DROP_SPREAD = 9;

  Json BossOf(int kind, int boss_id) {
    for (const Json& boss : Group(kind)["bosses"].Items()) {
      if (boss["bossId"].AsInt() == boss_id) return boss;
    }
    return Json();
  }
  Json PersonalOfDungeon(int fuben_id) {
    if (fuben_id <= 0) return Json();
    for (const Json& boss : Group(PERSON)["bosses"].Items()) {
      if (boss["fubenID"].AsInt() == fuben_id) return boss;
    }
    return Json();
  }

  // The personal boss challenges of the server's day: a new day gives every challenge back.
  PersonalBossDay Today(uint32_t role_id) {
    const int64_t today = ServerToday(game_.world);
    const PersonalBossDay& kept = personal_.Of(role_id);
    return kept.day == today ? kept : PersonalBossDay{.day = today};
  }
  int ChallengesADay(const Json& boss) {
    const int fuben_id = boss["fubenID"].AsInt();
    if (fuben_id <= 0) return PERSONAL_COUNT;
    return game_.world.Table(DUNGEON_TABLE)[std::to_string(fuben_id)]["enterTimes"].AsInt();
  }
  int ChallengesLeft(uint32_t role_id, const Json& boss) {
    const PersonalBossDay today = Today(role_id);
    const auto used = today.used.find(boss["bossId"].AsInt());
    return std::clamp(ChallengesADay(boss) - (used != today.used.end() ? used->second : 0), 0,
                      int{UINT8_MAX});
  }

  // A challenge of a personal boss: one of the day's, for the role of its circle and level (and month card)
  // with the boss's cost in its bag. False, told to the player, when it may not challenge the boss.
  bool MayChallenge(Session& session, const Role& role, const Json& boss) {
    const int boss_id = boss["bossId"].AsInt();
    const std::string what = fmt::format("personal boss {}", boss_id);
    if (ChallengesLeft(role.id, boss) <= 0)
      return RefuseWithTip(session, what, "no challenges left today", "今日挑战次数已用完"), false;
    const Json need = boss["noticeLevel"];
    if (role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE) < need.At(0).AsInt() ||
        role.attr.Get(OBJ_ATTR::CREATURE_LEVEL) < need.At(1).AsInt())
      return RefuseWithTip(session, what, "below its circle or level", "等级不足，无法挑战该BOSS"), false;
    if (const int card = boss["monthCardVip"].AsInt(); card > 0 && MonthCardExpiry(role, card) <= 0)
      return RefuseWithTip(session, what, "no month card", "需要开通月卡才能挑战该BOSS"), false;
    BagEquipmentItems items(game_);
    for (const Json& cost : boss["consumes"].Items()) {
      if (items.Count(role.id, cost["id"].AsInt()) < cost["count"].AsInt64())
        return RefuseWithTip(session, what, "too few of its item", "挑战所需道具不足"), false;
    }
    return true;
  }
  // Takes the boss's cost from the bag through `items` and one of the day's challenges, inside the
  // transaction of what the challenge goes with; throws when the store does not take it.
  void PayChallenge(const Role& role, const Json& boss, BagEquipmentItems& items) {
    PersonalBossDay today = Today(role.id);
    ++today.used[boss["bossId"].AsInt()];
    for (const Json& cost : boss["consumes"].Items()) {
      if (!items.Consume(role.id, cost["id"].AsInt(), cost["count"].AsInt64()))
        throw std::runtime_error("the challenge's cost is not taken");
    }
    if (!personal_.Keep(role.id, today)) throw std::runtime_error("the challenge is not kept");
  }
  // Once the challenge is committed: the bag's changes are told, and the reminders anew.
  void Challenged(Session& session, int boss_id, BagEquipmentItems& items) {
    items.Tell();
    Log(fmt::format("role {} challenges personal boss {}", session.role_id, boss_id));
    Remind(session);  // A boss whose last challenge went is no longer worth one.
  }

  // A personal boss's dungeon is paid for when its entry calls the boss up for the role.
  bool PaysForDungeon(uint32_t role_id, const Json& boss) {
    return !boss.IsNull() && !StandsFor(role_id, boss["bossId"].AsInt(), boss["teleSceneId"].AsInt());
  }
  // The role's own personal boss stands in the scene.
  bool StandsFor(uint32_t payer, int boss_id, int scene_id) {
    const auto standing = standing_.find({PERSON, boss_id, scene_id, payer});
    const Scene* scene = scenes_->FindScene(scene_id);
    return standing != standing_.end() && scene != nullptr && scene->Find(standing->second.obj_id) != nullptr;
  }
  // The role a standing personal boss was called up for; 0 for any other object.
  uint32_t PayerOf(int64_t obj_id) const {
    for (const auto& [key, boss] : standing_)
      if (boss.obj_id == obj_id) return std::get<3>(key);
    return 0;
  }
  static double MonthCardExpiry(const Role& role, int card) {
    switch (card) {
      case 1:
        return role.attr.Get(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME);
      case 2:
        return role.attr.Get(OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE);
      case 3:
        return role.attr.Get(OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE);
      default:
        return 0;
    }
  }

  // When the boss returns (unix time): as the store keeps it, else, the first time it is asked, its kind's
  // first boss at once and each later one DEFAULT_WAIT seconds after the one before it, kept from then on.
  int64_t ReturnOf(int kind, int boss_id) {
    const auto known = returns_.find({kind, boss_id});
    if (known != returns_.end()) return known->second;
    if (const std::optional<Json> kept = kept_returns_.Read(KeyOf(kind, boss_id)))
      return returns_[{kind, boss_id}] = (*kept)["returns_at"].AsInt64();
    const std::vector<Json> bosses = Group(kind)["bosses"].Items();
    const auto place = std::ranges::find_if(bosses, [&](const Json& boss) { return boss["bossId"].AsInt() == boss_id; });
    const int64_t index = place - bosses.begin();
    KeepReturn(kind, boss_id, NowSeconds() + DEFAULT_WAIT * index);
    return returns_[{kind, boss_id}];
  }
  // Keeps the return before taking it; when the store cannot take it, it holds until the server stops. A
  // return that the store undoes is read from the store anew.
  void KeepReturn(int kind, int boss_id, int64_t returns_at) {
    if (!kept_returns_.Write(KeyOf(kind, boss_id), Json::Object({{"returns_at", returns_at}})))
      ErrorLog("bosses: the store did not take the return of boss", boss_id);
    returns_[{kind, boss_id}] = returns_at;
    OnUndo([weak = weak_from_this(), kind, boss_id] {
      if (const auto rules = weak.lock()) rules->returns_.erase({kind, boss_id});
    });
  }

  // The boss's monster row: its name, level and fight from StdMonster, as a boss.
  Json MonsterRow(int boss_id) {
    Json row = game_.world.Table(MONSTER_TABLE)[std::to_string(boss_id)];
    if (!row.IsObject()) row = Json::Object();
    row.Set("monster_id", boss_id);
    row.Set("monster_type", MONSTER_TYPE_BOSS);
    if (!row.Has("level")) row.Set("level", 1);
    return row;
  }

  // A boss that the list shows as back (a personal boss always) stands round its place in the scene the
  // role is taken to, once; a personal boss once for each payer (`payer`, 0 for a boss of everyone's).
  void StandIfBack(int kind, int boss_id, int scene_id, Tile tile, uint32_t payer) {
    if (kind != PERSON && ReturnOf(kind, boss_id) > NowSeconds()) return;
    const StandingKey key{kind, boss_id, scene_id, payer};
    const auto standing = standing_.find(key);
    const Scene* scene = scenes_->FindScene(scene_id);
    if (scene == nullptr) return;
    if (standing != standing_.end() && scene->Find(standing->second.obj_id) != nullptr) return;
    // A call that the store does not keep (its challenge not paid after all) leaves no boss standing: the
    // scene takes the one it called up away.
    RestoreStandingOnUndo(key);
    Stand(key, tile);
  }
  // Calls up the boss of `key` round the tile and keeps where it stands; its object, or nothing, logged.
  std::optional<int64_t> Stand(const StandingKey& key, Tile tile) {
    const auto& [kind, boss_id, scene_id, payer] = key;
    const std::vector<int64_t> ids = scenes_->SpawnMonsters(scene_id, tile, MonsterRow(boss_id), 1);
    const Scene* scene = scenes_->FindScene(scene_id);
    const SceneObject* called = scene != nullptr && !ids.empty() ? scene->Find(ids.front()) : nullptr;
    if (called == nullptr) {
      Log(fmt::format("boss {} cannot stand in scene {}", boss_id, scene_id));
      return std::nullopt;
    }
    standing_[key] = {.obj_id = called->obj_id, .tile = called->tile};
    return called->obj_id;
  }
  // Puts what stands for `key` back as it is now when the store undoes the change under way; the scene puts
  // back the boss itself, or takes away the one the change called up.
  void RestoreStandingOnUndo(const StandingKey& key) {
    std::optional<StandingBoss> before;
    if (const auto found = standing_.find(key); found != standing_.end()) before = found->second;
    OnUndo([weak = weak_from_this(), key, before] {
      const auto rules = weak.lock();
      if (rules == nullptr) return;
      if (before) {
        rules->standing_[key] = *before;
      } else {
        rules->standing_.erase(key);
      }
    });
  }

  // In the check mode: each return held is the one kept (one not held yet is read when asked for), and each
  // personal boss standing for its payer has its challenge kept.
  std::optional<std::string> StandingDifference(World& kept) {
    std::map<int64_t, Json> returns;
    for (const auto& [boss, returns_at] : returns_)
      returns.emplace(KeyOf(boss.first, boss.second), Json::Object({{"returns_at", returns_at}}));
    if (auto difference = HeldRecordsDifference(kept, kept_returns_.Table(), kept_returns_.KeyColumn(),
                                                returns, [](int64_t) { return true; }))
      return difference;
    std::map<uint32_t, std::vector<int>> standing;
    for (const auto& [key, boss] : standing_) {
      const auto& [kind, boss_id, scene_id, payer] = key;
      const Scene* scene = scenes_->FindScene(scene_id);
      if (payer != 0 && scene != nullptr && scene->Find(boss.obj_id) != nullptr)
        standing[payer].push_back(boss_id);
    }
    return PersonalBossesDifference(standing, kept);
  }

  Json Group(int kind) {
    for (const Json& group : game_.world.Table(TABLE)["BossChallengeConfig"].Items()) {
      if (group["bossType"].AsInt() == kind) return group;
    }
    return Json();
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  KeptRecords kept_returns_;                        // By KeyOf(kind, boss): {returns_at}.
  KeptStates<PersonalBossDay> personal_;            // By role.
  std::map<std::pair<int, int>, int64_t> returns_;  // By kind and boss: when it returns, unix time.
  std::map<StandingKey, StandingBoss> standing_;
  // By role: what the entries into personal bosses' dungeons took from the bag, to be told once entered.
  std::shared_ptr<std::map<uint32_t, BagEquipmentItems>> dungeon_payments_ =
      std::make_shared<std::map<uint32_t, BagEquipmentItems>>();
  Subscription compared_;  // In the check mode.
};

const std::string SOUL_TABLE = "server/config/soul/SavvySysCfg.json";
constexpr int SOUL_POINTS = 12, SOUL_GRADES = 16;

// The boss souls: a point costs its soul energy and asks for its level and circle; an exchange gives the
// energy of the role's exact level for a level, a few times a server day.
class SoulRules {
 public:
  explicit SoulRules(Game& game) : game_(game), exchanges_(game.world, "role_soul_exchanges", 0) {}

  void Tell(Session& session) {
    session.Send(SCSoulInfo{.exchange_times = static_cast<uint8_t>(exchanges_.Of(session.role_id))});
  }

  void Activate(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const int count = static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_SOUL1));
    const uint8_t result = ActivateNext(*role, count) ? 0 : 1;
    session.Send(SCActSoulResult{.result = result});
  }

  void Exchange(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json table = game_.world.Table(SOUL_TABLE)["ExChangeEneryCfg"];
    const int64_t used = exchanges_.Of(role->id);
    if (used >= table["everyDayTims"].AsInt())
      return RefuseWithTip(session, "soul exchange", "none left today", "今日兑换次数已用完");
    const int level = static_cast<int>(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL));
    for (const Json& row : table["DataConfig"].Items()) {
      if (row["level"].AsInt() != level) continue;
      const double energy = role->attr.Get(OBJ_ATTR::ACTOR_ENERGY) + row["giveEnery"].AsDouble();
      // The count is kept before the level is taken, so that no exchange is made that a restart forgets.
      if (!exchanges_.Keep(role->id, used + 1))
        return RefuseWithTip(session, "soul exchange", "not stored", "兑换失败，请稍后再试");
      if (!game_.SetAttrs(
              *role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level - table["consumeLevel"].AsInt())},
                      {OBJ_ATTR::ACTOR_ENERGY, energy}})) {
        exchanges_.Keep(role->id, used);
        return RefuseWithTip(session, "soul exchange", "not stored", "兑换失败，请稍后再试");
      }
      return Tell(session);
    }
    RefuseWithTip(session, "soul exchange", fmt::format("level {} has none", level), "当前等级不能兑换魂力");
  }

 private:
  bool ActivateNext(Role& role, int count) {
    if (count >= SOUL_POINTS * SOUL_GRADES) return false;
    const int grade = count / SOUL_POINTS, point = count % SOUL_POINTS;
    const Json row = game_.world.Table(SOUL_TABLE)["soulLayers"].At(grade).At(point);
    if (row.IsNull()) return false;
    const double energy = role.attr.Get(OBJ_ATTR::ACTOR_ENERGY);
    const double cost = row["consumeEnergy"].AsDouble();
    if (energy < cost || role.attr.Get(OBJ_ATTR::CREATURE_LEVEL) < row["level"].AsInt() ||
        role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE) < row["circle"].AsInt()) {
      Log(fmt::format("soul point {} of role {} refused", count + 1, role.id));
      return false;
    }
    return game_.SetAttrs(role, {{OBJ_ATTR::ACTOR_SOUL1, static_cast<double>(count + 1)},
                                 {OBJ_ATTR::ACTOR_ENERGY, energy - cost}});
  }

  Game& game_;
  DailyCounts exchanges_;  // By role: the exchanges made today.
};

void AddSoulHandlers(Game& game) {
  auto souls = std::make_shared<SoulRules>(game);
  game.On<CSSoulInfoReq>(Stage::IN_WORLD,
                         [souls](Game&, Session& session, const CSSoulInfoReq&) { souls->Tell(session); });
  game.On<CSActSoulReq>(Stage::IN_WORLD,
                        [souls](Game&, Session& session, const CSActSoulReq&) { souls->Activate(session); });
  game.On<CSExchangeSoulEnergy>(
      Stage::IN_WORLD,
      [souls](Game&, Session& session, const CSExchangeSoulEnergy&) { souls->Exchange(session); });
}

void AddBossOwner(Game& game, ControlRegistry& control) {
  control.Add("game/scene/boss_owner", [&game](const Json& args) {
    const int64_t obj_id = args["obj_id"].AsInt64();
    if (obj_id <= 0) throw ControlError("the boss needs its obj_id");
    const int scene_id = args["scene_id"].AsInt();
    const SCBossAscriptionChange change{.obj_id = obj_id, .ascription = args["owner"].AsString()};
    for (Session* session : game.Sessions(Stage::IN_WORLD)) {
      const Role* role = game.world.FindRole(session->role_id);
      if (role != nullptr && (scene_id == 0 || role->scene_id == scene_id)) session->Send(change);
    }
    return Json::Object();
  });
}

}  // namespace

void AddBossHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  AddBossOwner(game, control);
  AddSoulHandlers(game);
  auto rules = std::make_shared<BossRules>(game, scenes);
  game.On<CSBossInfoReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSBossInfoReq& request) {
    if (request.boss_type > MAX_KIND) return Log(fmt::format("no boss kind {}", request.boss_type));
    rules->Tell(session, request.boss_type);
  });
  game.On<CSFlyBossScene>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSFlyBossScene& request) {
    rules->Fly(session, request.boss_type, request.boss_id);
  });
  game.On<CSGetInBossSceneReq>(Stage::IN_WORLD,
                               [rules](Game&, Session& session, const CSGetInBossSceneReq& r) {
                                 rules->EnterScene(session, r.boss_type, r.boss_id);
                               });
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Remind(*session); }).Detach();
  game.day_began.Connect([rules](int64_t) { rules->NewDay(); }).Detach();
  game.monster_killed
      .Connect([rules](uint32_t killer, int, int64_t obj_id) { rules->Killed(killer, obj_id); })
      .Detach();
  game.dungeon_toll.may_pay = [rules](Session& session, const Role& role, int fuben_id) {
    return rules->MayPayDungeon(session, role, fuben_id);
  };
  game.dungeon_toll.pay = [rules](Role& role, int fuben_id) { rules->PayDungeon(role, fuben_id); };
  // The scenes own their fights and signals: they hold the rules weakly, as the rules hold the scenes.
  const std::weak_ptr<BossRules> weak = rules;
  scenes->Fight().strike_guard = [weak](const Role& attacker, const SceneObject& target) {
    const auto held = weak.lock();
    return held == nullptr || held->MayStrike(attacker, target);
  };
  scenes->scene_changed
      .Connect([weak](Session*, const Role* role) {
        if (const auto held = weak.lock(); held != nullptr && role != nullptr)
          held->PayerMoved(role->id, role->scene_id);
      })
      .Detach();
  game.leaving
      .Connect([rules](const Session* session) {
        if (session != nullptr) rules->PayerMoved(session->role_id, std::nullopt);
      })
      .Detach();
  game.dungeon_entered
      .Connect([rules](uint32_t role_id, int fuben_id) { rules->DungeonEntered(role_id, fuben_id); })
      .Detach();
  control.Add("game/boss/wait", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    const int kind = args["boss_type"].AsInt();
    if (kind < 1 || kind > MAX_KIND) throw ControlError("boss_type is 1 to 7");
    rules->SetWait(kind, args["boss_id"].AsInt(), std::max(0, args["seconds"].AsInt()));
    rules->Tell(session, kind);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
