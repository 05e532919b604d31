#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/GuildRules.h"
#include "testserver/game/scene/SceneRules.h"

// The guild boss: a team of members fights the boss in its scene a few times a guild's server day.
namespace ostrel::testserver {
namespace {

constexpr std::string_view BOSS_MODULE = "GuildBoss/GuildBossCfg";

// One boss fight under way: the team in the boss's scene and the boss they fight.
struct BossFight {
  std::string captain_name;
  std::vector<uint32_t> members;  // The captain first.
  int64_t boss_id = 0;            // The boss's object in the scene.
  int64_t ends_at = 0;            // When the fight is over unwon: the table's nActivityLastTime on.
};

// The table's rules: the captain's new team opens a fight, which uses one of the guild's GuildBossCount fights
// of the day and calls up the boss (the world file's dungeon monster row of FubenId) in SceneId at enterPos, where each member who joins (up to TeamMaxNum) is sent.
// Only a member of the table's noticeLevel (circle, level) opens a team or joins one. Its kill gives every
// member of the team who still holds that level the Award row of the team's size and sends the team back to
// the exit scene, as does the end of the fight's time or a member's leaving the world.
class GuildBoss {
 public:
  GuildBoss(Game& game, std::shared_ptr<GuildRules> rules, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        rules_(std::move(rules)),
        scenes_(std::move(scenes)),
        used_(game.world, "guild_boss_days", 0, "guild_id") {}

  void Handle(uint32_t role_id, const CSGuildBossOperate& request) {
    Guild* guild = rules_->GuildOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    if (guild == nullptr || role == nullptr)
      return rules_->Refuse(role_id, "a guild boss operation", "has no guild", GuildRules::NO_GUILD);
    switch (request.type) {
      case GuildBossAskType::CreateTeamAsk:
        return Answer(*guild, *role, Open(*guild, *role));
      case GuildBossAskType::FastMatchAsk:
        return Answer(*guild, *role, JoinAny(*guild, *role));
      case GuildBossAskType::IntoTeamAsk:
        return Answer(*guild, *role, Join(*guild, *role, request.captain_name));
      case GuildBossAskType::DataAsk:
        return Answer(*guild, *role, false);
      case GuildBossAskType::TimeCountAsk:
        return void(
            rules_->Tell(role_id, SCGuildBossCount{.boss_count = static_cast<uint8_t>(Left(*guild))}));
      default:
        return rules_->Refuse(role_id, "a guild boss operation", "unknown", TIP_NOT_POSSIBLE);
    }
  }

  void Killed(int64_t obj_id) {
    for (auto& [guild_id, fights] : fights_) {
      const auto won = std::ranges::find(fights, obj_id, &BossFight::boss_id);
      if (won == fights.end()) continue;
      const BossFight fight = *won;
      fights.erase(won);
      if (fight.members.empty()) return;
      const Json awards = Config()["Award"];
      const Json award = awards.At(std::min(fight.members.size(), awards.Size()) - 1);
      for (const uint32_t member : fight.members) {
        Role* role = game_.world.FindRole(member);
        if (role == nullptr) continue;
        if (!ReachesLevel(*role)) {
          Log(fmt::format("guild boss: {} is below its level and takes no award", role->name));
        } else if (!GiveAwards(game_, *role, award, ItemGetType::AwardItem, "the guild boss")) {
          RefuseWithTip(SessionOf(game_, member), member, "the guild boss's award", "not given",
                        "背包空间不足，首领奖励未能发放");
        }
        SendOut(*role);
      }
      Log(fmt::format("guild {} beat its boss with {} members", guild_id, fight.members.size()));
      return;
    }
  }

  // A fight whose time is over ends unwon; one whose guild is gone ends too.
  void Tick() {
    if (fights_.empty()) return;
    const int64_t now = game_.world.Now();
    for (auto& [guild_id, fights] : fights_) {
      const bool guild_gone = !rules_->Guilds().contains(guild_id);
      std::erase_if(fights, [&](const BossFight& fight) {
        if (!guild_gone && now < fight.ends_at) return false;
        End(fight);
        return true;
      });
    }
    std::erase_if(fights_, [](const auto& entry) { return entry.second.empty(); });
  }

  // A member who leaves the world leaves its team, and is kept at the exit.
  void Leaving(uint32_t role_id) {
    for (auto& [guild_id, fights] : fights_) {
      for (BossFight& fight : fights) {
        if (std::erase(fight.members, role_id) == 0) continue;
        if (Role* role = game_.world.FindRole(role_id)) {
          const Json exit = Config()["exitPos"];
          game_.world.SetPlace(*role, Config()["exitSceneId"].AsInt(), exit["posX"].AsInt(),
                               exit["posY"].AsInt());
        }
        if (fight.members.empty()) fight.ends_at = 0;  // Ended at the next turn.
      }
    }
  }

 private:
  Json Config() { return ServerTableGlobal(game_.world, BOSS_MODULE, "GuildBossCfg"); }
  // The role holds the table's noticeLevel: its circle and, within it, its level.
  bool ReachesLevel(const Role& role) {
    const Json need = Config()["noticeLevel"];
    return role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE) >= need.At(0).AsInt() &&
           role.attr.Get(OBJ_ATTR::CREATURE_LEVEL) >= need.At(1).AsInt();
  }
  // The server's tip of an entry below a level: the circle is named only when the table asks for one.
  std::string BelowLevelTip() {
    const Json need = Config()["noticeLevel"];
    const int circle = need.At(0).AsInt(), level = need.At(1).AsInt();
    return circle > 0 ? fmt::format("等级不足{}转{}级无法进入", circle, level)
                      : fmt::format("等级不足{}级无法进入", level);
  }
  int64_t Left(const Guild& guild) {
    return std::max<int64_t>(0, Config()["GuildBossCount"].AsInt64() - used_.Of(guild.id));
  }
  bool InAFight(uint32_t role_id) {
    return std::ranges::any_of(fights_, [&](const auto& entry) {
      return std::ranges::any_of(entry.second, [&](const BossFight& fight) {
        return std::ranges::find(fight.members, role_id) != fight.members.end();
      });
    });
  }

