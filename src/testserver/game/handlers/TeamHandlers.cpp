/*
 * Keeps the world's teams and carries out what players, bots and test controls ask of them.
 * AddTeamHandlers makes one shared TeamRules, and the message handlers, the control commands and
 * the returned query all hold it, so they act on the same teams. Changes to a team are made in the
 * map in memory, written to the store through Keep and told to the members who have a client. A
 * request to a player waits in a set until the answer takes it out. A request to a bot is settled
 * later in a callback, which looks at the teams again because they may have changed by then.
 */
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/TeamHandlers.h"

namespace ostrel::testserver {
namespace {

// Counts scripted members and absent ones as well, since they all stand in member_ids.
constexpr size_t MAX_MEMBERS = 20;

// member_ids names every member, the leader and the scripted ones included. scripted only adds the
// data of those whose id has no role to read it from, so a scripted member must be entered in
// both.
struct Team {
  uint32_t leader_id = 0;
  std::vector<uint32_t> member_ids;             // In joining order.
  std::map<uint32_t, TeamMemberInfo> scripted;  // Members that are no roles of the world.

  // Roles are kept by id alone, as their name and level are read from the world when needed.
  // Scripted members have no other source, so their data is written out.
  Json ToJson() const {
    Json members = Json::Array(), others = Json::Array();
    for (const uint32_t id : member_ids) members.Push(static_cast<int64_t>(id));
    for (const auto& [id, member] : scripted) {
      others.Push(Json::Object({{"role_id", static_cast<int64_t>(id)},
                                {"name", member.name},
                                {"level", member.level},
                                {"prof", member.prof}}));
    }
    return Json::Object(
        {{"leader_id", static_cast<int64_t>(leader_id)}, {"member_ids", members}, {"scripted", others}});
  }
  static Team FromJson(const Json& record) {
    Team team{.leader_id = static_cast<uint32_t>(record["leader_id"].AsInt64())};
    for (const int64_t id : NumbersOf(record["member_ids"]))
      team.member_ids.push_back(static_cast<uint32_t>(id));
    for (const Json& member : record["scripted"].Items()) {
      const auto id = static_cast<uint32_t>(member["role_id"].AsInt64());
      // Scripted members count as online, which is why that flag is not in the record. A further
      // field given to them in AddScripted must be added here and in ToJson, or it is lost at a
      // restart.
      team.scripted[id] = {.is_online = 1,
                           .role_id = id,
                           .name = member["name"].AsString(),
                           .level = static_cast<uint8_t>(member["level"].AsInt()),
                           .prof = static_cast<uint8_t>(member["prof"].AsInt())};
    }
    return team;
  }
};

// The teams of the world: players and bots, each in one team at most, kept in the store, so that a team
// outlives its members' absence and a restart. Requests between players go to the other player's client; an
// online bot answers after its answer time, as a test told it to or else its script.
class TeamRules {
 public:
  // Only names the collection and its key. Nothing is read here; see Teams().
  TeamRules(Game& game, std::shared_ptr<Bots> bots)
      : game_(game), bots_(std::move(bots)), store_(game.world, "teams", "team_id") {}

  // Requests of a player.

  void Create(uint32_t role_id) {
    if (TeamOf(role_id) != nullptr) return Refuse(role_id, "a team's creation: it has one", "你已经有队伍了");
    Team& team = Teams()[role_id];
    team.leader_id = role_id;
    team.member_ids.push_back(role_id);
    Keep(role_id);
    SendTeam(team);
    // Its founder is in a team as much as one who joins.
    game_.deed_done.Emit(role_id, Deed::JOINED_TEAM, 1);
  }

