// 行会闯关, the guild's stages at the main city's 行会管理员: while its window of the activity table runs
// on the server's clock, a member of a guild of its level enters at the NPC's button. The guild's members in
// it pass its stages together: each stage falls when they have killed STAGE_KILLS monsters times its number,
// and each member in it then takes that stage's row of the table's awards. The guild's stage of the day and
// who is in it are kept in the store; the panel shows the stage and the time left.

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ActivitySchedule.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/GuildRules.h"
#include "testserver/game/handlers/GuildStageHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int STAGES = DAILY_ACTIVITY_TYPE::HANG_HUI;  // Its row of the activity table.
constexpr int GUILD_MANAGER = 22;                      // 行会管理员 of the main city.
constexpr std::string_view ENTER = "GuildStageEnter";
constexpr std::string_view CLOSE = "CloseNpcDialog";
constexpr int64_t STAGE_KILLS = 10;  // The kills of the first stage; each later one needs as many more.

// A guild's stages of one day: the day (its server midnight), the stage it is at (from 1; one past the last
// when all are passed) and the kills made in it.
struct GuildStageDay {
  int64_t day = 0;
  int stage = 1;
  int64_t kills = 0;

  Json ToJson() const { return Json::Object({{"day", day}, {"stage", stage}, {"kills", kills}}); }
  static GuildStageDay FromJson(const Json& record) {
    return {record["day"].AsInt64(), record["stage"].AsInt(), record["kills"].AsInt64()};
  }
};

// A role in the stages: the end of its window (0 while it is not in).
struct Inside {
  int64_t ends_at = 0;

  Json ToJson() const { return Json::Object({{"ends_at", ends_at}}); }
  static Inside FromJson(const Json& record) { return {record["ends_at"].AsInt64()}; }
};

int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

class GuildStages {
 public:
  GuildStages(Game& game, std::shared_ptr<GuildRules> guilds)
      : game_(game),
        guilds_(std::move(guilds)),
        days_(game.world, "guild_stage_days", "guild_id"),
        inside_(game.world, "role_guild_stages") {}

