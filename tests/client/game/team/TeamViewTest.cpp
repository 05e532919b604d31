/*
 * Checks the team window: first the pure rule that picks the two buttons of a page, then the open
 * view with a real TeamCtrl behind it. Server messages, or friend and guild lists, fill the rows;
 * clicks go through the view's own handlers, and the tests read the requests that arrive at the
 * fake server. Changes of data show in the view only after the ui has run for a while, which is
 * why the helpers let time pass.
 */
#include "client/game/team/TeamView.h"

#include <gmock/gmock.h>

#include <map>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildData.h"
#include "client/game/society/SocietyData.h"
#include "client/game/team/TeamCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/SettingPort.h"
#include "protocolcommon/ObjAttr.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using namespace TEAM_BTN_TYPE;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

constexpr uint32_t OWN_ID = 7;

class FakeSettings : public SettingPort {
 public:
  // A box that was never set reads as off, so the tests start with automatic acceptance unless
  // they change it.
  bool GetCheckBoxState(int type) const override { return boxes.contains(type) && boxes.at(type); }
  void ChangeCheckBoxState(int type, bool state) override { boxes[type] = state; }
  std::map<int, bool> boxes;
  Binding binding{*this};
};

TEST(TeamViewButtonsTest, TheButtonsFollowThePageAndThePlayersPlace) {
  struct Case {
    int page;
    TeamRole role;
    bool has_rows;
    // The codes of button 1 and button 2, in the order OnClickButton numbers them; NONE means that
    // the place has no button.
    std::pair<int, int> expected;
  };
  // On the requests page the rows count as well: without any, even the leader gets no button, and
  // a plain member gets none even with rows. A player without a team can have only invitations
  // there, and gets just the second button.
  const Case cases[] = {
      {TabIndex::team_info, TeamRole::NO_TEAM, false, {NONE, CJ}},
      {TabIndex::team_info, TeamRole::LEADER, true, {YC, JS}},
      {TabIndex::team_info, TeamRole::MEMBER, true, {NONE, TC}},
      {TabIndex::team_near_t, TeamRole::NO_TEAM, true, {SQ, CJ}},
      {TabIndex::team_near_t, TeamRole::LEADER, true, {NONE, JS}},
      {TabIndex::team_near_r, TeamRole::LEADER, true, {NONE, NONE}},
      {TabIndex::team_near_r, TeamRole::NO_TEAM, true, {NONE, NONE}},
      {TabIndex::team_friend, TeamRole::LEADER, true, {YQ, JS}},
      {TabIndex::team_guild, TeamRole::MEMBER, true, {NONE, TC}},
      {TabIndex::team_apply, TeamRole::LEADER, false, {NONE, NONE}},
      {TabIndex::team_apply, TeamRole::LEADER, true, {QBTY, QBJJ}},
      {TabIndex::team_apply, TeamRole::NO_TEAM, true, {NONE, QBJJ}},
      {TabIndex::team_apply, TeamRole::MEMBER, true, {NONE, NONE}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TeamView::ButtonsFor(c.page, c.role, c.has_rows), c.expected)
        << c.page << " " << static_cast<int>(c.role);
  }
}

class TeamViewTest : public testing::Test {
 protected:
  TeamViewTest() { role.attrs[OBJ_ATTR::ENTITY_ID] = OWN_ID; }

  void Push(const auto& message) {
    server.Push(message);
    ui.RunFor(0.1);
  }
  // The 0.6 seconds give the window time to finish opening; its rows and buttons are read right
  // afterwards.
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Team, page);
    ui.RunFor(0.6);
  }
  TeamView& View() { return static_cast<TeamView&>(*ctrl.GetView()); }

  // Each test also fails on any error logged up to here. The check runs before the fixture's
  // members are destroyed, so ui.log is still valid.
  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeSettings settings;
  TeamCtrl ctrl;
};

TEST_F(TeamViewTest, TheTeamPageListsTheLeaderFirstAndTheLeaderLeavesWithTheOwnId) {
  // The leader is set by leader_id, not by the names: 7 leads here, so "me" comes first although
  // it was sent second, and role 5 is an ordinary member.
  Push(SCTeamInfo{.member_list = {{.is_online = 1, .role_id = 3, .name = "c"},
                                  {.is_online = 1, .role_id = OWN_ID, .name = "me"},
                                  {.is_online = 1, .role_id = 5, .name = "lead"}},
                  .leader_id = OWN_ID});
  Open(TabIndex::team_info);
  ASSERT_TRUE(View().IsOpen());
  ASSERT_THAT(View().GetRows(), SizeIs(3));
  EXPECT_EQ(View().GetRows()[0].name, "me");
  EXPECT_TRUE(View().GetRows()[0].is_leader);
  EXPECT_EQ(View().GetButtonCodes(), std::pair(YC, JS));
  // No row was selected by hand. The request carries the player's own id, so the leader leaves by
  // the same message that removes a teammate.
  View().OnClickButton(1);
  EXPECT_THAT(server.Take<CSRemoveTeammate>(), ElementsAre(Field(&CSRemoveTeammate::role_id, OWN_ID)));
  View().OnClickButton(2);
  EXPECT_THAT(server.Take<CSDismissTeam>(), SizeIs(1));
}

