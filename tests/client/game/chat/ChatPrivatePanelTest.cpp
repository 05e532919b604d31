// The per-partner conversation panel of the chat window, which nothing in the game sets up: the test hook
// gives the window its layout row, and the panel is set up, shown and driven here.

#include "client/game/chat/view/ChatPrivatePanel.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChatListView.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/HostileNames.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds a line without an id. The fixture draws a fresh id from the chat data for each line it
// stores.
ChatLine Said(const std::string& name, const std::string& content) {
  ChatLine line;
  line.channel_type = CHANNEL_TYPE::PRIVATE;
  line.name = name;
  line.content = content;
  return line;
}

// Starts with two partners, 甲 and 乙, who have two unread lines apiece. Those lines are entered in
// the partner's own message list, in the shared unread list and in the partner's unread count, and
// the three have to agree for the badge and read checks to mean anything.
class ChatPrivatePanelTest : public testing::Test {
 protected:
  ChatPrivatePanelTest() {
    role.name = "me";
    // The layout row has to exist before SetUp opens the window and calls InitPrivate. In the
    // live-window test, which leaves this call out, InitPrivate leaves the panel null.
    View().AddPrivatePanelForTest();
    ChatData& data = ctrl.Data();
    for (const auto& [id, name, sex] : {std::tuple{7u, "甲", 0}, {8u, "乙", 1}}) {
      ChatData::PrivateObj& obj =
          data.CreatePrivateObj({.role_id = id, .username = name, .sex = sex, .level = 30});
      for (const char* text : {"你好", "在吗"}) {
        ChatLine line = Said(name, text);
        line.id = data.GetMsgId();
        obj.msg_list.push_back(line);
        // The unread list holds one entry per line, not per partner, so four entries are waiting
        // when a test begins.
        data.AddUnreadPrivate(line);
      }
      obj.unread_num = 2;
    }
  }
  ~ChatPrivatePanelTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  ChatView& View() { return ctrl.GetView(); }
  ChatPrivatePanel& Panel() { return *View().GetPrivatePanel(); }
  void SetUp() override {
    ViewManager::Instance->Open(ViewName::Chat, ChatViewIndex::Private);
    ui.FinishLoading(View());
    ui.RunFor(0.6);
    View().InitPrivate();
    // A fatal assertion may not stand in a constructor, and one that fails in SetUp keeps the test
    // body from running. That matters because Panel() dereferences this pointer without a check.
    ASSERT_NE(View().GetPrivatePanel(), nullptr);
  }
  // Takes the panel's position, which starts at 1, and turns it into the zero-based index of the
  // conversation list. Position 2 reads element 1. The position must lie between 1 and the number
  // of conversations, as nothing here checks it.
  std::vector<std::string> Lines(int index) {
    std::vector<std::string> rows;
    ChatListView* list = Panel().GetChatList(ctrl.Data().GetPrivateObjList()[index - 1].get());
    for (const auto& row : list->GetAllItems()) rows.push_back(row->GetRichText()->getString());
    return rows;
  }
  bool ListShown(int index) {
    return Panel().GetChatList(ctrl.Data().GetPrivateObjList()[index - 1].get())->GetView()->isVisible();
  }
  // Gives a name once for each unread line, so a partner with two unread lines appears twice.
  std::vector<std::string> UnreadNames() {
    std::vector<std::string> names;
    for (const ChatLine& line : ctrl.Data().GetUnreadPrivateList()) names.push_back(line.name);
    return names;
  }

  test::TestUi ui;
  test::Notices notices;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ChatCtrl ctrl;
};

// Does not use the fixture, because its constructor adds the layout row. Here the same steps of
// opening, loading and InitPrivate run on the window as the game has it.
TEST(ChatPrivateLiveWindowTest, TheLiveWindowHasNoPanel) {
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ChatCtrl live;
  ViewManager::Instance->Open(ViewName::Chat, ChatViewIndex::Private);
  ui.FinishLoading(live.GetView());
  ui.RunFor(0.6);
  live.GetView().InitPrivate();
  EXPECT_FALSE(live.GetView().ui.Has("layout_private"));
  EXPECT_EQ(live.GetView().GetPrivatePanel(), nullptr);
}

// The header is drawn as markup: a partner's name that spells markup shows as it was typed.
TEST_F(ChatPrivatePanelTest, TheHeaderShowsAHostileNameAsPlainText) {
  // Ids are raised before use, so the new partners get 101 and up, clear of the fixture's 7 and 8.
  uint32_t role_id = 100;
  for (const std::string& name : test::HostileNames()) {
    ctrl.Data().CreatePrivateObj({.role_id = ++role_id, .username = name, .sex = 0, .level = 30});
    Panel().ShowCurrent(true);
    const auto& objs = ctrl.Data().GetPrivateObjList();
    // The new conversation is looked up by role id, so the test does not depend on where the data
    // places it in the list.
    const auto found = std::ranges::find_if(objs, [&](const auto& obj) { return obj->role_id == role_id; });
    ASSERT_NE(found, objs.end()) << name;
    // Select counts from 1, hence the added one: a conversation found at element 2 is selected as
    // 3.
    Panel().Select(static_cast<int>(found - objs.begin()) + 1);
    ui.RunFor(0.1);
    EXPECT_EQ(test::DrawnPlain(*Panel().GetHeader()), "与" + name + "私聊中") << name;
  }
}

