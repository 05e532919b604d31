#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ActivitySchedule.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WorldBossHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int WORLD_BOSS_SCENE_ID = 35;
constexpr size_t WORLD_BOSS_ROWS = 10;  // The ranking's rows, the top ones.
constexpr int BOSS_MONSTER_TYPE = 2;
constexpr uint8_t LEAVE_VIEW = 2, LEAVE_BUTTON = 1;  // The world boss panel's leave button.
constexpr std::string_view ENTER = "worldboss_enter";
// The world's values of the fight under way, so that a restart goes on with it.
constexpr std::string_view ENDS_AT = "world_boss_ends_at";
constexpr std::string_view LAST_SLOT = "world_boss_slot";
constexpr std::string_view BOSS_HP = "world_boss_hp";

// The world boss: in the windows of its row of the activity calendar (the activity table's JU_MO), the boss
// stands in the world boss's scene, which its envoy's dialog takes a player into. Each role's blows on it
// add up to its damage, and every player there is told the ranking after each blow (not on arriving: the
// client opens its panel as the scene change completes, and closes one that a ranking opened before). The
// fight ends when its time is up or the boss falls; the ranked roles are then owed the award of their
// place (the last list for every later place), given into their bags, or on entering while they do not
// fit. The damage, the boss's health and the fight's end are kept, so that a restart goes on with it.
class WorldBoss {
 public:
  WorldBoss(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game), scenes_(std::move(scenes)), hurts_(game.world, "role_world_boss_hurts"), owed_(game) {}

  void Tick() {
    Load();
    if (Rules().IsNull()) return;
    const int64_t now = game_.world.Now();
    if (ends_at_ == 0) {
      if (const std::optional<int64_t> slot = Slot(); slot && *slot != last_slot_) Start(*slot);
    } else if (now >= ends_at_) {
      End(false);
    }
    TellPanels(now);
  }

