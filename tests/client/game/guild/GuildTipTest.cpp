// The guild's offer icons above the chat strip: each follows its queue, and each dialog answers for the offer
// taken at the tap.

#include <gmock/gmock.h>

#include "client/game/guild/GuildCtrl.h"
#include "client/game/mainui/MainuiFixture.h"
#include "client/gameui/Alert.h"
#include "client/ports/SettingPort.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Answers true only for the invitation-refusal check box, and only while `refuse` is set. It
// starts as false, so a test that says nothing about settings receives invitations normally.
class Settings : public SettingPort {
 public:
  bool GetCheckBoxState(int type) const override {
    return type == CHECK_BOX_TYPE::REFUSE_GUILD_INVITE && refuse;
  }
  bool refuse = false;
  Binding binding{*this};
};

class GuildTipTest : public MainuiFixture {
 protected:
  // Members are constructed before this body runs, so the settings and the guild controller
  // already exist when the main interface is built and opened.
  GuildTipTest() { BuildAndOpen(); }

  // Finds the first icon in the chat's tip row whose data carries this kind, or null when there is
  // none. The row owns the icon, so look it up again after a push or a tap, either of which can
  // remove it.
  MainUiIcon* Icon(MAINUI_TIP_TYPE kind) const {
    for (const auto& icon : static_cast<RecordingChat*>(ctrl->GetView()->GetChat())->tip_row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == kind) return icon.get();
    }
    return nullptr;
  }
  bool Shows(MAINUI_TIP_TYPE kind) const { return Icon(kind) != nullptr && Icon(kind)->IsVisible(); }
  // Dereferences the icon unchecked, so call it only while an icon of that kind is in the row.
  std::string Badge(MAINUI_TIP_TYPE kind) const { return Icon(kind)->GetBadgeText()->getString(); }
  // Runs the icon's own callback instead of sending a touch, then lets 0.6 s pass. The assertion
  // for a missing icon leaves only this helper, and the calling test goes on.
  void Tap(MAINUI_TIP_TYPE kind) {
    MainUiIcon* icon = Icon(kind);
    ASSERT_NE(icon, nullptr);
    MainuiTipRow::DataOf(*icon)->callback(*icon);
    ui.RunFor(0.6);
  }
  void Push(const auto& message) {
    server.Push(message);
    ui.RunFor(0.1);
  }
  void Invite(int32_t guild_id, int64_t obj_id) {
    Push(SCJoinGuildInvite{.guild_id = guild_id, .obj_id = obj_id, .guild_name = "g", .role_name = "r"});
  }

  Settings settings;
  GuildCtrl guild;
};

// Each tap takes one invitation off the front of the queue. The icon stays while guild 2 still
// waits and goes once its invitation is taken, before that dialog is answered.
TEST_F(GuildTipTest, TwoInvitationsShowOneIconUntilBothAreTaken) {
  Invite(1, 11);
  Invite(2, 22);
  ASSERT_TRUE(Shows(MAINUI_TIP_TYPE::GUILD_INVITE));
  // The badge stays at 1 with two invitations queued, unlike the call icon below, whose badge is
  // the number waiting.
  EXPECT_EQ(Badge(MAINUI_TIP_TYPE::GUILD_INVITE), "1");

  Tap(MAINUI_TIP_TYPE::GUILD_INVITE);
  EXPECT_TRUE(Shows(MAINUI_TIP_TYPE::GUILD_INVITE));
  ASSERT_NE(guild.GetInviteAlert(), nullptr);
  EXPECT_TRUE(guild.GetInviteAlert()->IsOpen());
  guild.GetInviteAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSGuildInviteAnswer>(),
              ElementsAre(testing::AllOf(Field(&CSGuildInviteAnswer::answer, 1),
                                         Field(&CSGuildInviteAnswer::guild_id, 1),
                                         Field(&CSGuildInviteAnswer::obj_id, 11))));

  Tap(MAINUI_TIP_TYPE::GUILD_INVITE);
  EXPECT_FALSE(Shows(MAINUI_TIP_TYPE::GUILD_INVITE));
  guild.GetInviteAlert()->OnCloseHandler();  // A tap outside refuses.
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSGuildInviteAnswer>(),
              ElementsAre(testing::AllOf(Field(&CSGuildInviteAnswer::answer, 0),
                                         Field(&CSGuildInviteAnswer::guild_id, 2))));
}