// Showing the panel is enough to select the first conversation and mark it read. The input's
// target, the header, the visible message list and the unread data must all follow that one
// selection.
TEST_F(ChatPrivatePanelTest, TheFirstConversationBecomesCurrentAndIsRead) {
  Panel().ShowCurrent(true);
  ui.RunFor(0.1);
  EXPECT_EQ(Panel().GetCurIndex(), 1);
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "甲");
  EXPECT_THAT(Panel().GetHeader()->getString(), testing::HasSubstr("甲"));
  EXPECT_TRUE(View().ui.Button("btn_closecurrent").isVisible());
  EXPECT_TRUE(ListShown(1));
  EXPECT_FALSE(ListShown(2));
  EXPECT_EQ(Lines(1).size(), 2u);
  EXPECT_EQ(ctrl.Data().GetPrivateObjList()[0]->unread_num, 0);
  // Both of 甲's lines have left the shared unread list, while the two of 乙 remain.
  EXPECT_THAT(UnreadNames(), ElementsAre("乙", "乙"));

  // The other contact still shows its badge; choosing it reads it.
  auto rows = Panel().GetContacts().GetAllItems();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->ui.Text("lbl_name").getString(), "乙");
  EXPECT_EQ(rows[1]->ui.Text("lbl_name").getColor(), (Color3B{219, 112, 219}));
  EXPECT_TRUE(rows[1]->ui.Text("lbl_unread").isVisible());
  EXPECT_EQ(rows[1]->ui.Text("lbl_unread").getString(), "2");
  Panel().Select(2);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "乙");
  EXPECT_FALSE(ListShown(1));
  EXPECT_TRUE(ListShown(2));
  EXPECT_THAT(UnreadNames(), IsEmpty());
  // The contact is fetched from the list again after the selection. GetItemAt counts from 1, so
  // item 2 is the row that was rows[1] above.
  EXPECT_FALSE(Panel().GetContacts().GetItemAt(2)->ui.Text("lbl_unread").isVisible());
}

// Closing position 2 of 2 must move the selection to 1, since the old position no longer exists.
// Closing the last one left has to empty the input's target, the header and the close button
// together, or the next message would still be aimed at a partner without a conversation.
TEST_F(ChatPrivatePanelTest, ClosingTheLastConversationStepsBackAndClosingAllClearsTheTarget) {
  Panel().ShowCurrent(true);
  Panel().Select(2);
  Panel().CloseCurrent();
  ui.RunFor(0.1);
  EXPECT_EQ(Panel().GetCurIndex(), 1);
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "甲");
  EXPECT_EQ(Panel().GetContacts().GetCount(), 1);
  Panel().CloseCurrent();
  ui.RunFor(0.1);
  EXPECT_TRUE(ctrl.Data().GetPrivateObjList().empty());
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "");
  EXPECT_FALSE(View().ui.Button("btn_closecurrent").isVisible());
  EXPECT_EQ(Panel().GetHeader()->getString(), "");
  // Each close gives its own notice, the one that empties the list included.
  EXPECT_THAT(notices.Shown(), ElementsAre("已关闭当前私聊", "已关闭当前私聊"));
}

TEST_F(ChatPrivatePanelTest, TheNameBoxStartsAConversationByNameWithinTwelveCharacters) {
  EditBox& edit = View().ui.Edit("edit_private_name");
  // The box is still empty here, so adding gives a notice asking for a name.
  Panel().OnAdd();
  ui.RunFor(0.1);
  EXPECT_THAT(notices.Shown(), ElementsAre("请输入私聊对象的名字"));

  // Ten numerals and three more characters make thirteen, and ending the edit drops the last, 丙.
  // The limit counts characters and not bytes: the twelve that stay take 36 bytes in UTF-8.
  edit.setText("一二三四五六七八九十甲乙丙");
  Panel().OnNameEditEnded();
  EXPECT_EQ(edit.getText(), "一二三四五六七八九十甲乙");
  edit.setText("丁");
  Panel().OnAdd();
  ui.RunFor(0.1);
  EXPECT_EQ(edit.getText(), "");
  // The long name was never added, so 丁 is the sole recent name. A successful add also clears the
  // box and makes the name the input's target.
  EXPECT_THAT(ctrl.Data().GetChatRoleList(CHANNEL_TYPE::PRIVATE), ElementsAre("丁"));
  EXPECT_EQ(View().GetInput()->GetPrivateRoleName(), "丁");
}

}  // namespace
}  // namespace ostrel