  // Serves both a member who leaves and one whom the leader removes, so it does not ask who wanted
  // it.
  void Quit(uint32_t role_id) {
    const auto team_id = TeamIdOf(role_id);
    if (!team_id) return Refuse(role_id, "quitting no team", "你还没有队伍");
    Team& team = Teams()[*team_id];
    std::erase(team.member_ids, role_id);
    // The leaver is no longer in the list that the loop below goes through, so it is told
    // separately.
    Tell(role_id, SCRemoveTeammate{.role_id = role_id});
    if (team.member_ids.empty()) {
      Teams().erase(*team_id);
      // The team is already out of the map, which makes Keep erase its record instead of writing
      // one.
      Keep(*team_id);
      return;
    }
    for (const uint32_t member : team.member_ids) Tell(member, SCRemoveTeammate{.role_id = role_id});
    // The front of the list has been in the team longest: when 5 leaves a team of 5, 8 and 9 that
    // it led, 8 leads next. The leaver has to be erased first, or it would be chosen again.
    if (team.leader_id == role_id) SetLeader(team, team.member_ids.front());
    Keep(*team_id);
  }

  void Dismiss(uint32_t role_id) {
    const auto team_id = TeamIdOf(role_id);
    if (!team_id || Teams()[*team_id].leader_id != role_id)
      return Refuse(role_id, "dismissing no team of its own", "只有队长才能解散队伍");
    // Copied because erasing the team destroys its list, and the members are still to be told.
    const std::vector<uint32_t> members = Teams()[*team_id].member_ids;
    Teams().erase(*team_id);
    Keep(*team_id);
    // An empty SCTeamInfo stands for having no team, as in Enter.
    for (const uint32_t member : members) Tell(member, SCTeamInfo{});
  }

  void Remove(uint32_t role_id, uint32_t target) {
    // Leaving by oneself needs no leadership, so this comes before the check for it.
    if (role_id == target) return Quit(role_id);
    Team* team = TeamOf(role_id);
    if (team == nullptr || team->leader_id != role_id || !Has(*team, target)) {
      return Refuse(role_id, fmt::format("removing {}", target), "只有队长才能请离队员");
    }
    Quit(target);
  }

  void HandOver(uint32_t role_id, uint32_t target) {
    Team* team = TeamOf(role_id);
    if (team == nullptr || team->leader_id != role_id || !Has(*team, target)) {
      return Refuse(role_id, fmt::format("handing the team to {}", target), "只有队长才能转让队长");
    }
    SetLeader(*team, target);
  }

  // Logs the refusal of a request of the role and tells it why.
  void Refuse(uint32_t role_id, std::string_view why, std::string tip) {
    RefuseWithTip(SessionOf(game_, role_id), role_id, "team request", why, std::move(tip));
  }

  // Needs a target without a team. The inviter need not lead its team: any member can invite.
  void Invite(uint32_t inviter_id, const std::string& name) {
    const Role* target = game_.world.FindRole(name);
    if (target == nullptr || target->id == inviter_id)
      return Refuse(inviter_id, fmt::format("invitation to {}: no such role", name), "该玩家不存在");
    if (TeamOf(target->id) != nullptr)
      return Refuse(inviter_id, fmt::format("invitation to {}: in a team", name), "对方已经有队伍了");
    // The team is made before the target answers, so that there is one to join. It remains if the
    // invitation is declined.
    if (TeamOf(inviter_id) == nullptr) Create(inviter_id);
    if (bots_->IsBot(target->id)) {
      // The callback holds ids, not pointers to roles or teams, and looks them up when it runs. In
      // the meantime the inviter may have left its team, or the bot may have joined another.
      bots_->Answer(target->id, [this, inviter_id, bot_id = target->id] {
        const auto team_id = TeamIdOf(inviter_id);
        if (!BotAccepts(bot_id))
          return Refuse(inviter_id, fmt::format("bot {} refuses the invitation", bot_id),
                        "对方拒绝了你的组队邀请");
        if (!team_id || TeamOf(bot_id) != nullptr)
          return Log(fmt::format("bot {} cannot join the team of {}", bot_id, inviter_id));
        Join(*team_id, bot_id);
      });
      return;
    }
    const Role* inviter = game_.world.FindRole(inviter_id);
    if (inviter == nullptr || !Tell(target->id, SCOneTeamInvite{.invite_info = InviteOf(*inviter)})) {
      return Refuse(inviter_id, fmt::format("invitation to {}: not in the world", name), "对方不在线");
    }
    // Noted only once the invitation has reached a client. Inviting the same role twice leaves one
    // entry, so only one answer is accepted.
    invites_[target->id].insert(inviter_id);
  }

