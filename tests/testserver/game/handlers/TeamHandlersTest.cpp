// Teams of players and bots, served in the process: invitations and applications between two players go to
// the other player's client, a bot answers as a test tells it, and leaving hands the lead on.

#include <gmock/gmock.h>

#include "protocolcommon/protocol/TeamMessages.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/handlers/TeamHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// The tests send a player's requests with Request, steer bots with Control, and then read what
// each client was sent with Received. Reading takes the queued messages of the asked type and
// leaves other types waiting, so an exact ElementsAre or IsEmpty covers just what came since the
// last read of that type. Bots answer while the triggering call is still being served, so their
// settings must be in place before an invitation or application reaches them.
constexpr std::string_view WORLD = R"({"bots": [
  {"name": "bot_a", "prof": 1, "level": 30, "online": true},
  {"name": "bot_b", "prof": 2, "level": 20, "online": false}]})";

// Keeps the order of member_list, which lets a test check the leader's place as well as
// membership: a team founded by bot_a and joined by ann gives bot_a, ann.
std::vector<std::string> Names(const SCTeamInfo& team) {
  std::vector<std::string> names;
  for (const TeamMemberInfo& member : team.member_list) names.push_back(member.name);
  return names;
}

class TeamHandlersTest : public SocialFixture {
 protected:
  // The handlers are added before anyone enters because entering is itself expected to send a team
  // message. ann and bob already exist here, since member initialisers run before the constructor
  // body.
  TeamHandlersTest() : SocialFixture(WORLD) {
    AddTeamHandlers(game, control, bots);
    Enter(ann);
    Enter(bob);
    // A role without a team is told so by an SCTeamInfo with no members. Taking it here, and bob's
    // below, keeps it out of the counts in the tests.
    EXPECT_THAT(ann.Received<SCTeamInfo>(), ElementsAre(Field(&SCTeamInfo::member_list, IsEmpty())));
    bob.Received<SCTeamInfo>();
  }

  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob", 2);
};

TEST_F(TeamHandlersTest, APlayerInvitesAnotherWhoAccepts) {
  // ann has no team yet, so the invitation first founds one with her as leader, before bob has
  // answered.
  Request(ann, CSInviteJoinTeam{.role_name = "bob"});
  EXPECT_THAT(ann.Received<SCTeamInfo>(), ElementsAre(Field(&SCTeamInfo::leader_id, ann.role->id)));
  const auto invites = bob.Received<SCOneTeamInvite>();
  ASSERT_THAT(invites, SizeIs(1));
  EXPECT_EQ(invites[0].invite_info.name, "ann");

  // The reply names the inviter, not the one replying. The joiner then gets the whole team, while
  // ann, already in it, gets just the new member.
  Request(bob, CSJoinTeamInviteReply{.role_name = "ann", .result = 1});
  const auto joined = bob.Received<SCTeamInfo>();
  ASSERT_THAT(joined, SizeIs(1));
  EXPECT_THAT(Names(joined[0]), ElementsAre("ann", "bob"));
  EXPECT_THAT(ann.Received<SCAddTeammate>(),
              ElementsAre(Field(&SCAddTeammate::member_info, Field(&TeamMemberInfo::name, "bob"))));

  Request(bob, CSJoinTeamInviteReply{.role_name = "ann", .result = 1});  // answered already
  EXPECT_THAT(bob.Received<SCTeamInfo>(), IsEmpty());
}

TEST_F(TeamHandlersTest, FoundingATeamAndJoiningOneAreEachInATeam) {
  std::vector<uint32_t> in_a_team;
  // Records role ids in the order the deeds arrive and passes over every other deed, so a repeated
  // or missing JOINED_TEAM shows in the list.
  const auto counted = game.deed_done.Connect([&](uint32_t role_id, Deed deed, int64_t) {
    if (deed == Deed::JOINED_TEAM) in_a_team.push_back(role_id);
  });
  Request(ann, CSCreateTeamReq{});
  EXPECT_THAT(ann.Received<SCTeamInfo>(), ElementsAre(Field(&SCTeamInfo::leader_id, ann.role->id)));
  EXPECT_THAT(in_a_team, ElementsAre(ann.role->id));
  Request(ann, CSInviteJoinTeam{.role_name = "bob"});
  Request(bob, CSJoinTeamInviteReply{.role_name = "ann", .result = 1});
  // bob's joining adds his id alone; ann, who founded the team, is not counted a second time.
  EXPECT_THAT(in_a_team, ElementsAre(ann.role->id, bob.role->id));
  Request(ann, CSCreateTeamReq{});  // Has one: nothing more.
  EXPECT_THAT(in_a_team, ElementsAre(ann.role->id, bob.role->id));
}

TEST_F(TeamHandlersTest, ABotInvitesAndTheLeaderLeavingHandsTheLeadOn) {
  // The bot founds the team by inviting, so it leads and stands first in the member list.
  Control("game/team/bot_invite", Json::Object({{"bot", "bot_a"}, {"role", "ann"}}));
  const auto invites = ann.Received<SCOneTeamInvite>();
  ASSERT_THAT(invites, SizeIs(1));
  Request(ann, CSJoinTeamInviteReply{.role_name = invites[0].invite_info.name, .result = 1});
  const auto team = ann.Received<SCTeamInfo>();
  ASSERT_THAT(team, SizeIs(1));
  EXPECT_THAT(Names(team[0]), ElementsAre("bot_a", "ann"));
  EXPECT_EQ(team[0].leader_id, bots->Find("bot_a")->id);

  // The application names ann, but it goes to the leader of her team, so she is not asked. bot_a
  // has been told no answer and accepts, and bot_b gets in although it is offline.
  Control("game/team/bot_apply",
          Json::Object({{"bot", "bot_b"}, {"role", "ann"}}));  // bot_a leads and answers
  EXPECT_THAT(ann.Received<SCOneTeamApply>(), IsEmpty());
  EXPECT_THAT(ann.Received<SCAddTeammate>(),
              ElementsAre(Field(&SCAddTeammate::member_info, Field(&TeamMemberInfo::name, "bot_b"))));
}

