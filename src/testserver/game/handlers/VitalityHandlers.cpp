#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/VitalityHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/LivenessActivityCfg.json";
constexpr int MAX_TASKS = 32;
constexpr int MAX_GRADES = 32;
constexpr std::string_view PERSONAL_BOSS = "grboss";
constexpr std::string_view WILD_BOSS = "xmboss";
constexpr std::string_view DAILY_RECHARGE = "mrsc";
constexpr std::string_view BOSS_TABLE = "server/config/boss/BossChallengeConfig.json";
constexpr std::string_view DUNGEON_TABLE = "server/config/fuben/FuBen.json";
constexpr int PERSONAL_BOSS_KIND = 2;
constexpr int MATERIAL_DUNGEON_TYPE = 2;
// The material dungeons' tasks: the table's material dungeons, in the order of their ids, are these tasks'.
constexpr std::array<std::string_view, 5> DUNGEON_TASKS{"ypfb", "hdfb", "ymfb", "bsfb", "szfb"};

// The tasks that the server plays, by the deed that does them; the daily recharge comes from a paid order,
// the personal and wild bosses from the kill of one of their bosses, the dungeons from their passes.
const std::map<Deed, std::string_view>& DeedTasks() {
  static const std::map<Deed, std::string_view> TASKS{
      {Deed::SIGNED_IN, "mrqd"},
      {Deed::DONATED_TO_GUILD, "guildjx"},
      {Deed::STRENGTHENED, "zbqh"},
      {Deed::STARTED_ESCORT, "hsbc"},
      {Deed::DID_DAILY_QUEST, "xycm"},
      {Deed::TOOK_PART_IN_ACTIVITY, "cyhd"},
      // Titled 镇魔塔 and 勇闯关卡: this world's tower and checkpoints stand where those places would.
      {Deed::CLIMBED_TOWER_FLOOR, "fmg"},
      {Deed::CLEARED_CHECKPOINT, "mayasd"}};
  return TASKS;
}
bool Played(std::string_view tag) {
  if (tag == PERSONAL_BOSS || tag == WILD_BOSS || tag == DAILY_RECHARGE) return true;
  if (std::ranges::find(DUNGEON_TASKS, tag) != DUNGEON_TASKS.end()) return true;
  return std::ranges::any_of(DeedTasks(), [tag](const auto& task) { return task.second == tag; });
}

// A role's day of vitality: the claimed grades, the points and each task's completions, and the midnight of
// the server day they belong to (0 in a record kept before days were kept: taken as today's).
struct VitalityState {
  uint32_t claimed = 0;
  int64_t points = 0;
  std::vector<int64_t> done;  // Task id i at i - 1.
  int64_t donations = 0;
  int64_t day = 0;

  Json ToJson() const {
    return Json::Object({{"claimed", static_cast<double>(claimed)},
                         {"points", static_cast<double>(points)},
                         {"done", ListOf(done)},
                         {"donations", static_cast<double>(donations)},
                         {"day", static_cast<double>(day)}});
  }
  static VitalityState FromJson(const Json& record) {
    return {static_cast<uint32_t>(record["claimed"].AsInt64()), record["points"].AsInt64(),
            NumbersOf(record["done"]), record["donations"].AsInt64(), record["day"].AsInt64()};
  }
};

uint8_t Byte(int64_t value) {
  return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, UINT8_MAX));
}

// The daily vitality: tasks done count up to their limit for their score, grades are claimed once for their
// items. Every change is kept in the store before it is told.
class VitalityRules {
 public:
  explicit VitalityRules(Game& game) : game_(game), states_(game.world, "role_vitality") {}

  // The state with every task's count, zeros included, and the day's guild donations, so that no count of
  // an earlier day stays on the client: told at the entry into the world, at the new day and at each change.
  void SendState(Session& session) {
    const VitalityState state = Today(session.role_id);
    SCVitalityAcitivityInfromation info{
        .information_id = 1, .state_get = state.claimed, .vitality = static_cast<uint32_t>(state.points)};
    const size_t count = std::max(TaskCount(), state.done.size());
    for (size_t k = 0; k < count; ++k)
      info.finish_target_time.push_back(Byte(k < state.done.size() ? state.done[k] : 0));
    session.Send(info);
    session.Send(
        SCVitalityAcitivityInfromation{.information_id = 4, .guild_donate_times = Byte(state.donations)});
  }

