// The recent-name rows of the chat window, which the window never shows: a list of them is made and driven
// here.

#include "client/game/chat/view/ChatNearlistRender.h"

#include <gmock/gmock.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/widgets/ListView.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::IsEmpty;

// The log is checked in the destructor body, which runs while the members below are still alive,
// so it covers the whole test but not their own teardown.
class ChatNearlistTest : public testing::Test {
 protected:
  ChatNearlistTest() { role.name = "me"; }
  ~ChatNearlistTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ChatCtrl ctrl;
  UiInstanceMgr popups;
};

TEST_F(ChatNearlistTest, TheSelectedNameIsLightAndTheOthersGrey) {
  for (const char* name : {"甲", "乙", "丙"}) ctrl.Data().AddNearChatRole(name, CHANNEL_TYPE::PRIVATE);
  ListOf<ChatNearlistRender> list;
  list.Create(100, 100, 200, 200);
  // The list takes its rows from the private channel's recent names, so the three names must be
  // added before this call. Rows are counted after a short run of the UI.
  list.SetDataList(ctrl.Data().GetChatRoleList(CHANNEL_TYPE::PRIVATE));
  ui.RunFor(0.1);
  ASSERT_EQ(list.GetCount(), 3);
  // List positions start at 1, so this selects the middle of three rows and leaves an unselected
  // one on either side to compare with.
  list.SelectIndex(2);
  for (int index = 1; index <= 3; ++index) {
    const Color3B want =
        Str2C3b(index == 2 ? ChatNearlistRender::SELECTED_COLOR : ChatNearlistRender::NORMAL_COLOR);
    EXPECT_EQ(list.GetItemAt(index)->GetLabel().getColor(), want) << index;
  }
  // A label with no text would still pass the colour checks above, so the selected row must also
  // carry some text.
  EXPECT_FALSE(list.GetItemAt(2)->GetLabel().getString().empty());
}

TEST_F(ChatNearlistTest, ChoosingANameMakesItThePrivateTargetAndOpensItsMenu) {
  ViewManager::Instance->Open(ViewName::Chat, ChatViewIndex::Private);
  ui.FinishLoading(ctrl.GetView());
  ui.RunFor(0.6);
  // The callback is called directly with the window and a name, in place of a tap on a row. The
  // window must have finished loading first, since the name ends up in its input box.
  SelectNearChatRoleCallBack(ctrl.GetView(), "乙");
  ui.RunFor(0.5);
  EXPECT_EQ(ctrl.GetView().GetInput()->GetPrivateRoleName(), "乙");
  std::vector<std::string> titles;
  // The menu is looked for by its contents: the visible texts of every scroll view are gathered,
  // and at least one has to be there.
  for (const auto& grid : test::FindAll<XScrollView>()) {
    for (const auto& text : test::VisibleTexts(grid.get())) titles.push_back(text);
  }
  EXPECT_THAT(titles, testing::Not(IsEmpty()));
  EXPECT_TRUE(test::ShowsText("乙"));
}

}  // namespace
}  // namespace ostrel