  void AnswerInvite(uint32_t role_id, const std::string& inviter_name, bool accept) {
    const Role* inviter = game_.world.FindRole(inviter_name);
    // The erase both checks that there was an invitation and uses it up, whether the answer is yes
    // or no. A second answer to it is refused.
    if (inviter == nullptr || !invites_[role_id].erase(inviter->id)) {
      return Refuse(role_id, fmt::format("an answer to no invitation of {}", inviter_name), "邀请已失效");
    }
    if (!accept) return;
    // This is the team the inviter is in now, which may be another than at the time of the
    // invitation.
    const auto team_id = TeamIdOf(inviter->id);
    if (!team_id || TeamOf(role_id) != nullptr)
      return Refuse(role_id, fmt::format("joining {}", inviter_name),
                    TeamOf(role_id) != nullptr ? "你已经有队伍了" : "对方已经没有队伍了");
    Join(*team_id, role_id);
  }

  void Apply(uint32_t applicant_id, const std::string& name) {
    const Role* target = game_.world.FindRole(name);
    // The applicant may name any member of the team. The application still goes to the leader.
    const auto team_id = target != nullptr ? TeamIdOf(target->id) : std::nullopt;
    if (!team_id || TeamOf(applicant_id) != nullptr) {
      return Refuse(applicant_id, fmt::format("application to {}", name),
                    TeamOf(applicant_id) != nullptr ? "你已经有队伍了" : "对方没有队伍");
    }
    const uint32_t leader = Teams()[*team_id].leader_id;
    if (bots_->IsBot(leader)) return BotReviews(leader, applicant_id);
    const Role* applicant = game_.world.FindRole(applicant_id);
    if (applicant == nullptr || !Tell(leader, SCOneTeamApply{.apply_info = ApplyOf(*applicant)})) {
      return Refuse(applicant_id, fmt::format("application to {}: its leader is away", name),
                    "对方队长不在线");
    }
    applies_[leader].insert(applicant_id);
  }

  void AnswerApply(uint32_t leader_id, uint32_t applicant_id, bool accept) {
    // As with invitations, the entry is used up by the first answer, be it yes or no.
    if (!applies_[leader_id].erase(applicant_id)) {
      return Refuse(leader_id, fmt::format("an answer to no application of {}", applicant_id), "申请已失效");
    }
    const auto team_id = TeamIdOf(leader_id);
    if (!accept || !team_id || TeamOf(applicant_id) != nullptr) return;
    Join(*team_id, applicant_id);
  }

  // Distance plays no part: every team of the world but the role's own is listed, up to 255 of
  // them.
  SCNearbyTeam Nearby(uint32_t role_id) {
    SCNearbyTeam nearby;
    const std::optional<uint32_t> own = TeamIdOf(role_id);
    for (const auto& [team_id, team] : Teams()) {
      // For a role without a team, own is empty and equals no id, so nothing is left out on that
      // account.
      if (own == team_id || nearby.team_list.size() >= UINT8_MAX) continue;
      const TeamMemberInfo leader = MemberOf(team, team.leader_id);
      nearby.team_list.push_back({.role_id = leader.role_id,
                                  .name = leader.name,
                                  .level = leader.level,
                                  .prof = leader.prof,
                                  .sex = leader.sex,
                                  .guild_name = leader.guild_name,
                                  .count = static_cast<uint8_t>(team.member_ids.size())});
    }
    return nearby;
  }

