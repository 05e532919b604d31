/*
 * Drives a TeamCtrl from its two ends: server messages go in through a fake connection, and the
 * tests read the resulting TeamData and the requests that reached the fake server. The faked role
 * decides which member is the player, and the faked option boxes decide whether a request is
 * accepted, refused or kept. Most tests therefore set the boxes first, then the team, then push
 * invitations or applications, because the same request is treated differently with and without a
 * team. Take empties what it returns, so a second Take of the same type sees just the later
 * requests.
 */
#include "client/game/team/TeamCtrl.h"

#include <gmock/gmock.h>

#include <map>

#include "client/events/OtherEventType.h"
#include "client/ports/ChatPort.h"
#include "client/ports/SettingPort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr uint32_t OWN_ID = 7;

// A box that was never set reads as off. A fresh fixture so has both options off, which means
// automatic acceptance; tests that need filled lists switch AUTO_JOIN_TEAM on, which keeps the
// requests.
class FakeSettings : public SettingPort {
 public:
  bool GetCheckBoxState(int type) const override { return boxes.contains(type) && boxes.at(type); }
  void ChangeCheckBoxState(int type, bool state) override { boxes[type] = state; }

  std::map<int, bool> boxes;
  // Declared after boxes, so the map exists before the binding is made and outlives it.
  Binding binding{*this};
};

TeamMemberInfo Member(uint32_t role_id, std::string name) {
  return {.is_online = 1, .role_id = role_id, .name = std::move(name), .is_teammate = true};
}

// Keeps the order of the list, so one ElementsAre checks both who is in the team and who stands
// where.
std::vector<uint32_t> Ids(const std::vector<TeamMemberInfo>& members) {
  std::vector<uint32_t> ids;
  for (const auto& member : members) ids.push_back(member.role_id);
  return ids;
}

class TeamCtrlTest : public testing::Test {
 protected:
  // The members, ctrl included, are already built when this body runs. The id is there for the
  // messages that follow, but not during ctrl's construction.
  TeamCtrlTest() { role.attrs[OBJ_ATTR::ENTITY_ID] = OWN_ID; }

  // The step after the message lets a test check the result right after the call. Tests that use
  // server.PushBytes have to step by themselves.
  void Push(const auto& message) {
    server.Push(message);
    ui.Step();
  }
  // An empty member list with leader 0 is how the tests say that the player has no team.
  void Team(std::vector<TeamMemberInfo> members, uint32_t leader) {
    Push(SCTeamInfo{.member_list = std::move(members), .leader_id = leader});
  }
  void Apply(uint32_t role_id, std::string name) {
    Push(SCOneTeamApply{.apply_info = {.role_id = role_id, .name = std::move(name)}});
  }
  // The name stands before the id here and after it in Apply, because designated initializers must
  // follow the order in which each struct declares its fields.
  void Invite(uint32_t role_id, std::string name) {
    Push(SCOneTeamInvite{.invite_info = {.name = std::move(name), .role_id = role_id}});
  }

  // The order matters: ctrl is built after the fakes and destroyed before them, and data refers
  // into ctrl, so it has to come after it.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeSettings settings;
  TeamCtrl ctrl;
  TeamData& data = ctrl.Data();
};

TEST_F(TeamCtrlTest, TheLeaderComesFirstAndThePlayerSecond) {
  // Sent as 3, 7, 5, 4 with leader 5, the list becomes 5, 7, 3, 4: leader, player, then the others
  // in the order they were sent.
  Team({Member(3, "c"), Member(OWN_ID, "me"), Member(5, "lead"), Member(4, "d")}, 5);
  EXPECT_THAT(Ids(data.GetMemberList()), ElementsAre(5, OWN_ID, 3, 4));
  // A change of leader alone must sort the list again: 7 moves from second to first place, and 5
  // loses the lead but remains a member.
  Push(SCSetTeamLeader{.leader_id = OWN_ID});
  EXPECT_EQ(Ids(data.GetMemberList())[0], OWN_ID);
  EXPECT_TRUE(data.IsLeader());
  EXPECT_TRUE(TeamPort::Get().IsLeader());
  EXPECT_TRUE(ChatPort::Get().IsTeamMember(5));
}