  bool Open(Guild& guild, Role& role) {
    if (InAFight(role.id)) return Refused(role, "is in a boss team", "你已在首领队伍中");
    if (!ReachesLevel(role)) return Refused(role, "below the boss's level", BelowLevelTip());
    if (Left(guild) <= 0) return Refused(role, "no fight left today", "今日行会首领次数已用完");
    const Json config = Config();
    const Tile entry{config["enterPos"].At(0).AsInt(), config["enterPos"].At(1).AsInt()};
    const int scene_id = config["SceneId"].AsInt();
    if (!used_.Keep(guild.id, used_.Of(guild.id) + 1))
      return Refused(role, "the store did not take it", TIP_TRY_AGAIN);
    const std::vector<int64_t> called =
        scenes_->SpawnMonsters(scene_id, entry, scenes_->DungeonMonster(config["FubenId"].AsInt()), 1);
    if (called.empty() || !scenes_->Teleport(role, scene_id, entry)) {
      for (const int64_t id : called) scenes_->Despawn(id, false);
      used_.Keep(guild.id, used_.Of(guild.id) - 1);
      return Refused(role, "no room in the boss's scene", TIP_TRY_AGAIN);
    }
    fights_[guild.id].push_back({.captain_name = role.name,
                                 .members = {role.id},
                                 .boss_id = called.front(),
                                 .ends_at = game_.world.Now() + config["nActivityLastTime"].AsInt64()});
    Log(fmt::format("guild {} opened a boss fight led by {}", guild.id, role.name));
    return true;
  }

