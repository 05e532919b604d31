// The chat window over the chat controller and a fake server.

#include "client/game/chat/view/ChatView.h"

#include <gmock/gmock.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChannelSelectView.h"
#include "client/game/chat/view/ChatFaceView.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemOperationPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/DrawNode.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Answers with a fixed scene and tile. The same values come back in the position test, as
// 比奇(12,34) in the box and as {point;比奇;12;34;3} in the message sent, where the last number is the
// scene id.
struct FakeScene : ScenePort {
  int GetSceneId() const override { return 3; }
  std::string GetSceneName() const override { return "比奇"; }
  std::optional<Vec2> GetMainRoleTile() const override { return tile; }
  // Optional because the port may have no main role to report; a test can change it through the
  // fixture.
  std::optional<Vec2> tile = Vec2{12, 34};
  // Binds this object to the port, which is how the chat code reaches it without being handed the
  // fixture.
  Binding binding{*this};
};

// Lines go in through the fake server and come out as rows of the shown list, as requests taken
// from the server or as notices.
class ChatViewTest : public testing::Test {
 protected:
  ChatViewTest() { role.name = "me"; }
  // With no tab given the window chooses by itself, the first time All and later the tab last
  // shown. The time run afterwards lets the opening finish.
  void Open(std::optional<int> tab = {}) {
    ViewManager::Instance->Open(ViewName::Chat, tab);
    ui.RunFor(0.6);
  }
  // Pushes a line as if another player had said it; the speaker is bot, while the main role is me.
  void Say(int channel, const std::string& content) {
    server.Push(
        SCChannelChatAck{.channel_type = static_cast<uint8_t>(channel), .name = "bot", .content = content});
  }
  ChatView& View() { return ctrl.GetView(); }
  // A test that provokes an error on purpose has to clear the log before it ends, as the chooser
  // test does.
  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }
  // What the shown tab's list reads, row by row.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // The rows belong to the tab shown at the time of the call, so a test has to change tabs and
    // run a little time before reading. A tab with no list reads as empty.
    ChatListView* list = View().GetList(View().GetShowIndex());
    if (list == nullptr) return rows;
    for (const auto& row : list->GetAllItems()) rows.push_back(row->GetRichText()->getString());
    return rows;
  }

  // The controller is declared last, so the ports and the server it uses exist before it and
  // outlive it.
  test::TestUi ui;
  test::Notices notices;
  test::ConnectedGameServer server;
  test::FakeRole role;
  FakeScene scene;
  ChatCtrl ctrl;
};

TEST_F(ChatViewTest, EachTabShowsItsChannelAndSendsToItsChannel) {
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), ChatViewIndex::All);
  // A tab has two channels, the one it shows and the one it sends to. They differ on the All tab
  // alone, which shows every line but sends to the near channel.
  struct Case {
    int tab;
    int shown;
    int send;
  } cases[] = {
      {ChatViewIndex::All, CHANNEL_TYPE::ALL, CHANNEL_TYPE::NEAR},
      {ChatViewIndex::Near, CHANNEL_TYPE::NEAR, CHANNEL_TYPE::NEAR},
      {ChatViewIndex::World, CHANNEL_TYPE::WORLD, CHANNEL_TYPE::WORLD},
      {ChatViewIndex::Guild, CHANNEL_TYPE::GUILD, CHANNEL_TYPE::GUILD},
      {ChatViewIndex::Team, CHANNEL_TYPE::TEAM, CHANNEL_TYPE::TEAM},
      {ChatViewIndex::Private, CHANNEL_TYPE::PRIVATE, CHANNEL_TYPE::PRIVATE},
  };
  for (const Case& c : cases) {
    View().ChangeToIndex(c.tab);
    ui.RunFor(0.1);
    EXPECT_EQ(View().GetCurrChannel(), c.shown) << c.tab;
    EXPECT_EQ(View().GetInput()->GetChannel(), c.send) << c.tab;
    EXPECT_EQ(ctrl.GetChatIndex(), c.tab);
    // Checks all the lists at each step, so a list left visible from the tab before would be
    // caught.
    for (int tab = 1; tab <= ChatViewIndex::COUNT; ++tab)
      EXPECT_EQ(View().GetList(tab)->GetView()->isVisible(), tab == c.tab) << c.tab << " " << tab;
  }
}

TEST_F(ChatViewTest, LinesThatCameWhileClosedShowWhenTheirTabIsShown) {
  // The window is still closed here. The lines wait in the chat data and are put in a list when
  // its tab is shown, each tab taking its own channel's lines in order of arrival.
  Say(CHANNEL_TYPE::WORLD, "w1");
  Say(CHANNEL_TYPE::NEAR, "n1");
  Say(CHANNEL_TYPE::WORLD, "w2");
  Open(ChatViewIndex::World);
  EXPECT_THAT(Rows(), ElementsAre("[世界] bot：w1", "[世界] bot：w2"));
  View().ChangeToIndex(ChatViewIndex::Near);
  ui.RunFor(0.1);
  EXPECT_THAT(Rows(), ElementsAre("[附近] bot：n1"));

  Say(CHANNEL_TYPE::NEAR, "n2");  // An open window follows at once.
  ui.RunFor(0.1);
  EXPECT_THAT(Rows(), ElementsAre("[附近] bot：n1", "[附近] bot：n2"));
  View().ChangeToIndex(ChatViewIndex::All);
  ui.RunFor(0.1);
  // The All tab mixes the channels in the order the lines came, not grouped by channel.
  EXPECT_THAT(Rows(), ElementsAre("[世界] bot：w1", "[附近] bot：n1", "[世界] bot：w2", "[附近] bot：n2"));
  // Showing the tab counts as reading it, so no unread lines are left.
  EXPECT_EQ(ctrl.Data().GetChannel(CHANNEL_TYPE::ALL)->unread_num, 0);
}