TEST_F(TeamCtrlTest, TeamInfoWithMembersClearsInvitationsAndWithoutClearsApplications) {
  settings.boxes[CHECK_BOX_TYPE::AUTO_JOIN_TEAM] = true;  // keep everything
  Invite(20, "inviter");
  Apply(21, "applicant");
  ASSERT_THAT(data.GetTeamInivteList(), SizeIs(1));
  ASSERT_THAT(data.GetTeamApplyList(), SizeIs(1));
  // A list with members means the player is now in a team, so waiting invitations lose their point
  // while applications stay.
  Team({Member(OWN_ID, "me")}, OWN_ID);
  EXPECT_THAT(data.GetTeamInivteList(), IsEmpty());
  EXPECT_THAT(data.GetTeamApplyList(), SizeIs(1));
  Invite(22, "again");
  // The empty list does the reverse: without a team nobody can be let in, so application 21 goes
  // and invitation 22 stays.
  Team({}, 0);
  EXPECT_THAT(data.GetTeamApplyList(), IsEmpty());
  EXPECT_THAT(data.GetTeamInivteList(), SizeIs(1));
  EXPECT_FALSE(data.HasTeam());
}

TEST_F(TeamCtrlTest, RemovingThePlayerEndsTheTeamAndItsApplicationsButKeepsInvitations) {
  settings.boxes[CHECK_BOX_TYPE::AUTO_JOIN_TEAM] = true;
  Team({Member(OWN_ID, "me"), Member(5, "other")}, OWN_ID);
  Apply(21, "applicant");
  Invite(22, "inviter");
  int changes = 0;
  // Bound after the setup messages, so their events are not counted; the two removals below
  // together give the 2. The Subscription is held in a variable to keep the binding alive.
  const Subscription watch = GlobalEventSystem->Bind(OtherEventType::TEAM_INFO_CHANGE, [&] { ++changes; });
  Push(SCRemoveTeammate{.role_id = 99});  // no member
  EXPECT_THAT(data.GetMemberList(), SizeIs(2));
  // Member 5 is still listed at this point, yet the whole team goes, because without the player it
  // is no longer the player's team.
  Push(SCRemoveTeammate{.role_id = OWN_ID});
  EXPECT_FALSE(data.HasTeam());
  EXPECT_EQ(data.GetLeaderId(), 0u);
  EXPECT_THAT(data.GetTeamApplyList(), IsEmpty());
  EXPECT_THAT(data.GetTeamInivteList(), SizeIs(1));
  EXPECT_EQ(changes, 2);
}

TEST_F(TeamCtrlTest, AnAddedMemberReplacesTheRecordOfItsRoleId) {
  Team({Member(OWN_ID, "me")}, OWN_ID);
  Push(SCAddTeammate{.member_info = Member(5, "old")});
  Push(SCAddTeammate{.member_info = Member(5, "new")});
  // The player and one record for role 5. The second message must overwrite the first instead of
  // adding a third entry.
  ASSERT_THAT(data.GetMemberList(), SizeIs(2));
  EXPECT_EQ(data.GetMemberList()[1].name, "new");
}