  bool JoinAny(Guild& guild, Role& role) {
    for (BossFight& fight : fights_[guild.id]) {
      if (HasRoom(fight)) return Enter(fight, role);
    }
    return Refused(role, "no boss team with room", "没有可加入的首领队伍");
  }
  bool Join(Guild& guild, Role& role, const std::string& captain_name) {
    for (BossFight& fight : fights_[guild.id]) {
      if (fight.captain_name != captain_name) continue;
      if (!HasRoom(fight)) return Refused(role, "the boss team is full", "该首领队伍已满");
      return Enter(fight, role);
    }
    return Refused(role, "no such boss team", "该首领队伍已解散");
  }
  bool HasRoom(const BossFight& fight) {
    return static_cast<int64_t>(fight.members.size()) < Config()["TeamMaxNum"].AsInt64();
  }
  bool Enter(BossFight& fight, Role& role) {
    if (InAFight(role.id)) return Refused(role, "is in a boss team", "你已在首领队伍中");
    if (!ReachesLevel(role)) return Refused(role, "below the boss's level", BelowLevelTip());
    const Json config = Config();
    if (!scenes_->Teleport(role, config["SceneId"].AsInt(),
                           {config["enterPos"].At(0).AsInt(), config["enterPos"].At(1).AsInt()}))
      return Refused(role, "cannot reach the boss's scene", TIP_TRY_AGAIN);
    fight.members.push_back(role.id);
    return true;
  }

  // The fight is over unwon: the boss goes and the team is sent out.
  void End(const BossFight& fight) {
    scenes_->Despawn(fight.boss_id, false);
    for (const uint32_t member : fight.members)
      if (Role* role = game_.world.FindRole(member)) SendOut(*role);
  }
  void SendOut(Role& role) {
    const Json exit = Config()["exitPos"];
    scenes_->Teleport(role, Config()["exitSceneId"].AsInt(), {exit["posX"].AsInt(), exit["posY"].AsInt()});
  }

  bool Refused(const Role& role, std::string_view why, std::string tip) {
    rules_->Refuse(role.id, "a guild boss operation", why, std::move(tip));
    return false;
  }
  // The teams and the guild's fights left; success closes the guild window, the role being on its way.
  void Answer(const Guild& guild, const Role& role, bool succeeded) {
    SCGuildBossTeamInfo answer{.boss_fuben_count = static_cast<int32_t>(Left(guild)),
                               .is_succ = succeeded ? 1 : 0};
    const auto found = fights_.find(guild.id);
    if (found != fights_.end()) {
      for (const BossFight& fight : found->second)
        answer.team_info_list.push_back({.captain_name = fight.captain_name,
                                         .team_role_count = static_cast<uint8_t>(fight.members.size())});
    }
    rules_->Tell(role.id, answer);
  }

  Game& game_;
  std::shared_ptr<GuildRules> rules_;
  std::shared_ptr<SceneRules> scenes_;
  DailyCounts used_;                                  // By guild: the fights opened today.
  std::map<int32_t, std::vector<BossFight>> fights_;  // By guild; at most its fights of a day.
};

}  // namespace

void AddGuildBossHandlers(Game& game, const std::shared_ptr<GuildRules>& rules,
                          std::shared_ptr<SceneRules> scenes) {
  auto boss = std::make_shared<GuildBoss>(game, rules, std::move(scenes));
  OnGuildRequest<CSGuildBossOperate>(game, rules,
                                     [boss](Game&, Session& session, const CSGuildBossOperate& request) {
                                       boss->Handle(session.role_id, request);
                                     });
  game.monster_killed.Connect([boss](uint32_t, int, int64_t obj_id) { boss->Killed(obj_id); }).Detach();
  game.ticked.Connect([boss](int64_t) { boss->Tick(); }).Detach();
  game.leaving
      .Connect([boss](const Session* session) {
        if (session != nullptr && session->role_id != 0) boss->Leaving(session->role_id);
      })
      .Detach();
}

}  // namespace ostrel::testserver