TEST_F(ChatViewTest, APrivateRequestOpensThePrivateTabAtTheRoleAndAnotherTabForgetsIt) {
  // There is no call to Open: the request opens the window by itself.
  ctrl.AddPrivateRequset("bot");
  ui.RunFor(0.6);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), ChatViewIndex::Private);
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "bot");
  EXPECT_EQ(View().GetInputEdit()->getPlaceHolder(), "对bot说");

  // Leaving the private tab drops the target, and coming back does not restore it. The send below
  // is then refused with a notice and no request goes out.
  View().ChangeToIndex(ChatViewIndex::World);
  View().ChangeToIndex(ChatViewIndex::Private);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "");
  View().GetInputEdit()->setText("hi");
  View().GetInput()->SendTextMsg();
  EXPECT_THAT(server.Take<CSPrivateChatReq>(), IsEmpty());
  EXPECT_THAT(notices.Shown(), Contains("请先选择私聊对象"));
}

TEST_F(ChatViewTest, TheWindowReopensOnTheTabLastShown) {
  Open(ChatViewIndex::Guild);
  // The tab is remembered by the closed window; Open without a tab then returns to Guild and not
  // to All.
  View().Close();
  ui.RunFor(0.1);
  Open();
  EXPECT_EQ(View().GetShowIndex(), ChatViewIndex::Guild);
}

TEST_F(ChatViewTest, ThePositionGoesInOncePerMessage) {
  Open();
  View().GetMainRolePos();
  EXPECT_EQ(View().GetInputEdit()->getText(), "比奇(12,34)");
  // The second call finds a position already in the message, so it leaves the text alone and shows
  // the notice.
  View().GetMainRolePos();
  EXPECT_EQ(View().GetInputEdit()->getText(), "比奇(12,34)");
  EXPECT_THAT(notices.Shown(), Contains("每条消息最多发送1个坐标"));

  // Replacing the text removes the old position, so a new one is allowed again and is added after
  // what is written.
  View().GetInputEdit()->setText("go ");
  View().GetMainRolePos();
  EXPECT_EQ(View().GetInputEdit()->getText(), "go 比奇(12,34)");
  View().GetInput()->SendTextMsg();
  // The box holds the readable form, and sending turns it into the tagged form with the scene id
  // added.
  EXPECT_THAT(server.Take<CSChatReq>(),
              ElementsAre(testing::Field(&CSChatReq::content, "go {point;比奇;12;34;3}")));
}

