#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/boss/BossChallengeConfig.json";
const std::string FIELD_TABLE = "server/config/boss/ModBossConfig.json";
const std::string MONSTER_TABLE = "server/config/monster/StdMonster.json";
constexpr int MONSTER_TYPE_BOSS = 2;  // The kind of monster the client shows as a boss.
constexpr int MAX_KIND = 7, PERSON = 2, NEWHOME = 5, DEFAULT_WAIT = 300, PERSONAL_COUNT = 3;
constexpr int64_t BOSS_KEY_SPAN = 1000000;  // A boss's key in the store: its kind times this, plus its id.

// When each boss returns, on the server's clock: on a new world a kind's first boss lives from the start,
// each later one returns DEFAULT_WAIT seconds after the one before it, until a test sets its wait. A boss
// that is back stands round its place when a role is taken there; its kill starts its wait again. Each
// boss's return is kept in the store, so that a restart keeps a dead boss dead until its time.
class BossRules {
 public:
  BossRules(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game), scenes_(std::move(scenes)), kept_returns_(game.world, "boss_returns", "boss_key") {}

  void SetWait(int kind, int boss_id, int seconds) { KeepReturn(kind, boss_id, NowSeconds() + seconds); }

  // The kind's list as the table has it, with the seconds each boss still waits.
  BossKind KindOf(int kind, int16_t scene_id) {
    BossKind list{.boss_type = static_cast<uint8_t>(kind), .scene_id = scene_id};
    const Json bosses = Group(kind)["bosses"];
    for (size_t i = 0; i < bosses.Size() && i < UINT8_MAX; ++i) {
      const int id = bosses.At(i)["bossId"].AsInt();
      list.bosses.push_back(
          {.bossId = static_cast<uint16_t>(id),
           .refresh_time = static_cast<uint32_t>(std::max<int64_t>(0, ReturnOf(kind, id) - NowSeconds())),
           .remain_count = kind == PERSON ? static_cast<uint8_t>(PERSONAL_COUNT) : uint8_t{0}});
    }
    return list;
  }

  // Kind 0 asks for every kind; the new-home list names the role's scene.
  void Tell(Session& session, int kind) {
    const Role* role = game_.world.FindRole(session.role_id);
    const int16_t scene = role != nullptr ? static_cast<int16_t>(role->scene_id) : int16_t{0};
    SCBossInfoNew message;
    for (int k = kind == 0 ? 1 : kind; k <= (kind == 0 ? MAX_KIND : kind); ++k) {
      message.kinds.push_back(KindOf(k, k == NEWHOME ? scene : int16_t{0}));
    }
    session.Send(message);
  }

  void Remind(Session& session) {
    SCPsBossRemind remind;
    for (const Json& boss : Group(PERSON)["bosses"].Items()) {
      remind.remind_list.push_back({.bossId = static_cast<uint16_t>(boss["bossId"].AsInt()), .flag = 1});
    }
    session.Send(remind);
  }