TEST_F(GuildTipTest, RefusedInvitationsLeaveNoIconAndNoAnswer) {
  settings.refuse = true;
  Invite(1, 11);
  EXPECT_FALSE(Shows(MAINUI_TIP_TYPE::GUILD_INVITE));
  // The setting stops the invitation before it is queued, and the server gets no refusal on the
  // player's behalf.
  EXPECT_TRUE(guild.Data().GetGuildInviteList().empty());
  EXPECT_THAT(server.Take<CSGuildInviteAnswer>(), IsEmpty());
}

TEST_F(GuildTipTest, CallsCountDownAndOnlyOkAnswers) {
  // Scenes 1 to 3 give a badge of 3. The first tap takes scene 1, whose cancel sends nothing, so
  // the OK after the second tap must answer for scene 2.
  for (int32_t scene = 1; scene <= 3; ++scene) {
    Push(SCOpenCallGuildMember{.call_type = 1, .role_name = "<b>", .scene_id = scene, .x = 5, .y = 6});
  }
  EXPECT_EQ(Badge(MAINUI_TIP_TYPE::CALL_GUILD_MEMBER), "3");
  Tap(MAINUI_TIP_TYPE::CALL_GUILD_MEMBER);
  EXPECT_EQ(Badge(MAINUI_TIP_TYPE::CALL_GUILD_MEMBER), "2");
  guild.GetCallAlert()->OnClickCancel();
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSGuildCallAnswer>(), IsEmpty());

  Tap(MAINUI_TIP_TYPE::CALL_GUILD_MEMBER);
  guild.GetCallAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSGuildCallAnswer>(),
              ElementsAre(testing::AllOf(Field(&CSGuildCallAnswer::scene_id, 2),
                                         Field(&CSGuildCallAnswer::x, 5), Field(&CSGuildCallAnswer::y, 6))));
}

TEST_F(GuildTipTest, AnAllianceDialogClosedByATapOutsideRefuses) {
  Push(SCGuildLeagueReq{.guild_id = 4, .role_id = 40, .guild_name = "g", .role_name = "r"});
  EXPECT_EQ(Badge(MAINUI_TIP_TYPE::GUILD_LEAGUE), "1");
  Tap(MAINUI_TIP_TYPE::GUILD_LEAGUE);
  EXPECT_FALSE(Shows(MAINUI_TIP_TYPE::GUILD_LEAGUE));
  guild.GetLeagueAlert()->OnCloseHandler();
  ui.RunFor(0.1);
  // A refused alliance is answered with 2, whereas a refused guild invitation is answered with 0.
  EXPECT_THAT(server.Take<CSGuildLeaguesAnswer>(),
              ElementsAre(testing::AllOf(Field(&CSGuildLeaguesAnswer::answer, 2),
                                         Field(&CSGuildLeaguesAnswer::guild_id, 4),
                                         Field(&CSGuildLeaguesAnswer::leader_role_id, 40))));
}

TEST_F(GuildTipTest, AnEmptiedQueueMakesTheTapRemoveTheIcon) {
  Push(SCGuildLeagueReq{.guild_id = 4, .role_id = 40});
  // Clearing the data empties the queue without touching the row. The tap then finds nothing to
  // offer, so it removes the icon and never creates a dialog.
  guild.Data().InitGuildData();  // Left the guild: the icon still shows.
  EXPECT_TRUE(Shows(MAINUI_TIP_TYPE::GUILD_LEAGUE));
  Tap(MAINUI_TIP_TYPE::GUILD_LEAGUE);
  EXPECT_FALSE(Shows(MAINUI_TIP_TYPE::GUILD_LEAGUE));
  EXPECT_EQ(guild.GetLeagueAlert(), nullptr);
}

TEST_F(GuildTipTest, JoinRequestsCountAndAnEmptyListRemovesTheIcon) {
  // Each list replaces the one before: two requests give a badge of 2, and the empty list takes
  // the icon away.
  Push(SCJoinGuildReqList{.join_req_list = {{.role_id = 1}, {.role_id = 2}}});
  EXPECT_EQ(Badge(MAINUI_TIP_TYPE::GUILD_APPLY), "2");
  Push(SCJoinGuildReqList{});
  EXPECT_FALSE(Shows(MAINUI_TIP_TYPE::GUILD_APPLY));
}

}  // namespace
}  // namespace ostrel::test