TEST_F(TeamCtrlTest, WithBothOptionsOffRequestsThatCanBeAcceptedAreAcceptedAtOnce) {
  Invite(20, "inviter");  // no team: accepted
  EXPECT_THAT(server.Take<CSJoinTeamInviteReply>(),
              ElementsAre(testing::AllOf(Field(&CSJoinTeamInviteReply::role_name, "inviter"),
                                         Field(&CSJoinTeamInviteReply::result, 1),
                                         Field(&CSJoinTeamInviteReply::is_auto, 1))));
  // An application can be accepted only by someone who has a team, so this one gets no reply and
  // waits in the list.
  Apply(21, "early");  // no team yet: kept
  EXPECT_THAT(data.GetTeamApplyList(), SizeIs(1));
  Team({Member(OWN_ID, "me")}, OWN_ID);
  Apply(22, "applicant");
  // Exactly one reply, for 22. Application 21 was kept from before the team existed and is not
  // answered when the team forms.
  EXPECT_THAT(server.Take<CSJoinTeamApplyReply>(),
              ElementsAre(testing::AllOf(Field(&CSJoinTeamApplyReply::role_id, 22u),
                                         Field(&CSJoinTeamApplyReply::result, 1))));
  EXPECT_THAT(data.GetTeamApplyList(), SizeIs(1));
  Invite(23, "second");  // in a team: kept
  EXPECT_THAT(data.GetTeamInivteList(), SizeIs(1));
  // The first Take above already removed the reply to "inviter", so an empty result shows that
  // invitation 23 was not answered.
  EXPECT_THAT(server.Take<CSJoinTeamInviteReply>(), IsEmpty());
}

TEST_F(TeamCtrlTest, TheRefuseOptionRefusesEverythingAtOnce) {
  // Unlike acceptance, refusal does not depend on having a team: the invitation arrives without
  // one and the application with one, and both get result 0 and are not stored.
  TeamData::SetOrganizeType(1, true);
  EXPECT_EQ(TeamData::GetOrganizeType(), TeamOrganizeType::AUTO_REFUSE);
  Invite(20, "inviter");
  Team({Member(OWN_ID, "me")}, OWN_ID);
  Apply(21, "applicant");
  EXPECT_THAT(server.Take<CSJoinTeamInviteReply>(),
              ElementsAre(testing::AllOf(Field(&CSJoinTeamInviteReply::result, 0),
                                         Field(&CSJoinTeamInviteReply::is_auto, 1))));
  EXPECT_THAT(server.Take<CSJoinTeamApplyReply>(), ElementsAre(Field(&CSJoinTeamApplyReply::result, 0)));
  EXPECT_THAT(data.GetTeamInivteList(), IsEmpty());
  EXPECT_THAT(data.GetTeamApplyList(), IsEmpty());
}

TEST_F(TeamCtrlTest, TheOptionBoxesGiveTheThreeOrganizeTypes) {
  struct Case {
    int box;
    bool select;
    TeamOrganizeType expected;
  };
  // The cases are steps, each starting from the state the one before left. Ticking box 0 in the
  // second step must take box 1 off: otherwise unticking 0 in the third would give AUTO_REFUSE and
  // not KEEP.
  const Case cases[] = {{1, true, TeamOrganizeType::AUTO_REFUSE},
                        {0, true, TeamOrganizeType::AUTO_ACCEPT},
                        {0, false, TeamOrganizeType::KEEP},
                        {1, true, TeamOrganizeType::AUTO_REFUSE},
                        {1, false, TeamOrganizeType::KEEP}};
  for (const Case& step : cases) {
    TeamData::SetOrganizeType(step.box, step.select);
    EXPECT_EQ(TeamData::GetOrganizeType(), step.expected) << step.box << " " << step.select;
  }
}