  // Carries the role to the boss's place in the table.
  void Fly(Session& session, int kind, int boss_id) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    for (const Json& boss : Group(kind)["bosses"].Items()) {
      if (boss["bossId"].AsInt() != boss_id) continue;
      const Json pos = boss["teleScenePos"];
      const Tile tile{pos.At(0).AsInt(), pos.At(1).AsInt()};
      if (scenes_->Teleport(*role, boss["teleSceneId"].AsInt(), tile))
        return StandIfBack(kind, boss_id, boss["teleSceneId"].AsInt(), tile);
      Log(fmt::format("boss travel of role {} refused: no place {} in scene {}", session.role_id, pos.Dump(),
                      boss["teleSceneId"].AsInt()));
      return TellRefusal(session, "现在无法前往该BOSS所在地");
    }
    Log(fmt::format("boss travel of role {} refused: no boss {} of kind {}", session.role_id, boss_id, kind));
    TellRefusal(session, "没有这个BOSS");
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
        if (scenes_->Teleport(*role, scene_id, tile)) return StandIfBack(kind, boss_id, scene_id, tile);
      }
      Log(fmt::format("boss scene of role {} refused: boss {} has no place in scene {}", session.role_id,
                      boss_id, scene_id));
      return TellRefusal(session, "现在无法前往该BOSS所在地");
    }
    Fly(session, kind, boss_id);
  }

 // A boss killed where it stood waits its time again before it returns.
  void Killed(int64_t obj_id) {
    for (auto place = standing_.begin(); place != standing_.end(); ++place) {
      if (place->second != obj_id) continue;
      const auto [kind, boss_id, scene_id] = place->first;
      standing_.erase(place);
      KeepReturn(kind, boss_id, NowSeconds() + DEFAULT_WAIT);
      return;
    }
  }

 private:
  int64_t NowSeconds() { return game_.world.Now(); }
  static int64_t KeyOf(int kind, int boss_id) { return int64_t{kind} * BOSS_KEY_SPAN + boss_id; }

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
  // Keeps the return before taking it; when the store cannot take it, it holds until the server stops.
  void KeepReturn(int kind, int boss_id, int64_t returns_at) {
    if (!kept_returns_.Write(KeyOf(kind, boss_id), Json::Object({{"returns_at", returns_at}})))
      ErrorLog("bosses: the store did not take the return of boss", boss_id);
    returns_[{kind, boss_id}] = returns_at;
  }

  // A boss that the list shows as back stands round its place in the scene the role is taken to, once.
  void StandIfBack(int kind, int boss_id, int scene_id, Tile tile) {
    if (ReturnOf(kind, boss_id) > NowSeconds()) return;
    const auto key = std::make_tuple(kind, boss_id, scene_id);
    const auto standing = standing_.find(key);
    const Scene* scene = scenes_->FindScene(scene_id);
    if (scene == nullptr) return;
    if (standing != standing_.end() && scene->Find(standing->second) != nullptr) return;
    const Json looks = game_.world.Table(MONSTER_TABLE)[std::to_string(boss_id)];
    Json row = Json::Object({{"monster_id", boss_id},
                             {"name", looks["name"].AsString()},
                             {"level", looks["level"].AsInt(1)},
                             {"monster_type", MONSTER_TYPE_BOSS}});
    if (looks.Has("hp")) row.Set("hp", looks["hp"].AsInt());
    const std::vector<int64_t> ids = scenes_->SpawnMonsters(scene_id, tile, row, 1);
    if (ids.empty()) return Log(fmt::format("boss {} cannot stand in scene {}", boss_id, scene_id));
    standing_[key] = ids.front();
  }

  Json Group(int kind) {
    for (const Json& group : game_.world.Table(TABLE)["BossChallengeConfig"].Items()) {
      if (group["bossType"].AsInt() == kind) return group;
    }
    return Json();
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  KeptRecords kept_returns_;                               // By KeyOf(kind, boss): {returns_at}.
  std::map<std::pair<int, int>, int64_t> returns_;         // By kind and boss: when it returns, unix time.
  std::map<std::tuple<int, int, int>, int64_t> standing_;  // By kind, boss and scene: the boss standing there.
};

const std::string SOUL_TABLE = "server/config/soul/SavvySysCfg.json";
constexpr int SOUL_POINTS = 12, SOUL_GRADES = 16;

// The soul exchanges a role has made on its last day of play, as the store keeps them.
struct SoulExchangeDay {
  int64_t day = 0;  // The midnight of the server's day that `used` counts.
  int used = 0;

  Json ToJson() const { return Json::Object({{"day", day}, {"used", used}}); }
  static SoulExchangeDay FromJson(const Json& record) {
    return {record["day"].AsInt64(), record["used"].AsInt()};
  }
};

// The boss souls: a point costs its soul energy and asks for its level and circle; an exchange gives the
// energy of the role's exact level for a level, a few times a server day.
class SoulRules {
 public:
  explicit SoulRules(Game& game) : game_(game), exchanges_(game.world, "role_soul_exchanges") {}

  void Tell(Session& session) {
    session.Send(SCSoulInfo{.exchange_times = static_cast<uint8_t>(Today(session.role_id).used)});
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
    const SoulExchangeDay today = Today(role->id);
    if (today.used >= table["everyDayTims"].AsInt())
      return RefuseWithTip(session, "soul exchange", "none left today", "今日兑换次数已用完");
    const int level = static_cast<int>(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL));
    for (const Json& row : table["DataConfig"].Items()) {
      if (row["level"].AsInt() != level) continue;
      const double energy = role->attr.Get(OBJ_ATTR::ACTOR_ENERGY) + row["giveEnery"].AsDouble();
      // The count is kept before the level is taken, so that no exchange is made that a restart forgets.
      if (!exchanges_.Keep(role->id, {.day = today.day, .used = today.used + 1}))
        return RefuseWithTip(session, "soul exchange", "not stored", "兑换失败，请稍后再试");
      if (!game_.SetAttrs(
              *role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level - table["consumeLevel"].AsInt())},
                      {OBJ_ATTR::ACTOR_ENERGY, energy}})) {
        exchanges_.Keep(role->id, today);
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

  // A new day of the server's clock gives every exchange back.
  SoulExchangeDay Today(uint32_t role_id) {
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    const SoulExchangeDay& kept = exchanges_.Of(role_id);
    return kept.day == today ? kept : SoulExchangeDay{.day = today};
  }

  Game& game_;
  KeptStates<SoulExchangeDay> exchanges_;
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
  auto rules = std::make_shared<BossRules>(game, std::move(scenes));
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
  game.monster_killed.Connect([rules](uint32_t, int, int64_t obj_id) { rules->Killed(obj_id); }).Detach();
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
