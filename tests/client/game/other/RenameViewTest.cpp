#include "client/game/other/RenameView.h"

#include <gmock/gmock.h>

#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/other/OtherCtrl.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Identity CARD{0xFFF0'0000'0000'0001};

class RenameViewTest : public testing::Test {
 protected:
  void Open(int kind, std::optional<Identity> card = CARD) {
    ViewManager::Instance->Open(ViewName::RenameView, kind);
    if (card) view.Flush(kind, RenameView::OPEN_KEY, {RenameView::ITEM_SERIES(*card)});
    ui.FinishLoading(view);
    ui.Step();
  }

  // Types a name, presses OK and answers the names that were sent.
  std::vector<std::string> Submit(std::string_view name) {
    TypeInto(view.ui.Edit("edit_name"), name);
    Tap(FindByName("btn_OK"));
    std::vector<std::string> sent;
    for (const CSRenameReq& request : server.Take<CSRenameReq>()) {
      EXPECT_EQ(request.item_series, CARD);
      sent.push_back(request.rename_name);
    }
    return sent;
  }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  OtherCtrl other;
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::RenameView);
};

TEST_F(RenameViewTest, SendsTheTidiedNameAndClosesWhenTheServerConfirms) {
  Open(OtherCtrl::RoleRenameType);
  EXPECT_TRUE(ShowsText("角色改名"));
  // The kind's text is the empty input's hint, not a name: typing replaces it, and OK alone sends nothing.
  EXPECT_EQ(view.ui.Edit("edit_name").getText(), "");
  EXPECT_EQ(view.ui.Edit("edit_name").getPlaceHolder(), "请输入角色名");
  Tap(FindByName("btn_OK"));
  EXPECT_THAT(server.Take<CSRenameReq>(), IsEmpty());
  Tap(view.ui.Edit("edit_name"));
  Director::Instance->getInput().Text("新名");  // Typed into what the input holds, as a player types.
  Director::Instance->getInput().KeyPressed(KeyCode::ENTER);
  Tap(FindByName("btn_OK"));
  EXPECT_EQ(server.Take<CSRenameReq>().at(0).rename_name, "新名");
  EXPECT_THAT(Submit(" 新　名 字"), ElementsAre("新名字"));
  EXPECT_THAT(Submit(std::string(30, 'a')), ElementsAre(std::string(24, 'a')));
  EXPECT_THAT(Submit(" "), IsEmpty());
  EXPECT_THAT(notices.Shown(), ElementsAre("请输入名字", "输入的内容过长", "请输入名字"));

  EXPECT_TRUE(view.IsOpen());
  server.Push(SCChangeRoleNameInfo{});
  EXPECT_FALSE(view.IsOpen());
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(RenameViewTest, SendsNothingWithoutACardOrForAGuild) {
  Open(OtherCtrl::RoleRenameType, std::nullopt);
  EXPECT_THAT(Submit("名字"), IsEmpty());
  Tap(FindByName("btn_cancel"));
  EXPECT_FALSE(view.IsOpen());

  Open(OtherCtrl::GuildRenameType);
  EXPECT_EQ(view.ui.Edit("edit_name").getPlaceHolder(), "请输入行会名");
  EXPECT_THAT(Submit("名字"), IsEmpty());
}

// The back key cancels as the cancel button does: nothing is sent, and the typed name is gone.
TEST_F(RenameViewTest, TheBackKeyCancelsWithoutAskingToEndTheGame) {
  ClientCmdCtrl console;
  Open(OtherCtrl::RoleRenameType);
  TypeInto(view.ui.Edit("edit_name"), "新名字");
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  EXPECT_FALSE(view.IsOpen());
  EXPECT_TRUE(view.ui.Edit("edit_name").getText().empty());
  EXPECT_THAT(server.Take<CSRenameReq>(), IsEmpty());
  EXPECT_FALSE(ShowsText("是否退出游戏"));
}

}  // namespace
}  // namespace ostrel::test