  // Also answers a role without a team, so its client is told at each entry how things stand.
  void Enter(uint32_t role_id) {
    const Team* team = TeamOf(role_id);
    Tell(role_id, team != nullptr ? TeamInfo(*team) : SCTeamInfo{});
  }

  // What tests make the bots do.

  void BotInvite(const Role& bot, const Role& player) {
    // Errors here go to the test that gave the command, not to a player as a tip. The player's
    // reply then comes through AnswerInvite like any other.
    if (TeamOf(player.id) != nullptr) throw ControlError("the player is in a team");
    if (TeamOf(bot.id) == nullptr) Create(bot.id);
    if (!Tell(player.id, SCOneTeamInvite{.invite_info = InviteOf(bot)}))
      throw ControlError("the player is away");
    invites_[player.id].insert(bot.id);
  }

  void BotApply(const Role& bot, const Role& player) {
    const Team* team = TeamOf(player.id);
    if (team == nullptr) throw ControlError("the player has no team");
    if (TeamOf(bot.id) != nullptr) throw ControlError("the bot is in a team");
    // A leading bot has no client to ask, so it decides by itself, just as in Apply.
    if (bots_->IsBot(team->leader_id)) return BotReviews(team->leader_id, bot.id);
    if (!Tell(team->leader_id, SCOneTeamApply{.apply_info = ApplyOf(bot)}))
      throw ControlError("the leader is away");
    applies_[team->leader_id].insert(bot.id);
  }

  // Holds for all later requests to the bot and goes before its script, until another answer is
  // set.
  void SetBotAnswer(uint32_t bot_id, bool accept) { bot_accepts_[bot_id] = accept; }

  void AddScripted(uint32_t role_id, const std::string& name, int prof) {
    Team* team = TeamOf(role_id);
    if (team == nullptr) throw ControlError("the role has no team");
    if (team->member_ids.size() >= MAX_MEMBERS) throw ControlError("the team is full");
    const uint32_t id = next_scripted_id_++;
    // Must come before AddMember, which builds its message through MemberOf. Without this entry
    // the id would match no role, and the teammates would be told of a member with no name.
    team->scripted[id] = {
        .is_online = 1, .role_id = id, .name = name, .level = 1, .prof = static_cast<uint8_t>(prof)};
    AddMember(*team, id);
    Keep(*team);
  }

  // The bot's record changes for its teammates.
  void OnBotOnline(const Role& bot) {
    // Runs when the bot goes offline too. The message for a new teammate is sent again for one
    // already in the team, with the online flag as it is now.
    if (Team* team = TeamOf(bot.id)) {
      for (const uint32_t member : team->member_ids)
        Tell(member, SCAddTeammate{.member_info = MemberOf(*team, bot.id)});
    }
  }

  // Returns a copy that includes the role itself, absent members and scripted ones. It is empty
  // for a role without a team.
  std::vector<uint32_t> MembersOf(uint32_t role_id) {
    const Team* team = TeamOf(role_id);
    return team == nullptr ? std::vector<uint32_t>{} : team->member_ids;
  }

  Json Describe(uint32_t role_id) {
    const Team* team = TeamOf(role_id);
    Json members = Json::Array();
    if (team == nullptr) return Json::Object({{"leader_id", 0}, {"members", members}});
    for (const uint32_t id : team->member_ids) {
      members.Push(Json::Object({{"role_id", static_cast<int64_t>(id)}, {"name", MemberOf(*team, id).name}}));
    }
    return Json::Object({{"leader_id", static_cast<int64_t>(team->leader_id)}, {"members", members}});
  }

 private:
  // The teams, read from the store at first use: the world's store is opened after the rules are set up.
  std::map<uint32_t, Team>& Teams() {
    if (teams_) return *teams_;
    // From here on teams_ has a value, so the store is read once, even if it holds no teams.
    teams_.emplace();
    for (const auto& [team_id, record] : store_.ReadAll()) {
      Team team = Team::FromJson(record);
      // Keeps new scripted ids clear of the kept ones: if a record holds 900003, the next id given
      // is 900004.
      for (const auto& [id, member] : team.scripted) next_scripted_id_ = std::max(next_scripted_id_, id + 1);
      (*teams_)[static_cast<uint32_t>(team_id)] = std::move(team);
    }
    return *teams_;
  }

