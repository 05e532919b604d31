// The team notification icon on the main screen counts the kept requests and opens the requests page.

#include <gmock/gmock.h>

#include <map>

#include "client/game/common/TabIndex.h"
#include "client/game/mainui/MainuiFixture.h"
#include "client/game/team/TeamCtrl.h"
#include "client/ports/RolePort.h"
#include "client/ports/SettingPort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel::test {
namespace {

// Reports AUTO_JOIN_TEAM as on, so requests are kept. With it off, an invitation would be accepted
// at once and nothing would be left for the icon to count.
class KeepRequests : public SettingPort {
 public:
  bool GetCheckBoxState(int type) const override { return type == CHECK_BOX_TYPE::AUTO_JOIN_TEAM; }
  Binding binding{*this};
};

class TeamTipTest : public MainuiFixture {
 protected:
  // Gives null while the row has no team icon. The pointer is borrowed from the row, which owns
  // the icon. The cast is unchecked and relies on the chat being a RecordingChat.
  MainUiIcon* TeamIcon() const {
    for (const auto& icon : static_cast<RecordingChat*>(ctrl->GetView()->GetChat())->tip_row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == MAINUI_TIP_TYPE::TEAM) return icon.get();
    }
    return nullptr;
  }
  void Push(const auto& message) {
    server.Push(message);
    ui.RunFor(0.1);
  }

  KeepRequests settings;
  TeamCtrl team;
};

TEST_F(TeamTipTest, TheIconCountsInvitationsAndOpensTheRequestsPage) {
  BuildAndOpen();
  Push(SCOneTeamInvite{.invite_info = {.name = "a", .role_id = 20}});
  Push(SCOneTeamInvite{.invite_info = {.name = "b", .role_id = 21}});
  MainUiIcon* icon = TeamIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->IsVisible());
  EXPECT_EQ(icon->GetBadgeText()->getString(), "2");

  // Runs the icon's callback directly instead of tapping it; the time after it lets the view open.
  MainuiTipRow::DataOf(*icon)->callback(*icon);
  ui.RunFor(0.6);
  EXPECT_TRUE(team.GetView()->IsOpen());
  EXPECT_EQ(team.GetView()->GetShowIndex(), TabIndex::team_apply);

  team.AllJoinTeamInviteReply(0);
  // No ui time passes after the refusal, so the icon must hide within that call.
  EXPECT_FALSE(icon->IsVisible());
}

TEST_F(TeamTipTest, LeavingTheTeamTakesItsApplicationsOffTheIcon) {
  BuildAndOpen();
  // Taken from the bound role, so that the pushed team really has the player as its leader.
  const auto own_id = static_cast<uint32_t>(RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID));
  Push(SCTeamInfo{.member_list = {{.is_online = 1, .role_id = own_id, .name = "me"}}, .leader_id = own_id});
  Push(SCOneTeamApply{.apply_info = {.role_id = 30, .name = "x"}});
  MainUiIcon* icon = TeamIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->IsVisible());
  // Leaving the team clears application 30; the count falls to zero and the icon hides.
  Push(SCRemoveTeammate{.role_id = own_id});
  EXPECT_FALSE(icon->IsVisible());
}

}  // namespace
}  // namespace ostrel::test