TEST_F(TeamCtrlTest, AnsweringByHandAndAllAtOnce) {
  settings.boxes[CHECK_BOX_TYPE::AUTO_JOIN_TEAM] = true;
  Invite(20, "a");
  Invite(20, "a");  // the same role again is dropped
  Invite(21, "b");
  ASSERT_THAT(data.GetTeamInivteList(), SizeIs(2));
  ctrl.SendJoinTeamInviteReply("a", 1, 0);  // an acceptance waits for the team
  EXPECT_THAT(data.GetTeamInivteList(), SizeIs(2));
  // A refusal needs nothing further from the server, so its entry leaves the list at once.
  ctrl.SendJoinTeamInviteReply("a", 0, 0);
  EXPECT_THAT(data.GetTeamInivteList(), SizeIs(1));
  ctrl.AllJoinTeamInviteReply(0);
  EXPECT_THAT(data.GetTeamInivteList(), IsEmpty());
  // Three replies: the acceptance and the refusal of "a", then "b" from the answer to all, which
  // covers just what is still listed. The repeated invitation adds no fourth.
  EXPECT_THAT(server.Take<CSJoinTeamInviteReply>(),
              ElementsAre(Field(&CSJoinTeamInviteReply::role_name, "a"),
                          Field(&CSJoinTeamInviteReply::role_name, "a"),
                          Field(&CSJoinTeamInviteReply::role_name, "b")));

  Team({Member(OWN_ID, "me")}, OWN_ID);
  Apply(30, "x");
  Apply(31, "y");
  // Unlike an accepted invitation, an accepted application leaves the list at once, so the answer
  // to all that follows reaches 31 but does not repeat 30.
  ctrl.SendJoinTeamApplyReply(30, 1);
  ctrl.AllJoinTeamApplyReply(1);
  EXPECT_THAT(data.GetTeamApplyList(), IsEmpty());
  EXPECT_THAT(server.Take<CSJoinTeamApplyReply>(), ElementsAre(Field(&CSJoinTeamApplyReply::role_id, 30u),
                                                               Field(&CSJoinTeamApplyReply::role_id, 31u)));
}

TEST_F(TeamCtrlTest, PositionsAreKeptOnlyForMembers) {
  Team({Member(OWN_ID, "me"), Member(5, "other")}, OWN_ID);
  // A position for a role outside the member list is dropped, and the lookup gives null rather
  // than a zeroed position.
  Push(SCTeammatePos{.role_id = 99, .scene_id = 1, .x = 2, .y = 3});
  EXPECT_EQ(data.GetTeammatePosInfo(99), nullptr);
  Push(SCTeammatePos{.role_id = 5, .scene_id = 1, .x = 2, .y = 3});
  ASSERT_NE(data.GetTeammatePosInfo(5), nullptr);
  EXPECT_EQ(data.GetTeammatePosInfo(5)->y, 3);
}

TEST_F(TeamCtrlTest, TheSendersFillTheirRequests) {
  // The first four calls go through the ports, as code outside the team module would make them,
  // and must end in the same requests as direct calls.
  ChatPort::Get().SendInviteJoinTeam("bob");
  ChatPort::Get().SendApplyJoinTeam("ann");
  ChatPort::Get().SendRemoveTeammate(5);
  TeamPort::Get().SendCreateTeamReq();
  TeamCtrl::SendQuitTeamReq();
  EXPECT_THAT(server.Take<CSInviteJoinTeam>(), ElementsAre(Field(&CSInviteJoinTeam::role_name, "bob")));
  EXPECT_THAT(server.Take<CSApplyJoinTeam>(), ElementsAre(Field(&CSApplyJoinTeam::role_name, "ann")));
  EXPECT_THAT(server.Take<CSRemoveTeammate>(), ElementsAre(Field(&CSRemoveTeammate::role_id, 5u)));
  EXPECT_THAT(server.Take<CSCreateTeamReq>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSQuitTeamReq>(), SizeIs(1));
}

TEST_F(TeamCtrlTest, AMessageOfTypeZeroIsNotTakenForATeamNotice) {
  Team({Member(OWN_ID, "me")}, OWN_ID);
  // The payload byte 3 must not be read as a team setting: the pick-up mode stays at 0.
  server.PushBytes(0, std::string("\x03", 1));
  ui.Step();
  EXPECT_EQ(data.GetPickUpMode(), 0);
}

TEST_F(TeamCtrlTest, AShortTeamMessageChangesNothing) {
  Team({Member(OWN_ID, "me")}, OWN_ID);
  // The message breaks off long before the announced members, and the list must stay as the
  // previous message left it, neither emptied nor half filled.
  server.PushBytes(SCTeamInfo::MSG_TYPE, std::string("\xff\x01", 2));  // 255 members announced, one byte sent
  ui.Step();
  EXPECT_THAT(data.GetMemberList(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