  // False for another NPC, and for the NPC's own page outside the window.
  bool Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func) {
    if (npc_id != GUILD_MANAGER) return false;
    const std::optional<int64_t> until = ActivityRunningUntil(game_.world, STAGES);
    if (func.empty()) {
      if (!until) return false;
      const Guild* guild = guilds_->GuildOf(session.role_id);
      const GuildStageDay day = guild != nullptr ? Today(guild->id) : GuildStageDay{};
      const std::string text =
          day.stage > Count()
              ? std::string("今日行会闯关已全部闯过，明日再来。")
              : fmt::format("行会闯关正在进行：第{}关，行会成员已击杀{}/{}只怪物，闯过一关人人有奖。",
                            day.stage, day.kills, Need(day.stage));
      session.Send(SCNpcTalkAck{
          .is_open = 1,
          .obj_id = obj_id,
          .talk_str = fmt::format("npc{}<{}<#BN进入闯关/b@{}><#BN离开/b@{}>", npc_id, text, ENTER, CLOSE)});
      return true;
    }
    if (func != ENTER) return false;
    session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = obj_id});
    if (const std::optional<std::string> why = Enter(session, until))
      RefuseWithTip(session, "a guild stage entry", *why, *why);
    return true;
  }

  // A member in the stages killed a monster: its guild's stage counts it, and falls at its need.
  void OnKill(uint32_t role_id) {
    const std::optional<int64_t> ends_at = EndsAt(role_id);
    const Guild* guild = guilds_->GuildOf(role_id);
    if (!ends_at || guild == nullptr) return;
    GuildStageDay day = Today(guild->id);
    if (day.stage > Count()) return;
    day.kills += 1;
    const bool passed = day.kills >= Need(day.stage);
    const int passed_stage = day.stage;
    if (passed) {
      day.stage += 1;
      day.kills = 0;
    }
    if (!days_.Write(guild->id, day.ToJson()))
      return ErrorLog("guild stages: the store did not take a kill of role", role_id);
    if (passed) Reward(*guild, passed_stage);
    for (const uint32_t member : MembersInside(*guild))
      if (Session* session = SessionOf(game_, member)) Refresh(*session);
  }

  // The panel of a role in the stages: its guild's stage and the time left.
  void Refresh(Session& session) {
    const std::optional<int64_t> ends_at = EndsAt(session.role_id);
    const Guild* guild = guilds_->GuildOf(session.role_id);
    if (!ends_at || guild == nullptr) return;
    SCRefreActivityData refresh;
    refresh.act_data_t.act_id = STAGES;
    const int32_t left = Clamped(*ends_at - game_.world.Now());
    refresh.act_data_t.act_left_time = left;
    refresh.act_data_t.params = {std::clamp(Today(guild->id).stage, 1, std::max(1, Count())), left};
    session.Send(refresh);
  }

  // The role leaves, if it is in.
  bool Leave(uint32_t role_id) {
    if (!EndsAt(role_id)) return false;
    if (!inside_.Forget(role_id)) {
      ErrorLog("guild stages: the store did not let role leave", role_id);
      return false;
    }
    if (Session* session = SessionOf(game_, role_id)) session->Send(SCExitActivity{.act_id = STAGES});
    Log(fmt::format("role {} leaves the guild stages", role_id));
    return true;
  }

  // Those whose window has ended leave; so does one no longer in a guild.
  void Tick() {
    const int64_t now = game_.world.Now();
    // Only the roles found in the stages are looked at: the others have nothing to leave.
    for (const uint32_t role_id : std::vector<uint32_t>(found_inside_.begin(), found_inside_.end())) {
      const std::optional<int64_t> ends_at = EndsAt(role_id);
      if (!ends_at) {
        found_inside_.erase(role_id);
        continue;
      }
      if (SessionOf(game_, role_id) != nullptr && (*ends_at <= now || guilds_->GuildOf(role_id) == nullptr))
        Leave(role_id);
    }
  }

  Json State(uint32_t role_id) {
    const Guild* guild = guilds_->GuildOf(role_id);
    const GuildStageDay day = guild != nullptr ? Today(guild->id) : GuildStageDay{};
    return Json::Object(
        {{"inside", EndsAt(role_id).has_value()}, {"stage", day.stage}, {"kills", day.kills}});
  }

 private:
  Json Row() { return game_.world.Table(ACTIVITY_TABLE)[std::to_string(STAGES)]; }
  int Count() { return static_cast<int>(Row()["awards"].Size()); }
  static int64_t Need(int stage) { return STAGE_KILLS * std::max(1, stage); }
  int64_t TodayMidnight() const { return ReadServerClock(game_.world.Now()).midnight; }

  GuildStageDay Today(int32_t guild_id) {
    const std::optional<Json> record = days_.Read(guild_id);
    GuildStageDay day = record ? GuildStageDay::FromJson(*record) : GuildStageDay{};
    if (day.day != TodayMidnight()) day = GuildStageDay{.day = TodayMidnight()};
    return day;
  }
  std::optional<int64_t> EndsAt(uint32_t role_id) {
    const int64_t ends_at = inside_.Of(role_id).ends_at;
    if (ends_at == 0) return std::nullopt;
    found_inside_.insert(role_id);
    return ends_at;
  }
  std::vector<uint32_t> MembersInside(const Guild& guild) {
    std::vector<uint32_t> inside;
    for (const GuildMemberState& member : guild.members)
      if (EndsAt(member.role_id)) inside.push_back(member.role_id);
    return inside;
  }

  std::optional<std::string> Enter(Session& session, std::optional<int64_t> until) {
    if (!until) return "活动尚未开启";
    const Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return "活动参加失败，请稍后再试";
    const int level = Row()["limitLevel"].AsInt();
    if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level)
      return fmt::format("等级达到{}级才能参加该活动", level);
    if (guilds_->GuildOf(session.role_id) == nullptr) return "加入行会后才能参加行会闯关";
    if (!EndsAt(session.role_id) && !inside_.Keep(session.role_id, Inside{*until}))
      return "活动参加失败，请稍后再试";
    found_inside_.insert(session.role_id);
    session.Send(SCParticipateActivity{
        .act_id = STAGES, .left_sec = static_cast<uint32_t>(Clamped(*until - game_.world.Now()))});
    Refresh(session);
    Log(fmt::format("role {} enters the guild stages", session.role_id));
    return std::nullopt;
  }

  // Each member in the stages takes the passed stage's awards.
  void Reward(const Guild& guild, int stage) {
    const Json awards = Row()["awards"].At(static_cast<size_t>(stage - 1));
    for (const uint32_t member : MembersInside(guild)) {
      Role* role = game_.world.FindRole(member);
      if (role == nullptr) continue;
      game_.deed_done.Emit(member, Deed::PASSED_GUILD_STAGE, 1);
      if (!GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "a guild stage's awards")) continue;
      if (Session* session = SessionOf(game_, member))
        TellRefusal(*session, fmt::format("行会闯过第{}关，奖励已发放", stage));
    }
  }

  Game& game_;
  std::shared_ptr<GuildRules> guilds_;
  KeptRecords days_;  // By guild: its GuildStageDay.
  KeptStates<Inside> inside_;
  std::set<uint32_t> found_inside_;  // The roles found in the stages; some may have left since.
};

}  // namespace

void AddGuildStageHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes,
                           std::shared_ptr<GuildRules> guilds) {
  const auto stages = std::make_shared<GuildStages>(game, std::move(guilds));
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [stages, scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                        const Game::Earlier<CSNpcTalkReq>& talk) {
        const Role* role = game.world.FindRole(session.role_id);
        Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        const int npc_id = object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
        if (stages->Talk(session, request.obj_id, npc_id, request.func_name)) return;
        if (talk) talk(session, request);
      });
  game.Chain<CSExitActivity>(Stage::IN_WORLD, [stages](Game&, Session& session, const CSExitActivity& request,
                                                       const Game::Earlier<CSExitActivity>& exit) {
    if (request.act_id == STAGES && stages->Leave(session.role_id)) return;
    if (exit) return exit(session, request);
    RefuseActivityLeave(session, request.act_id);
  });
  game.role_entered.Connect([stages](Session* session, Role*) { stages->Refresh(*session); }).Detach();
  game.ticked.Connect([stages](int64_t) { stages->Tick(); }).Detach();
  game.monster_killed.Connect([stages](uint32_t role_id, int, int64_t) { stages->OnKill(role_id); }).Detach();
  control.Add("game/guild_stages/state", [&game, stages](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return stages->State(role->id);
  });
}

}  // namespace ostrel::testserver