TEST_F(ChatViewTest, TheCloseButtonSlidesOutBeforeClosing) {
  Open();
  XLayout* panel = View().GetIconPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
  // The slide takes time: the window is still open after 0.2 seconds and closed by 0.5.
  View().SlideOut();
  ui.RunFor(0.2);
  EXPECT_TRUE(View().IsOpen());
  ui.RunFor(0.3);
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(ChatViewTest, TheChannelChooserSetsTheSendChannelAndClosesOnItsChoice) {
  Open();
  View().OpenChangeChannel();
  ui.RunFor(0.3);
  ChannelSelectView& chooser = *ChannelSelectView::Instance;
  ASSERT_TRUE(chooser.IsOpen());
  EXPECT_EQ(chooser.ui.Button("btn_channel_6").getTitleText(), "喇叭");
  // Rows are counted from 1, and row 2 is the world channel. The choice has to reach both the
  // window's input channel and the input object that sends.
  chooser.Choose(2);
  ui.RunFor(0.1);
  EXPECT_FALSE(chooser.IsOpen());
  EXPECT_EQ(View().GetInputChannel(), CHANNEL_TYPE::WORLD);
  EXPECT_EQ(View().GetInput()->GetChannel(), CHANNEL_TYPE::WORLD);
  chooser.Choose(0);  // No such row: nothing.

  // A second chooser must not take over Instance. It logs an error instead, which is checked and
  // then cleared so that TearDown finds an empty log.
  const auto second = NewView<ChannelSelectView>();
  EXPECT_EQ(ChannelSelectView::Instance, &chooser);
  EXPECT_THAT(ui.log.Errors(),
              Contains(testing::HasSubstr("[ChannelSelectView]:Attempt to create singleton twice!")));
  ui.log.Clear();
}

TEST_F(ChatViewTest, FacesGoIntoTheBoxBeingWrittenFivePerMessage) {
  Open();
  ctrl.OpenFace();
  ui.RunFor(0.3);
  ChatFaceView& faces = ctrl.GetFaceView();
  ASSERT_TRUE(faces.IsOpen());
  // The faces are numbered from 1 to 30, five rows of six; a number past the end gives null.
  ASSERT_NE(faces.GetFaceButton(30), nullptr);
  EXPECT_EQ(faces.GetFaceButton(31), nullptr);
  // Four lines between the five rows and one at the right edge of each of the six columns.
  ASSERT_NE(faces.GetLines(), nullptr);
  EXPECT_EQ(faces.GetLines()->getShapeCount(), ChatFaceView::ROWS - 1 + ChatFaceView::COLUMNS);
  EXPECT_TRUE(faces.GetLines()->isVisible());
  // Six clicks for five places: faces 1, 2, 3, 4 and 12 go in, written with two digits, and face
  // 30 is refused with a notice.
  for (const int n : {1, 2, 3, 4, 12, 30}) faces.OnClickFace(n);
  EXPECT_EQ(View().GetInputEdit()->getText(), "/01/02/03/04/12");
  EXPECT_THAT(notices.Shown(), Contains("每条消息最多发送5个表情"));
  View().GetInputEdit()->setText("/01/02/03/04");  // The player deleted a face.
  // The limit follows what the text holds now and not the number of clicks made, so with four
  // faces left one more fits.
  faces.OnClickFace(30);
  EXPECT_EQ(View().GetInputEdit()->getText(), "/01/02/03/04/30");
  View().GetInput()->SendTextMsg();
  EXPECT_THAT(
      server.Take<CSChatReq>(),
      ElementsAre(testing::Field(&CSChatReq::content, "{face;01}{face;02}{face;03}{face;04}{face;30}")));

  // While the horn popup is open, faces go into its box.
  ctrl.OpenTransmitPopView();
  ui.RunFor(0.3);
  ASSERT_TRUE(ctrl.IsTransmitOpen());
  faces.OnClickFace(7);
  EXPECT_EQ(View().GetTransmitInputEdit()->getText(), "/07");
  // The send above emptied the chat box, and the face meant for the horn has left it empty.
  EXPECT_EQ(View().GetInputEdit()->getText(), "");
}

TEST_F(ChatViewTest, TheShowButtonOfAnItemPutsItsLinkInThreePerMessage) {
  Open();
  const ItemRecord sword{.item_id = 561, .quality = 2, .num = 1};
  // Three links go in and the fourth is refused with a notice.
  for (int i = 0; i < 4; ++i) ItemOperationPort::Get().InsertItemLink(sword, "剑", true);
  EXPECT_EQ(View().GetInputEdit()->getText(), "[剑][剑][剑]");
  EXPECT_THAT(notices.Shown(), Contains("每条消息最多展示3件物品"));
  // One item name is left of the three, and one link is sent. The name in the text is swapped for
  // the item's data, where 561 is the id, 2 the quality and the 1 after three zeros the number.
  View().GetInputEdit()->setText("看[剑]");
  View().GetInput()->SendTextMsg();
  EXPECT_THAT(
      server.Take<CSChatReq>(),
      ElementsAre(testing::Field(&CSChatReq::content, "看{i;;剑;561:2:0:0:0:1:0:0:0:0:0:0:0:0:0:0}")));
}

TEST_F(ChatViewTest, PickingPrivateChatWhileOnTheWorldTabSwitchesToThePrivateTabAtThatPlayer) {
  Open(ChatViewIndex::World);
  // The window is already open on another tab, so the request has to change the tab as well as set
  // the target.
  ctrl.AddPrivateRequset("Ann");
  ui.RunFor(0.2);
  EXPECT_TRUE(ctrl.IsPrivateOpen());
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "Ann");
  View().GetInputEdit()->setText("hi");
  View().GetInput()->SendTextMsg();
  EXPECT_THAT(server.Take<CSPrivateChatReq>(),
              ElementsAre(testing::Field(&CSPrivateChatReq::target_name, "Ann")));
  ui.RunFor(0.1);
  // The test pushes no answer for this message, yet the player's own line stands in the list,
  // worded as said to Ann.
  EXPECT_THAT(Rows(), ElementsAre("[私聊] 您对Ann说：hi"));
}

TEST_F(ChatViewTest, APrivateLineWhileClosedShowsOnThePrivateTabWithNoTarget) {
  server.Push(SCPrivateChat{.name = "Bo", .content = "psst"});
  Open(ChatViewIndex::World);
  // Switches the open window to the private tab. A line received from Bo does not make Bo the
  // target, so the name stays empty.
  ctrl.OpenPrivate(0);
  ui.RunFor(0.1);
  EXPECT_TRUE(View().IsPrivateIndex());
  EXPECT_THAT(Rows(), ElementsAre("[私聊] Bo：psst"));
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "");
  View().Close();
  // On a closed window the same call opens it, which takes the longer wait.
  ctrl.OpenPrivate(0);
  ui.RunFor(0.6);
  EXPECT_TRUE(ctrl.IsPrivateOpen());
}

}  // namespace
}  // namespace ostrel