  // Searches the members of every team, as there is no index from role to team that would have to
  // be kept in step.
  std::optional<uint32_t> TeamIdOf(uint32_t role_id) {
    for (const auto& [team_id, team] : Teams()) {
      if (std::ranges::find(team.member_ids, role_id) != team.member_ids.end()) return team_id;
    }
    return std::nullopt;
  }
  // The pointer stays good while other teams come and go, since a std::map does not move its
  // entries. It is lost when this very team is erased.
  Team* TeamOf(uint32_t role_id) {
    const auto team_id = TeamIdOf(role_id);
    return team_id ? &Teams()[*team_id] : nullptr;
  }
  static bool Has(const Team& team, uint32_t role_id) {
    return std::ranges::find(team.member_ids, role_id) != team.member_ids.end();
  }

  // What a test told the bot to answer, else what its script says.
  bool BotAccepts(uint32_t bot_id) const {
    const auto found = bot_accepts_.find(bot_id);
    if (found != bot_accepts_.end()) return found->second;
    const BotScript* script = bots_->ScriptOf(bot_id);
    // A bot without a script accepts.
    return script == nullptr || script->accepts_team;
  }

  // A bot leading a team answers an application after its answer time, if the applicant still needs a team.
  void BotReviews(uint32_t leader_id, uint32_t applicant_id) {
    bots_->Answer(leader_id, [this, leader_id, applicant_id] {
      const auto team_id = TeamIdOf(leader_id);
      // All is checked anew at the time of the answer: the bot may have lost the lead, or the
      // applicant may have found a team.
      if (!BotAccepts(leader_id) || !team_id || Teams()[*team_id].leader_id != leader_id ||
          TeamOf(applicant_id) != nullptr)
        return Log(fmt::format("bot {} does not take {} into its team", leader_id, applicant_id));
      Join(*team_id, applicant_id);
    });
  }

  // The one way into an existing team for players and bots. The callers have checked that the role
  // has no team; only the limit is checked here, so the 20th member gets in and the 21st is
  // refused.
  void Join(uint32_t team_id, uint32_t role_id) {
    Team& team = Teams()[team_id];
    if (team.member_ids.size() >= MAX_MEMBERS)
      return Refuse(role_id, fmt::format("joining team {}: it is full", team_id), "队伍人数已满");
    // The role's other invitations lapse, so none of them can be accepted later, after it has left
    // this team.
    invites_.erase(role_id);
    AddMember(team, role_id);
    Keep(team_id);
    // The newcomer gets the whole team, itself included, while the others have been sent just the
    // one new member by AddMember.
    Tell(role_id, TeamInfo(team));
    game_.deed_done.Emit(role_id, Deed::JOINED_TEAM, 1);
  }

  void AddMember(Team& team, uint32_t role_id) {
    const SCAddTeammate added{.member_info = MemberOf(team, role_id)};
    // Told before the new id is added, so the newcomer does not get a message about itself.
    // Writing to the store is left to the caller.
    for (const uint32_t member : team.member_ids) Tell(member, added);
    team.member_ids.push_back(role_id);
  }

  // Writes the team as it is now, or erases it when it is gone; a write the store refuses is logged.
  void Keep(uint32_t team_id) {
    // Looks the team up by id, so it must be called after the change to the map, never before it.
    const auto found = Teams().find(team_id);
    const bool kept =
        found != Teams().end() ? store_.Write(team_id, found->second.ToJson()) : store_.Erase(team_id);
    if (!kept) ErrorLog("teams: the store cannot take team", team_id);
  }
  // For callers that have no id at hand, as a Team does not know its own. It compares addresses,
  // so it needs the very object in the map: a copy would match nothing and nothing would be
  // written.
  void Keep(const Team& team) {
    for (const auto& [team_id, held] : Teams()) {
      if (&held == &team) return Keep(team_id);
    }
  }