TEST_F(TeamViewTest, ApplyingToANearbyTeamNeedsASelectedRow) {
  Open(TabIndex::team_near_t);
  EXPECT_THAT(server.Take<CSGetNearTeamReq>(), SizeIs(1));
  // Opening the page only asks for the teams; the row arrives with this answer, and the buttons
  // follow without opening the page again.
  Push(SCNearbyTeam{.team_list = {{.role_id = 40, .name = "far"}}});
  EXPECT_EQ(View().GetButtonCodes(), std::pair(SQ, CJ));
  // Rows that arrive after the opening are not selected by themselves, so this click must send
  // nothing.
  View().OnClickButton(1);
  EXPECT_THAT(server.Take<CSApplyJoinTeam>(), IsEmpty());
  // SelectRow counts from 1, while GetRows is an ordinary vector that starts at 0.
  View().SelectRow(1);
  View().OnClickButton(1);
  EXPECT_THAT(server.Take<CSApplyJoinTeam>(), ElementsAre(Field(&CSApplyJoinTeam::role_name, "far")));
}

TEST_F(TeamViewTest, InvitationsShowWithoutProfessionAndAreRefusedAllAtOnce) {
  // Without this the invitation would be accepted on arrival and the page would stay empty.
  settings.boxes[CHECK_BOX_TYPE::AUTO_JOIN_TEAM] = true;
  Push(SCOneTeamInvite{.invite_info = {.name = "inviter", .level = 9, .role_id = 20}});
  Open(TabIndex::team_apply);
  ASSERT_THAT(View().GetRows(), SizeIs(1));
  // An invitation carries no profession, so the row has to say that it is missing instead of
  // showing a default one.
  EXPECT_FALSE(View().GetRows()[0].has_prof);
  EXPECT_EQ(View().GetButtonCodes(), std::pair(NONE, QBJJ));
  View().OnClickButton(2);
  EXPECT_THAT(server.Take<CSJoinTeamInviteReply>(),
              ElementsAre(testing::AllOf(Field(&CSJoinTeamInviteReply::role_name, "inviter"),
                                         Field(&CSJoinTeamInviteReply::result, 0))));
  // The refusal empties the list at once, but the page redraws a little later; with no rows left
  // its button goes too.
  ui.RunFor(0.1);
  EXPECT_THAT(View().GetRows(), IsEmpty());
  EXPECT_EQ(View().GetButtonCodes(), std::pair(NONE, NONE));
}

TEST_F(TeamViewTest, TheOptionBoxesTickAtMostOne) {
  Open(TabIndex::team_info);
  EXPECT_TRUE(View().IsBoxTicked(0));  // both options off: accept automatically
  // The ticks go from (on, off) to (off, on), then (on, off), and at last (off, off), the state in
  // which requests are kept for the player to answer.
  View().OnClickBox(1);
  EXPECT_FALSE(View().IsBoxTicked(0));
  EXPECT_TRUE(View().IsBoxTicked(1));
  View().OnClickBox(0);
  EXPECT_TRUE(View().IsBoxTicked(0));
  View().OnClickBox(0);
  EXPECT_FALSE(View().IsBoxTicked(0));
  EXPECT_FALSE(View().IsBoxTicked(1));
}

TEST_F(TeamViewTest, TheFriendAndGuildPagesListTheFriendsAndTheOtherMembers) {
  SocietyData society;
  GuildData guild;
  // Both relations are in one list, and the page must pick out the friend and leave the
  // blacklisted role out.
  society.SetFullList(
      {{.type = SOCIETY_RELATION_TYPE::FRIEND, .role_id = 30, .name = "pal", .prof = 2, .level = 41},
       {.type = SOCIETY_RELATION_TYPE::BLACKLIST, .role_id = 31, .name = "foe", .prof = 1}});
  // The player's own record is in the guild list but must not become a row, since one cannot
  // invite oneself.
  guild.SetGuildMemberList({{.role_id = OWN_ID, .name = "me"}, {.role_id = 32, .level = 50, .name = "ally"}});
  Open(TabIndex::team_friend);
  ASSERT_THAT(View().GetRows(), ElementsAre(Field(&TeamViewRow::name, "pal")));
  EXPECT_EQ(View().GetRows()[0].level, 41);
  // The friend is known before the page opens, and the first row is then selected without a call
  // of SelectRow.
  EXPECT_EQ(View().GetSelectData()->role_id, 30u);

  View().ChangeToIndex(TabIndex::team_guild);
  ui.RunFor(0.6);
  EXPECT_THAT(View().GetRows(), ElementsAre(Field(&TeamViewRow::name, "ally")));
  guild.SetGuildMemberList({{.role_id = 33, .name = "new"}, {.role_id = 32, .name = "ally"}});
  ui.RunFor(0.1);
  EXPECT_THAT(View().GetRows(), SizeIs(2));  // The change of the member list refreshes the page.
}

}  // namespace
}  // namespace ostrel::test