  // The activity panel (JU_MO) of each role in the boss's scene while the fight runs, with the fight's time
  // left: told as the role comes in, closed as it goes out or the fight ends.
  void TellPanels(int64_t now) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const Role* role = game_.world.FindRole(session->role_id);
      const bool there = ends_at_ != 0 && role != nullptr && role->scene_id == WORLD_BOSS_SCENE_ID;
      if (there && panels_.insert(session->role_id).second) {
        SCRefreActivityData refresh;
        refresh.act_data_t.act_id = DAILY_ACTIVITY_TYPE::JU_MO;
        refresh.act_data_t.act_left_time = std::max<int64_t>(0, ends_at_ - now);
        session->Send(refresh);
      } else if (!there && panels_.erase(session->role_id) > 0) {
        session->Send(SCExitActivity{.act_id = static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::JU_MO)});
      }
    }
  }
  // The role leaves the world: its panel is gone with it.
  void Left(uint32_t role_id) { panels_.erase(role_id); }

  // A blow on the boss by a role in its scene.
  void Hurt(uint32_t role_id, int monster_id, int hurt) {
    Load();
    const Role* striker = game_.world.FindRole(role_id);
    if (ends_at_ == 0 || striker == nullptr || striker->scene_id != WORLD_BOSS_SCENE_ID ||
        monster_id != Boss()["monster_id"].AsInt() || hurt <= 0)
      return;
    const int64_t total = hurts_by_role_[role_id] + hurt;
    const int64_t hp = std::max<int64_t>(0, boss_hp_ - hurt);
    const bool kept = game_.world.Store().Transact("a blow on the world boss", [&](SQLite::Database&) {
      if (!hurts_.Write(role_id, Json::Object({{"hurt", total}})) || !game_.world.SetValue(BOSS_HP, hp))
        throw std::runtime_error("the blow is not kept");
    });
    if (!kept) return ErrorLog("world boss: the store did not take a blow of role", role_id);
    Remember();
    hurts_by_role_[role_id] = total;
    boss_hp_ = hp;
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellRanking(*session);
  }

  void Killed(int64_t obj_id) {
    if (ends_at_ != 0 && obj_id == boss_obj_id_) {
      Remember();
      boss_obj_id_ = 0;
      End(true);
    }
  }

  // The ranking, to a player in the boss's scene while the fight runs.
  void TellRanking(Session& session) {
    Load();
    const Role* role = game_.world.FindRole(session.role_id);
    if (ends_at_ == 0 || role == nullptr || role->scene_id != WORLD_BOSS_SCENE_ID) return;
    session.Send(Ranking(session.role_id, std::max<int64_t>(0, ends_at_ - game_.world.Now())));
  }

  // The envoy's dialog: its page, and the button that takes the role into the fight. False for another NPC.
  bool Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func_name) {
    if (Rules().IsNull() || npc_id != Rules()["npc_id"].AsInt()) return false;
    Load();
    if (func_name.empty()) {
      const std::string page =
          ends_at_ != 0
              ? fmt::format("npc{}<世界BOSS已经降临，对它造成伤害即可进入排行。<#BN进入地图/b@{}>", npc_id,
                            ENTER)
              : fmt::format("npc{}<世界BOSS尚未降临，请在活动时间再来。<#BN离开/b@CloseNpcDialog>", npc_id);
      session.Send(SCNpcTalkAck{.is_open = 1, .obj_id = obj_id, .talk_str = page});
      return true;
    }
    session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = obj_id});
    if (func_name != ENTER) {
      Log(fmt::format("NPC {} has no function {}", npc_id, func_name));
      return true;
    }
    Enter(session);
    return true;
  }

  // The panel's leave button takes the role back beside the envoy. False for another button.
  bool Leave(Session& session, const CSComLeftViewOnClkBtn& press) {
    return press.viewType == LEAVE_VIEW && press.btnIndex == LEAVE_BUTTON && LeaveScene(session);
  }
  // So does the activity panel's leave button, or tells a role outside why not. False for another activity.
  bool Leave(Session& session, const CSExitActivity& exit) {
    if (exit.act_id != static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::JU_MO)) return false;
    if (!LeaveScene(session))
      RefuseWithTip(session, "the world boss's leave", "the role is not in its scene", "你未参加该活动");
    return true;
  }

  // Takes the role in the boss's scene back beside the envoy; false for a role elsewhere.
  bool LeaveScene(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr || role->scene_id != WORLD_BOSS_SCENE_ID || Rules().IsNull()) return false;
    const Json back = Rules()["leave_to"];
    if (!scenes_->Teleport(*role, back["scene_id"].AsInt(), {back["x"].AsInt(), back["y"].AsInt()}))
      ErrorLog("world boss: the way out of its scene is closed for role", role->id);
    return true;
  }

  void GiveOwed(uint32_t role_id) { owed_.Give(role_id); }

  Json State() {
    Load();
    Json hurts = Json::Object();
    for (const auto& [role_id, hurt] : hurts_by_role_) {
      const Role* role = game_.world.FindRole(role_id);
      hurts.Set(role != nullptr ? role->name : std::to_string(role_id), hurt);
    }
    return Json::Object(
        {{"ends_at", ends_at_}, {"boss_hp", boss_hp_}, {"boss_obj_id", boss_obj_id_}, {"hurts", hurts}});
  }

 private:
  Json Rules() const { return game_.world.Config()["world_boss"]; }
  Json Boss() const { return Rules()["boss"]; }

  // The end of the calendar's window of the fight (the world boss's row of the activity table, which the
  // client's calendar shows) that the server's clock is in; nothing outside. It names the window's fight.
  std::optional<int64_t> Slot() const {
    return ActivityRunningUntil(game_.world, DAILY_ACTIVITY_TYPE::JU_MO);
  }

  // The fight, its end and the boss's full health are kept before the boss stands.
  void Start(int64_t slot) {
    const int64_t ends_at = slot;
    const int64_t hp = std::max<int64_t>(1, Boss()["hp"].AsInt64(1));
    const bool kept = game_.world.Store().Transact("start the world boss's fight", [&](SQLite::Database&) {
      if (!game_.world.SetValue(ENDS_AT, ends_at) || !game_.world.SetValue(LAST_SLOT, slot) ||
          !game_.world.SetValue(BOSS_HP, hp) || !hurts_.EraseAll())
        throw std::runtime_error("the fight is not kept");
    });
    last_slot_ = slot;  // A store that cannot take it is not asked again within the slot.
    if (!kept) return ErrorLog("world boss: the store did not take the start");
    ends_at_ = ends_at;
    boss_hp_ = hp;
    hurts_by_role_.clear();
    Log(fmt::format("the world boss comes, to leave at {}", ends_at));
    SpawnBoss();
  }

  // The boss fights by its row as the scenes' monsters do (its attack, interval, reach and defence), with
  // the hit points the fight has left it.
  void SpawnBoss() {
    const Json boss = Boss();
    SceneObject monster = MonsterOf(boss, {boss["x"].AsInt(), boss["y"].AsInt()}, game_.world);
    monster.monster_type = BOSS_MONSTER_TYPE;
    monster.hp = static_cast<int>(std::clamp<int64_t>(boss_hp_, 1, INT32_MAX));
    monster.max_hp = static_cast<int>(std::clamp<int64_t>(boss["hp"].AsInt64(1), 1, INT32_MAX));
    const auto id = scenes_->Spawn(WORLD_BOSS_SCENE_ID, std::move(monster));
    if (!id) return ErrorLog("world boss: its place in its scene cannot take it");
    boss_obj_id_ = *id;
  }

  // The ranks, the most damage first, with what the role of `role_id` is told of its own.
  SCWorldBossHurtInfo Ranking(uint32_t role_id, int64_t left) const {
    SCWorldBossHurtInfo ranking{.remainTime =
                                    static_cast<uint32_t>(std::clamp<int64_t>(left, 0, UINT32_MAX))};
    const std::vector<std::pair<int64_t, uint32_t>> order = Order();
    for (size_t place = 0; place < order.size(); ++place) {
      const auto [total, id] = order[place];
      const auto hurt = static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX));
      if (id == role_id) {
        ranking.myIndex = static_cast<uint8_t>(std::min<size_t>(place + 1, UINT8_MAX));
        ranking.myHurt = hurt;
      }
      if (place >= WORLD_BOSS_ROWS) continue;
      const Role* role = game_.world.FindRole(id);
      ranking.hurt_info.push_back({.hurt = hurt, .name = role != nullptr ? role->name : std::string()});
    }
    return ranking;
  }

  std::vector<std::pair<int64_t, uint32_t>> Order() const {
    std::vector<std::pair<int64_t, uint32_t>> order;  // Damage and role, the most first.
    for (const auto& [id, total] : hurts_by_role_) order.emplace_back(total, id);
    std::ranges::sort(order, [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    return order;
  }

  // The end and the awards owed are kept together before anyone is told; a store that cannot take them has
  // the fight end at a later turn. When the boss has fallen, every role that hurt it has fought it, the
  // killer no more than the others.
  void End(bool fallen) {
    const std::vector<std::pair<int64_t, uint32_t>> order = Order();
    const Json lists = Rules()["awards"];
    const bool kept = game_.world.Store().Transact("end the world boss's fight", [&](SQLite::Database&) {
      if (!game_.world.SetValue(ENDS_AT, 0) || !hurts_.EraseAll())
        throw std::runtime_error("the end is not kept");
      for (size_t place = 0; place < order.size() && lists.Size() > 0; ++place)
        owed_.Owe(order[place].second, lists.At(std::min(place, lists.Size() - 1)));
    });
    if (!kept) return ErrorLog("world boss: the store did not take the end");
    if (boss_obj_id_ != 0) scenes_->Despawn(boss_obj_id_, false);
    boss_obj_id_ = 0;
    ends_at_ = 0;
    Log(fmt::format("the world boss's fight ends with {} ranked", order.size()));
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const Role* role = game_.world.FindRole(session->role_id);
      if (role != nullptr && role->scene_id == WORLD_BOSS_SCENE_ID) session->Send(Ranking(role->id, 0));
    }
    hurts_by_role_.clear();
    for (const auto& [total, role_id] : order) owed_.Give(role_id);
    if (fallen)
      for (const auto& [total, role_id] : order) game_.deed_done.Emit(role_id, Deed::FOUGHT_WORLD_BOSS, 1);
  }

  // Puts the fight as it is now back when the store undoes the change under way; the scene stands the boss
  // again as it stood.
  void Remember() {
    if (!game_.world.HasStore()) return;
    game_.world.Store().OnUndo(
        [this, ends_at = ends_at_, boss_obj_id = boss_obj_id_, boss_hp = boss_hp_, hurts = hurts_by_role_] {
          ends_at_ = ends_at;
          boss_obj_id_ = boss_obj_id;
          boss_hp_ = boss_hp;
          hurts_by_role_ = hurts;
        });
  }

  // The player's way in: beside the boss, in its scene.
  void Enter(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (ends_at_ == 0)
      return RefuseWithTip(session, "a world boss entry", "the boss is not there", "世界首领尚未出现");
    const Json place = Rules()["place"];
    if (!scenes_->Teleport(*role, WORLD_BOSS_SCENE_ID, {place["x"].AsInt(), place["y"].AsInt()}))
      return ErrorLog("world boss: its scene cannot take role", role->id);
    Log(fmt::format("role {} enters the world boss's scene", role->id));
  }

  // The fight under way, read when first needed: the store opens after the rules are made.
  void Load() {
    if (is_loaded_) return;
    is_loaded_ = true;
    ends_at_ = game_.world.Value(ENDS_AT).value_or(0);
    last_slot_ = game_.world.Value(LAST_SLOT).value_or(0);
    if (ends_at_ == 0) return;
    boss_hp_ = game_.world.Value(BOSS_HP).value_or(Boss()["hp"].AsInt64(1));
    for (const auto& [role_id, record] : hurts_.ReadAll())
      hurts_by_role_[static_cast<uint32_t>(role_id)] = record["hurt"].AsInt64();
    if (boss_hp_ > 0) SpawnBoss();
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  KeptRecords hurts_;  // By role: {hurt}, its damage in the fight under way.
  OwedAwards owed_;
  bool is_loaded_ = false;
  int64_t ends_at_ = 0;    // Unix time the fight ends; 0 while none runs.
  int64_t last_slot_ = 0;  // The end of the calendar's last fight.
  int64_t boss_hp_ = 0;
  int64_t boss_obj_id_ = 0;  // 0 while the boss does not stand.
  std::map<uint32_t, int64_t> hurts_by_role_;
  std::set<uint32_t> panels_;  // The roles in the world whose activity panel is open.
};

}  // namespace

void AddWorldBossHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto boss = std::make_shared<WorldBoss>(game, scenes);
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [boss, scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                      const Game::Earlier<CSNpcTalkReq>& talk) {
        const Role* role = game.world.FindRole(session.role_id);
        Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        const int npc_id = object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
        if (boss->Talk(session, request.obj_id, npc_id, request.func_name)) return;
        if (talk) talk(session, request);
      });
  game.Chain<CSComLeftViewOnClkBtn>(Stage::IN_WORLD,
                                    [boss](Game&, Session& session, const CSComLeftViewOnClkBtn& request,
                                           const Game::Earlier<CSComLeftViewOnClkBtn>& press) {
                                      if (!boss->Leave(session, request) && press) press(session, request);
                                    });
  game.Chain<CSExitActivity>(Stage::IN_WORLD, [boss](Game&, Session& session, const CSExitActivity& request,
                                                     const Game::Earlier<CSExitActivity>& other_exits) {
    if (boss->Leave(session, request)) return;
    if (other_exits) return other_exits(session, request);
    RefuseActivityLeave(session, request.act_id);
  });
  game.leaving.Connect([boss](const Session* session) { boss->Left(session->role_id); }).Detach();
  game.ticked.Connect([boss](int64_t) { boss->Tick(); }).Detach();
  game.monster_hurt
      .Connect([boss](uint32_t role_id, int monster_id, int hurt) { boss->Hurt(role_id, monster_id, hurt); })
      .Detach();
  game.monster_killed.Connect([boss](uint32_t, int, int64_t obj_id) { boss->Killed(obj_id); }).Detach();
  game.role_entered.Connect([boss](Session* session, Role*) { boss->GiveOwed(session->role_id); }).Detach();
  control.Add("game/world_boss/state", [boss](const Json&) { return boss->State(); });
}

}  // namespace ostrel::testserver