  // Does not check that the new leader is a member; HandOver and Quit see to that.
  void SetLeader(Team& team, uint32_t leader_id) {
    team.leader_id = leader_id;
    Keep(team);
    for (const uint32_t member : team.member_ids) Tell(member, SCSetTeamLeader{.leader_id = leader_id});
  }

  void SendTeam(const Team& team) {
    const SCTeamInfo info = TeamInfo(team);
    for (const uint32_t member : team.member_ids) Tell(member, info);
  }

  SCTeamInfo TeamInfo(const Team& team) {
    SCTeamInfo info{.leader_id = team.leader_id};
    for (const uint32_t member : team.member_ids) info.member_list.push_back(MemberOf(team, member));
    return info;
  }

  TeamMemberInfo MemberOf(const Team& team, uint32_t role_id) {
    // Scripted members come first, as the world has no role for them.
    if (const auto scripted = team.scripted.find(role_id); scripted != team.scripted.end())
      return scripted->second;
    const Role* role = game_.world.FindRole(role_id);
    // An id without a role still gives an entry, offline and with nothing but the id, so the
    // member list keeps its length.
    if (role == nullptr) return {.role_id = role_id};
    // Bots never have a session, so going by that alone would show them as always offline.
    const bool online =
        bots_->IsBot(role_id) ? bots_->IsOnline(role_id) : SessionOf(game_, role_id) != nullptr;
    // prof is the last digit of the attribute: 23 gives 3.
    return {.is_online = static_cast<uint8_t>(online ? 1 : 0),
            .role_id = role->id,
            .name = role->name,
            .level = Attr(*role, OBJ_ATTR::CREATURE_LEVEL),
            .zhuan = Attr(*role, OBJ_ATTR::ACTOR_CIRCLE),
            .prof = static_cast<uint8_t>(static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10),
            .sex = Attr(*role, OBJ_ATTR::ACTOR_SEX),
            .capacity = static_cast<uint32_t>(role->attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER))};
  }

  static uint8_t Attr(const Role& role, int slot) { return static_cast<uint8_t>(role.attr.Get(slot)); }
  static TeamInviteInfo InviteOf(const Role& role) {
    return {.name = role.name, .level = Attr(role, OBJ_ATTR::CREATURE_LEVEL), .role_id = role.id};
  }
  static TeamApplyInfo ApplyOf(const Role& role) {
    return {.role_id = role.id,
            .level = Attr(role, OBJ_ATTR::CREATURE_LEVEL),
            .prof = static_cast<uint8_t>(static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10),
            .name = role.name};
  }

  // False when the role has no client in the world (bots never have one).
  template <class M>
  bool Tell(uint32_t role_id, const M& message) {
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr) return false;
    session->Send(message);
    return true;
  }

  // Held by reference, so the game must outlive the rules.
  Game& game_;
  std::shared_ptr<Bots> bots_;
  KeptRecords store_;
  std::optional<std::map<uint32_t, Team>>
      teams_;  // By the id of the role that founded it; read at first use.
  // Pending invitations and applications live in memory only and are gone after a restart, unlike
  // the teams.
  std::map<uint32_t, std::set<uint32_t>> invites_;  // Invited role -> inviters.
  std::map<uint32_t, std::set<uint32_t>> applies_;  // Leader -> applicants.
  std::map<uint32_t, bool> bot_accepts_;
  // The next id to give to a scripted member. Teams() raises it past those in the store, so it is
  // right only after the teams have been read, as AddScripted does through TeamOf.
  uint32_t next_scripted_id_ = 900000;
};

// Throws instead of returning null, so the commands below can use the result unchecked. RoleNamed
// does the same.
const Role& BotNamed(Bots& bots, const Json& args) {
  const Role* bot = bots.Find(args["bot"].AsString());
  if (bot == nullptr) throw ControlError("no bot has that name");
  return *bot;
}