TEST_F(TeamHandlersTest, BotsAnswerInvitationsAndApplicationsAsTold) {
  Request(ann, CSCreateTeamReq{});
  // Must come before the invitation, which the bot answers at once.
  Control("game/team/bot_answer", Json::Object({{"bot", "bot_a"}, {"answer", "refuse"}}));
  Request(ann, CSInviteJoinTeam{.role_name = "bot_a"});
  EXPECT_THAT(ann.Received<SCAddTeammate>(), IsEmpty());
  Request(ann, CSInviteJoinTeam{.role_name = "bot_b"});
  EXPECT_THAT(ann.Received<SCAddTeammate>(), IsEmpty()) << "bot_b is offline and answers nothing";
  Control("game/bots/online", Json::Object({{"name", "bot_b"}, {"online", true}}));
  // The invitation left unanswered while bot_b was offline does not stand in the way of a new one.
  Request(ann, CSInviteJoinTeam{.role_name = "bot_b"});
  const auto added = ann.Received<SCAddTeammate>();
  ASSERT_THAT(added, SizeIs(1));
  EXPECT_EQ(added[0].member_info.is_online, 1);
  // A member going offline stays in the team; the others get SCAddTeammate again for the same
  // member, now with is_online 0.
  Control("game/bots/online", Json::Object({{"name", "bot_b"}, {"online", false}}));
  EXPECT_THAT(ann.Received<SCAddTeammate>(),
              ElementsAre(Field(&SCAddTeammate::member_info, Field(&TeamMemberInfo::is_online, 0))));

  Control("game/team/bot_answer", Json::Object({{"bot", "bot_a"}, {"answer", "accept"}}));
  // bot_a refused ann's team, so it is still free to join bob's once its answer changes.
  Request(bob, CSCreateTeamReq{});
  Request(bob, CSInviteJoinTeam{.role_name = "bot_a"});
  bob.Received<SCTeamInfo>();
  EXPECT_THAT(bob.Received<SCAddTeammate>(), SizeIs(1));
}

TEST_F(TeamHandlersTest, ABotAppliesAndTheLeaderAnswers) {
  Request(ann, CSCreateTeamReq{});
  Control("game/team/bot_apply", Json::Object({{"bot", "bot_a"}, {"role", "ann"}}));
  const auto applies = ann.Received<SCOneTeamApply>();
  ASSERT_THAT(applies, SizeIs(1));
  // Result 0 refuses. The application is used up without adding anyone, and the bot can apply
  // again below.
  Request(ann, CSJoinTeamApplyReply{.role_id = applies[0].apply_info.role_id, .result = 0});
  EXPECT_THAT(ann.Received<SCAddTeammate>(), IsEmpty());
  Control("game/team/bot_apply", Json::Object({{"bot", "bot_a"}, {"role", "ann"}}));
  Request(ann, CSJoinTeamApplyReply{.role_id = bots->Find("bot_a")->id, .result = 1});
  EXPECT_THAT(ann.Received<SCAddTeammate>(), SizeIs(1));

  Request(ann, CSSetTeamLeader{.role_id = bots->Find("bot_a")->id});
  EXPECT_THAT(ann.Received<SCSetTeamLeader>(),
              ElementsAre(Field(&SCSetTeamLeader::leader_id, bots->Find("bot_a")->id)));
  // ann has handed the lead to bot_a and quits as a plain member; the removal she receives carries
  // her own id.
  Request(ann, CSQuitTeamReq{});
  EXPECT_THAT(ann.Received<SCRemoveTeammate>(), ElementsAre(Field(&SCRemoveTeammate::role_id, ann.role->id)));
}

TEST_F(TeamHandlersTest, APlayerAppliesToAnotherPlayersTeamAndTheLeaderDismissesIt) {
  Request(ann, CSCreateTeamReq{});
  Request(bob, CSApplyJoinTeam{.role_name = "ann"});
  const auto applies = ann.Received<SCOneTeamApply>();
  ASSERT_THAT(applies, SizeIs(1));
  EXPECT_EQ(applies[0].apply_info.name, "bob");
  Request(ann, CSJoinTeamApplyReply{.role_id = bob.role->id, .result = 1});
  EXPECT_THAT(bob.Received<SCTeamInfo>(), ElementsAre(Field(&SCTeamInfo::member_list, SizeIs(2))));

  // The list is empty even though bob is in a team himself.
  Request(bob, CSGetNearTeamReq{});
  EXPECT_THAT(bob.Received<SCNearbyTeam>(), ElementsAre(Field(&SCNearbyTeam::team_list, IsEmpty())));
  // A dismissal from a member who does not lead changes nothing and sends bob no team message.
  Request(bob, CSDismissTeam{});  // no leader
  EXPECT_THAT(bob.Received<SCTeamInfo>(), IsEmpty());
  Request(ann, CSDismissTeam{});
  // Members learn of the dismissal through an empty team, the same form a role without a team gets
  // on entering.
  EXPECT_THAT(bob.Received<SCTeamInfo>(), ElementsAre(Field(&SCTeamInfo::member_list, IsEmpty())));
  ann.Received<SCTeamInfo>();
  // Asks the server's own state as well, since the messages alone would not show that the team is
  // gone there too.
  EXPECT_THAT(Control("game/team/of", Json::Object({{"role", "ann"}}))["members"].Size(), 0u);
}

}  // namespace
}  // namespace ostrel::testserver
