// The members of the chat window that nothing in the game reaches (the settings panel, the top icon row and
// the scroll lock): the test hook gives the settings their layout row, and each is set up and driven here.

#include <gmock/gmock.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatListView.h"
#include "client/game/chat/view/ChatSettingPanel.h"
#include "client/game/chat/view/ChatTransmitPopView.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/chat/view/ChatViewIcon.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// Each test starts with a fresh controller and a closed window. The window is opened by name
// through ViewManager, while the members under test are called directly on the view the controller
// holds.
class ChatViewDormantMembersTest : public testing::Test {
 protected:
  ChatViewDormantMembersTest() { role.name = "me"; }
  // Runs before the members are destroyed, so the log can still be read here. A test passes only
  // if nothing was logged as an error, whatever its own checks say.
  ~ChatViewDormantMembersTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }
  ChatView& View() { return ctrl.GetView(); }
  void Open(int tab = ChatViewIndex::All) {
    ViewManager::Instance->Open(ViewName::Chat, tab);
    ui.FinishLoading(View());
    ui.RunFor(0.6);
  }

  // The order matters: members are built from the top down and destroyed from the bottom up, so
  // the controller comes after the server and the role and goes before them.
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ChatCtrl ctrl;
};

TEST_F(ChatViewDormantMembersTest, TheLiveWindowHasNoSettingsAndNoIcons) {
  Open();
  // Without the layout row the set-up leaves the panel null and, by the destructor's check, logs
  // no error.
  View().InitSetting();
  EXPECT_EQ(View().GetSettingPanel(), nullptr);
  EXPECT_FALSE(View().ui.Has("layout_setting"));
  EXPECT_EQ(View().GetTopIcon(1), nullptr);
}

TEST_F(ChatViewDormantMembersTest, EachSettingsTickShieldsItsChannel) {
  // The hook comes before Open, so that the row is there when the window loads and InitSetting can
  // find it.
  View().AddSettingPanelForTest();
  Open();
  View().InitSetting();
  ASSERT_NE(View().GetSettingPanel(), nullptr);
  EXPECT_FALSE(View().ui.Layout("layout_setting").isVisible());
  // The settings take the place of the chat layout, so one is hidden as the other shows;
  // CloseSetting swaps them back.
  View().OpenSetting();
  EXPECT_TRUE(View().ui.Layout("layout_setting").isVisible());
  EXPECT_FALSE(View().ui.Layout("layout_chat").isVisible());
  for (const int channel : ChatSettingPanel::CHANNELS) {
    const std::string tick = "img_tick_" + std::to_string(channel);
    EXPECT_FALSE(View().ui.Image(tick).isVisible()) << channel;
    // One tap moves both the shield in the data and the tick on the screen, which started hidden.
    test::Tap(View().ui.Button("btn_mask_" + std::to_string(channel)));
    EXPECT_TRUE(ctrl.Data().IsPingBiChannel(channel)) << channel;
    EXPECT_TRUE(View().ui.Image(tick).isVisible()) << channel;
  }
  // All of CHANNELS is shielded by now, so this shows that the near channel is not among them.
  EXPECT_FALSE(ctrl.Data().IsPingBiChannel(CHANNEL_TYPE::NEAR));
  test::Tap(View().ui.Button("btn_mask_9"));
  EXPECT_FALSE(ctrl.Data().IsPingBiChannel(CHANNEL_TYPE::SYSTEM));
  EXPECT_FALSE(View().ui.Image("img_tick_9").isVisible());
  View().CloseSetting();
  EXPECT_FALSE(View().ui.Layout("layout_setting").isVisible());
  EXPECT_TRUE(View().ui.Layout("layout_chat").isVisible());
}

TEST_F(ChatViewDormantMembersTest, OnlyTheSmallHornIconDoesSomething) {
  Open();
  View().InitTopIcon();
  ASSERT_NE(View().GetTopIcon(3), nullptr);
  EXPECT_EQ(View().GetTopIcon(4), nullptr);
  // The accessor is named for the big horn but returns icon 1, whose tap below opens the popup as
  // xiaolaba.
  EXPECT_EQ(View().GetLayoutBigHornBtn(), View().GetTopIcon(1));
  EXPECT_EQ(View().GetTopIcon(1)->GetView()->getContentSize(), (Size{80, 80}));
  for (const int index : {2, 3}) {
    test::Tap(*View().GetTopIcon(index)->GetView());
    ui.RunFor(0.1);
    EXPECT_FALSE(View().IsTransmitOpen()) << index;
  }
  test::Tap(*View().GetTopIcon(1)->GetView());
  // The tap starts the popup's loading, which has to finish before its state is read.
  ui.FinishLoading(View().GetTransmitPop());
  ui.RunFor(0.1);
  EXPECT_TRUE(View().IsTransmitOpen());
  EXPECT_EQ(View().GetTransmitPop().GetCurWinType(), ChatTransmitPopView::xiaolaba);
}

TEST_F(ChatViewDormantMembersTest, TheScrollLockKeepsTheListWhereItIs) {
  Open();
  server.Push(SCChannelChatAck{.channel_type = CHANNEL_TYPE::NEAR, .name = "bot", .content = "一"});
  ui.RunFor(0.1);
  EXPECT_FALSE(View().GetList(ChatViewIndex::All)->IsSuoping());
  View().SetScrollLock(true);
  server.Push(SCChannelChatAck{.channel_type = CHANNEL_TYPE::NEAR, .name = "bot", .content = "二"});
  ui.RunFor(0.1);
  EXPECT_TRUE(View().GetList(ChatViewIndex::All)->IsSuoping());
  // The lock does not hold lines back: the second one is still added to the list, which counts two
  // rows.
  EXPECT_EQ(View().GetList(ChatViewIndex::All)->GetCount(), 2);
}

}  // namespace
}  // namespace ostrel