const Role& RoleNamed(Game& game, const Json& args) {
  const Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  return *role;
}

}  // namespace

// Call it once for a game, since each call would make its own TeamRules with its own copy of the
// teams. The returned query keeps the rules alive as the handlers do.
TeamQuery AddTeamHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots) {
  auto rules = std::make_shared<TeamRules>(game, bots);
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Enter(session->role_id); }).Detach();
  // The bots outlive nothing of the rules' own, so the rules, which hold the bots, are not held back by them.
  bots->online_changed
      .Connect([weak = std::weak_ptr<TeamRules>(rules)](Role* bot, bool) {
        // Does nothing once the rules are gone, as the weak pointer then gives null.
        if (const auto rules = weak.lock()) rules->OnBotOnline(*bot);
      })
      .Detach();

  game.On<CSCreateTeamReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSCreateTeamReq&) {
    rules->Create(session.role_id);
  });
  game.On<CSQuitTeamReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSQuitTeamReq&) {
    rules->Quit(session.role_id);
  });
  game.On<CSDismissTeam>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSDismissTeam&) {
    rules->Dismiss(session.role_id);
  });
  game.On<CSRemoveTeammate>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSRemoveTeammate& request) {
                              rules->Remove(session.role_id, request.role_id);
                            });
  game.On<CSSetTeamLeader>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSSetTeamLeader& request) {
    rules->HandOver(session.role_id, request.role_id);
  });
  game.On<CSInviteJoinTeam>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSInviteJoinTeam& request) {
                              rules->Invite(session.role_id, request.role_name);
                            });
  game.On<CSJoinTeamInviteReply>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSJoinTeamInviteReply& request) {
        // Any result other than 1 counts as a refusal, here and in the reply to an application.
        rules->AnswerInvite(session.role_id, request.role_name, request.result == 1);
      });
  game.On<CSApplyJoinTeam>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSApplyJoinTeam& request) {
    rules->Apply(session.role_id, request.role_name);
  });
  game.On<CSJoinTeamApplyReply>(Stage::IN_WORLD,
                                [rules](Game&, Session& session, const CSJoinTeamApplyReply& request) {
                                  rules->AnswerApply(session.role_id, request.role_id, request.result == 1);
                                });
  game.On<CSGetNearTeamReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetNearTeamReq&) {
    session.Send(rules->Nearby(session.role_id));
  });

  control.Add("game/team/add_member", [&game, rules](const Json& args) {
    const Role& role = RoleNamed(game, args);
    // Asked of the role whose team grows, not of the new member, which never has a client.
    if (SessionOf(game, role.id) == nullptr) throw ControlError("the role is not in the world");
    rules->AddScripted(role.id, args["name"].AsString("队员"), args["prof"].AsInt(1));
    return Json::Object();
  });
  control.Add("game/team/bot_invite", [&game, bots, rules](const Json& args) {
    rules->BotInvite(BotNamed(*bots, args), RoleNamed(game, args));
    return Json::Object();
  });
  control.Add("game/team/bot_apply", [&game, bots, rules](const Json& args) {
    rules->BotApply(BotNamed(*bots, args), RoleNamed(game, args));
    return Json::Object();
  });
  control.Add("game/team/bot_answer", [bots, rules](const Json& args) {
    const std::string answer = args["answer"].AsString("accept");
    // Checked strictly, so that a misspelt answer fails the test's command instead of passing for
    // a refusal.
    if (answer != "accept" && answer != "refuse") throw ControlError("answer is accept or refuse");
    rules->SetBotAnswer(BotNamed(*bots, args).id, answer == "accept");
    return Json::Object();
  });
  control.Add("game/team/of",
              [&game, rules](const Json& args) { return rules->Describe(RoleNamed(game, args).id); });
  return [rules](uint32_t role_id) { return rules->MembersOf(role_id); };
}

}  // namespace ostrel::testserver
