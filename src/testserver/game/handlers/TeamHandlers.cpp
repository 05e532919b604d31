#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/TeamMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

constexpr size_t MAX_MEMBERS = 20;

struct Team {
  std::vector<TeamMemberInfo> members;
  uint32_t leader_id = 0;
};

TeamMemberInfo MemberOf(const Role& role) {
  return {.is_online = 1,
          .role_id = role.id,
          .name = role.name,
          .level = static_cast<uint8_t>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL)),
          .prof = static_cast<uint8_t>(static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10)};
}

// The player's team: one per role that created it, with scripted members that are no players.
class TeamRules {
 public:
  void Create(Session& session, const Role& role) {
    if (teams_.contains(role.id)) {
      Log(fmt::format("team of role {} not created: it has one", role.id));
      return;
    }
    Team& team = teams_[role.id];
    team.members.push_back(MemberOf(role));
    team.leader_id = role.id;
    Send(session, team);
  }

  void AddMember(Session& session, const std::string& name, int prof) {
    const auto team = teams_.find(session.role_id);
    if (team == teams_.end()) throw ControlError("the role has no team");
    if (team->second.members.size() >= MAX_MEMBERS) throw ControlError("the team is full");
    TeamMemberInfo member{.is_online = 1, .role_id = next_bot_id_++, .name = name, .level = 1,
                          .prof = static_cast<uint8_t>(prof)};
    team->second.members.push_back(member);
    session.Send(SCAddTeammate{.member_info = member});
  }

  void Quit(Session& session) {
    if (teams_.erase(session.role_id) == 0) return;
    session.Send(SCRemoveTeammate{.role_id = session.role_id});
  }

  void Enter(Session& session) {
    const auto team = teams_.find(session.role_id);
    Send(session, team != teams_.end() ? team->second : Team{});
  }

 private:
  static void Send(Session& session, const Team& team) {
    session.Send(SCTeamInfo{.member_list = team.members, .leader_id = team.leader_id});
  }

  std::map<uint32_t, Team> teams_;
  uint32_t next_bot_id_ = 900000;
};

}  // namespace

void AddTeamHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<TeamRules>();
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Enter(*session); }).Detach();
  game.On<CSCreateTeamReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSCreateTeamReq&) {
    if (const Role* role = game.world.FindRole(session.role_id)) rules->Create(session, *role);
  });
  game.On<CSQuitTeamReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSQuitTeamReq&) { rules->Quit(session); });
  control.Add("game/team/add_member", [&game, rules](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    Session* session = SessionOf(game, role->id);
    if (session == nullptr) throw ControlError("the role is not in the world");
    rules->AddMember(*session, args["name"].AsString("队员"), args["prof"].AsInt(1));
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