  // At the server's new day every role in the world hears its fresh state.
  void NewDay() {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) SendState(*session);
  }

  void Handle(Session& session, const CSActivenessActivityReq& request) {
    if (request.activeness_type == 1) return SendState(session);
    if (request.activeness_type == 3)
      return session.Send(
          SCVitalityAcitivityInfromation{.information_id = 3, .vitality_activity_icon_state = 0});
    if (request.activeness_type == 2) return Claim(session, request.activeness_grade);
    Log("vitality request of kind", static_cast<int>(request.activeness_type), "is not known");
  }

  // The task was done `times` more; false when the table has no such task.
  bool Done(uint32_t role_id, std::string_view tag, int64_t times) {
    const Json task = game_.world.Table(std::string(TABLE))["livenessTask"][std::string(tag)];
    const int id = task["id"].AsInt();
    if (!task.IsObject() || id < 1 || id > MAX_TASKS) return false;
    VitalityState state = Today(role_id);
    if (state.done.size() < static_cast<size_t>(id)) state.done.resize(static_cast<size_t>(id));
    int64_t& done = state.done[static_cast<size_t>(id - 1)];
    const int64_t limit = task["limitTimes"].AsInt64();
    const int64_t counted = std::max<int64_t>(0, std::min(done + times, limit) - std::min(done, limit));
    done += times;
    state.points += counted * task["score"].AsInt64();
    if (tag == "guildjx") state.donations += times;
    if (!states_.Keep(role_id, state)) {
      Log("vitality task", tag, "of role", role_id, "not kept");
      return true;
    }
    if (Session* session = SessionOf(game_, role_id)) SendState(*session);
    return true;
  }

  // Whether the monster is one of the boss hall's bosses of another kind than the personal ones.
  bool IsWildBoss(int monster_id) const {
    for (const Json& group : game_.world.Table(std::string(BOSS_TABLE))["BossChallengeConfig"].Items()) {
      if (group["bossType"].AsInt() == PERSONAL_BOSS_KIND) continue;
      for (const Json& boss : group["bosses"].Items())
        if (boss["bossId"].AsInt() == monster_id) return true;
    }
    return false;
  }

  // The task of a dungeon's pass: a material dungeon's, by its place among them; nothing for another.
  std::optional<std::string_view> DungeonTask(int fuben_id) const {
    std::vector<int> material;
    for (const auto& [id, row] : game_.world.Table(std::string(DUNGEON_TABLE)).Members())
      if (row["fubenType"].AsInt() == MATERIAL_DUNGEON_TYPE) material.push_back(std::atoi(id.c_str()));
    std::ranges::sort(material);
    const auto place = static_cast<size_t>(std::ranges::find(material, fuben_id) - material.begin());
    if (place >= material.size() || place >= DUNGEON_TASKS.size()) return std::nullopt;
    return DUNGEON_TASKS[place];
  }

  // Whether the monster is one of the bosses of the personal-boss task.
  bool IsPersonalBoss(int monster_id) const {
    for (const Json& id : game_.world.Table(std::string(TABLE))["livenessTask"][std::string(PERSONAL_BOSS)]
                              ["grbossIds"]
                                  .Items()) {
      if (id.AsInt() == monster_id) return true;
    }
    return false;
  }

 private:
  // The tasks of the table: the highest task id.
  size_t TaskCount() {
    int highest = 0;
    for (const auto& [tag, task] : game_.world.Table(std::string(TABLE))["livenessTask"].Members())
      highest = std::max(highest, std::clamp(task["id"].AsInt(), 0, MAX_TASKS));
    return static_cast<size_t>(highest);
  }

  // The role's vitality of the server's day: a day that has passed starts again empty.
  VitalityState Today(uint32_t role_id) {
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    VitalityState state = states_.Of(role_id);
    if (state.day != 0 && state.day != today) state = VitalityState{};
    state.day = today;
    return state;
  }

  void Claim(Session& session, int grade) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json row =
        game_.world.Table(std::string(TABLE))["livenessLevels"].At(static_cast<size_t>(grade - 1));
    VitalityState state = Today(session.role_id);
    const uint32_t bit = grade >= 1 && grade <= MAX_GRADES ? 1U << (grade - 1) : 0;
    if (!row.IsObject() || bit == 0)
      return RefuseWithTip(session, "vitality grade", "no such grade", "没有这个活跃度奖励");
    if ((state.claimed & bit) != 0)
      return RefuseWithTip(session, "vitality grade", "claimed", "该活跃度奖励已领取");
    if (state.points < row["liveness"].AsInt64())
      return RefuseWithTip(session, "vitality grade", "too few points", "活跃度不足，不能领取");
    state.claimed |= bit;
    const bool given = GiveAwards(game_, *role, row["award"], ItemGetType::AwardItem, "vitality grade", [&] {
      if (!states_.Keep(session.role_id, state)) throw std::runtime_error("the claim is not kept");
    });
    if (!given) return RefuseWithTip(session, "vitality grade", "not given", "背包空间不足，请整理后再领取");
    session.Send(SCVitalityAcitivityInfromation{
        .information_id = 2, .state_get = state.claimed, .vitality_activity_icon_state = 0});
  }

  Game& game_;
  KeptStates<VitalityState> states_;
};

}  // namespace

void AddVitalityHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<VitalityRules>(game);
  game.On<CSActivenessActivityReq>(Stage::IN_WORLD,
                                   [rules](Game&, Session& session, const CSActivenessActivityReq& request) {
                                     rules->Handle(session, request);
                                   });
  game.day_began.Connect([rules](int64_t) { rules->NewDay(); }).Detach();
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) rules->SendState(*session);
      })
      .Detach();
  game.deed_done
      .Connect([rules](uint32_t role_id, Deed deed, int64_t times) {
        const auto task = DeedTasks().find(deed);
        if (task != DeedTasks().end()) rules->Done(role_id, task->second, times);
      })
      .Detach();
  game.payment_credited
      .Connect([rules](uint32_t role_id, int64_t) { rules->Done(role_id, DAILY_RECHARGE, 1); })
      .Detach();
  game.monster_killed
      .Connect([rules](uint32_t role_id, int monster_id, int64_t) {
        if (rules->IsPersonalBoss(monster_id)) rules->Done(role_id, PERSONAL_BOSS, 1);
        if (rules->IsWildBoss(monster_id)) rules->Done(role_id, WILD_BOSS, 1);
      })
      .Detach();
  game.dungeon_passed
      .Connect([rules](uint32_t role_id, int fuben_id) {
        if (const auto task = rules->DungeonTask(fuben_id)) rules->Done(role_id, *task, 1);
      })
      .Detach();
  // Only the tasks of what this server does not play: what it plays is counted from play alone.
  control.Add("game/vitality/task", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    const int64_t times = args["times"].AsInt64(1);
    const std::string tag = args["tag"].AsString();
    if (times < 1) throw ControlError("no such count");
    if (Played(tag)) throw ControlError("the task comes from play");
    if (!rules->Done(session.role_id, tag, times)) throw ControlError("no such vitality task");
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
