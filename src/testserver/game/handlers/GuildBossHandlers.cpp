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
#include "testserver/game/handlers/HeldRunsCheck.h"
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
  bool won = false;               // Its boss fell, and its settlement waits for a turn the store keeps.
};

// The table's rules: the captain's new team opens a fight, which uses one of the guild's GuildBossCount fights
// of the day and calls up the boss (the world file's dungeon monster row of FubenId) in SceneId at enterPos, where each member who joins (up to TeamMaxNum) is sent.
// Only a member of the table's noticeLevel (circle, level) opens a team or joins one. Its kill gives every
// member of the team who still holds that level the Award row of the team's size (owed, and given when the
// member next enters the world, while its bag has no room for it) and sends the team back to the exit scene,
// as does the end of the fight's time or a member's leaving the world. The fights are held beside the store:
// a request or a turn that the store does not keep takes back what it changed of them, so that a fight whose
// day's count was not kept does not stand, and a kill whose settlement was not kept leaves its fight won, to
// be settled whole at the next turn.
class GuildBoss : public std::enable_shared_from_this<GuildBoss> {
 public:
  GuildBoss(Game& game, std::shared_ptr<GuildRules> rules, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        rules_(std::move(rules)),
        scenes_(std::move(scenes)),
        used_(game.world, "guild_boss_days", 0, "guild_id"),
        owed_(game) {
    compared_ = game.world.CompareHeld([this](World& kept) { return FightsDifference(kept); });
  }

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
      won->won = true;  // What an undo of the settlement brings back.
      return Settle(guild_id, obj_id);
    }
  }

  // A fight whose settlement the store did not keep is settled; one whose time is over ends unwon, as does one
  // whose guild is gone.
  void Tick() {
    if (fights_.empty()) return;
    std::vector<std::pair<int32_t, int64_t>> won;  // By guild, each fight's boss.
    for (const auto& [guild_id, fights] : fights_)
      for (const BossFight& fight : fights)
        if (fight.won) won.emplace_back(guild_id, fight.boss_id);
    for (const auto& [guild_id, boss_id] : won)
      game_.ServeEvent("the guild boss's settlement", [&] { Settle(guild_id, boss_id); });
    const int64_t now = game_.world.Now();
    const auto is_over = [&](int32_t guild_id, const BossFight& fight) {
      return !fight.won && (now >= fight.ends_at || !rules_->Guilds().contains(guild_id));
    };
    const bool any_over = std::ranges::any_of(fights_, [&](const auto& entry) {
      return std::ranges::any_of(entry.second,
                                 [&](const BossFight& fight) { return is_over(entry.first, fight); });
    });
    if (any_over) Changing();
    for (auto& [guild_id, fights] : fights_) {
      std::erase_if(fights, [&](const BossFight& fight) {
        if (!is_over(guild_id, fight)) return false;
        End(fight);
        return true;
      });
    }
    std::erase_if(fights_, [](const auto& entry) { return entry.second.empty(); });
  }

  // What the role is owed, once it is in the world.
  void GiveOwed(uint32_t role_id) { owed_.Give(role_id); }

  // A member who leaves the world leaves its team, and is kept at the exit.
  void Leaving(uint32_t role_id) {
    if (!InAFight(role_id)) return;
    Changing();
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

  // Before the fights change: should the store undo the request or the turn that changes them, they go back to
  // what they were. A boss's fall stays seen: its fight stays won, to be settled at the next turn, which takes
  // away the boss that the scene stood again with the undo.
  void Changing() {
    if (!game_.world.HasStore()) return;
    game_.world.Store().OnUndo([weak = weak_from_this(), before = fights_]() mutable {
      const auto boss = weak.lock();
      if (boss == nullptr) return;
      for (auto& [guild_id, fights] : before) {
        const std::vector<BossFight>& now = boss->fights_[guild_id];
        for (BossFight& fight : fights) {
          const auto seen = std::ranges::find(now, fight.boss_id, &BossFight::boss_id);
          fight.won = fight.won || (seen != now.end() && seen->won);
        }
      }
      boss->fights_ = std::move(before);
    });
  }

  // The won fight of the guild whose boss was `boss_id` ends as one change that the store keeps whole or not
  // at all: every member of the boss's level is given its award, or owed it while its bag has no room, the
  // team is sent out and the fight is over. A settlement that the store does not keep leaves the fight won.
  void Settle(int32_t guild_id, int64_t boss_id) {
    const bool kept = game_.world.Store().Transact("the guild boss's settlement", [&](SQLite::Database&) {
      Changing();
      std::vector<BossFight>& fights = fights_[guild_id];
      const auto found = std::ranges::find(fights, boss_id, &BossFight::boss_id);
      if (found == fights.end()) return;
      const BossFight fight = *found;
      fights.erase(found);
      // A settlement at a later turn finds the boss standing again when the store undid its fall.
      scenes_->Despawn(fight.boss_id, false);
      if (fight.members.empty()) return;
      const Json awards = Config()["Award"];
      const Json award = awards.At(std::min(fight.members.size(), awards.Size()) - 1);
      for (const uint32_t member : fight.members) {
        Role* role = game_.world.FindRole(member);
        if (role == nullptr) continue;
        if (!ReachesLevel(*role)) {
          Log(fmt::format("guild boss: {} is below its level and takes no award", role->name));
        } else {
          owed_.Owe(member, award);
          if (!owed_.Give(member))
            RefuseWithTip(SessionOf(game_, member), member, "the guild boss's award", "owed: the bag is full",
                          "背包空间不足，首领奖励将在下次进入游戏时发放");
        }
        SendOut(*role);
      }
      Log(fmt::format("guild {} beat its boss with {} members", guild_id, fight.members.size()));
    });
    if (!kept) Log(fmt::format("guild boss: the fight of guild {} stays won, to be settled", guild_id));
  }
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
    // A fight whose count the store does not keep (the guild's save refused, say) does not stand, nor its boss,
    // which the scene takes away.
    Changing();
    fights_[guild.id].push_back({.captain_name = role.name,
                                 .members = {role.id},
                                 .boss_id = called.front(),
                                 .ends_at = game_.world.Now() + config["nActivityLastTime"].AsInt64()});
    Log(fmt::format("guild {} opened a boss fight led by {}", guild.id, role.name));
    return true;
  }

  bool JoinAny(Guild& guild, Role& role) {
    for (BossFight& fight : fights_[guild.id]) {
      if (!fight.won && HasRoom(fight)) return Enter(fight, role);
    }
    return Refused(role, "no boss team with room", "没有可加入的首领队伍");
  }
  bool Join(Guild& guild, Role& role, const std::string& captain_name) {
    for (BossFight& fight : fights_[guild.id]) {
      if (fight.captain_name != captain_name || fight.won) continue;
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
    Changing();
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
        if (!fight.won)  // Over, its settlement waiting for the next turn.
          answer.team_info_list.push_back({.captain_name = fight.captain_name,
                                           .team_role_count = static_cast<uint8_t>(fight.members.size())});
    }
    rules_->Tell(role.id, answer);
  }

  // In the check mode: each fight held took one of its guild's fights of the day it was opened on (its time
  // from then); one its team left (its end at 0) ends at the next turn and is not compared.
  std::optional<std::string> FightsDifference(World& kept) {
    std::map<int32_t, std::vector<int64_t>> days;
    const int64_t lasts = Config()["nActivityLastTime"].AsInt64();
    for (const auto& [guild_id, fights] : fights_)
      for (const BossFight& fight : fights)
        if (fight.ends_at != 0) days[guild_id].push_back(ServerDayOf(fight.ends_at - lasts));
    return GuildBossFightsDifference(days, kept);
  }

  Game& game_;
  std::shared_ptr<GuildRules> rules_;
  std::shared_ptr<SceneRules> scenes_;
  DailyCounts used_;                                  // By guild: the fights opened today.
  OwedAwards owed_;                                   // The awards of members whose bags had no room.
  std::map<int32_t, std::vector<BossFight>> fights_;  // By guild; at most its fights of a day.
  Subscription compared_;                             // In the check mode.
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
  game.role_entered.Connect([boss](Session* session, Role*) { boss->GiveOwed(session->role_id); }).Detach();
  game.leaving
      .Connect([boss](const Session* session) {
        if (session != nullptr && session->role_id != 0) boss->Leaving(session->role_id);
      })
      .Detach();
}

}  // namespace ostrel::testserver
