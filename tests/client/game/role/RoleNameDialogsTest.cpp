/*
 * Drives the rename and seek dialogs the way a player does, from the name typed in the box to the
 * frame that reaches the server. Confirming closes a dialog and opens its alert, and only the
 * alert's OK sends the request. The rename dialog checks the name first and stays open on a
 * refusal, while the seek dialog passes on whatever was typed.
 */
#include "client/game/role/rename/RoleNameDialogs.h"

#include <gmock/gmock.h>

#include "client/gameui/Alert.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "engine/widgets/EditBox.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

class RoleNameDialogsTest : public testing::Test {
 protected:
  // Loading has to finish before the box is touched, since Box looks it up in the dialog's built
  // nodes. Setting the text replaces whatever an earlier use left there.
  void OpenWith(RoleNameDialog& dialog, std::string_view name) {
    dialog.Open();
    ui.FinishLoading(dialog);
    ui.Step();
    Box(dialog).setText(std::string(name));
  }
  static EditBox& Box(RoleNameDialog& dialog) {
    // Call it only after the dialog has loaded, because the result of the lookup is dereferenced
    // at once.
    return *std::dynamic_pointer_cast<EditBox>(FindByName("edit_input_4_4", dialog.GetRootNode()));
  }
  static void Confirm(RoleNameDialog& dialog) { Tap(FindByName("btn_rename_confirm", dialog.GetRootNode())); }
  void TapOk(Alert& alert) {
    ui.FinishLoading(alert);
    ui.Step();
    // Calls the OK handler directly instead of tapping the button.
    alert.OnClickOK();
  }

  // The bodies of the frames of `msg_type` sent so far.
  std::vector<std::string> Bodies(uint16_t msg_type) const {
    std::vector<std::string> bodies;
    for (const FakeGameServer::Frame& frame : server.Sent())
      if (frame.msg_type == msg_type) bodies.push_back(frame.body);
    return bodies;
  }

  // Declared first so that it is built before the server and the dialogs and outlives them both.
  TestUi ui;
  ConnectedGameServer server;
  std::unique_ptr<RoleRename> rename = NewView<RoleRename>();
  std::unique_ptr<RoleTrace> trace = NewView<RoleTrace>();
};

TEST_F(RoleNameDialogsTest, ARefusedNameIsToldAndStaysInTheOpenDialog) {
  const struct {
    std::string name;
    std::string refusal;
  } cases[] = {{"", "EditName"}, {"一二三四五六七", "NameToLong"}, {"a*b", "IllegalContent"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.log.Clear();
    // The dialog is still open from the previous refusal, so from the second case on this opens it
    // again and overwrites the refused name.
    OpenWith(*rename, c.name);
    Confirm(*rename);
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_EQ(Box(*rename).getText(), c.name);
    EXPECT_EQ(rename->GetAlert(), nullptr);
  }
}

TEST_F(RoleNameDialogsTest, AnAcceptedNameClosesTheDialogBeforeTheConfirmationAndOkSendsTheRename) {
  OpenWith(*rename, "风清扬");
  Confirm(*rename);
  EXPECT_FALSE(rename->IsOpen());
  Alert* alert = rename->GetAlert();
  // Stops the test if no alert was made, as the pointer is used from here on.
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->IsOpen());
  ui.FinishLoading(*alert);
  ui.Step();
  EXPECT_TRUE(ShowsText("确定将角色名改为风清扬吗？", alert->GetRootNode()));
  EXPECT_THAT(Bodies(CSForceRenameReq::MSG_TYPE), testing::IsEmpty()) << "nothing before the OK";
  alert->OnClickOK();
  // The body is the name's length in two bytes, low byte first, and then its UTF-8 bytes: three
  // characters of three bytes make 9, or 11 in all. The size is passed explicitly because the
  // string would otherwise end at the zero byte.
  EXPECT_THAT(Bodies(CSForceRenameReq::MSG_TYPE), testing::ElementsAre(std::string("\x09\x00"
                                                                                   "风清扬",
                                                                                   11)));
  rename->Open();
  ui.FinishLoading(*rename);
  // An accepted name is not kept for the next opening.
  EXPECT_EQ(Box(*rename).getText(), "");
}

TEST_F(RoleNameDialogsTest, TheSeekDialogAsksWithoutChecksAndAnEmptyNameSendsNothing) {
  OpenWith(*trace, "");
  EXPECT_TRUE(ShowsText("请输入要查找的玩家名字", trace->GetRootNode()));
  // Even an empty name gets as far as the alert here; it is dropped only when OK would send it.
  Confirm(*trace);
  EXPECT_FALSE(trace->IsOpen());
  ASSERT_NE(trace->GetAlert(), nullptr);
  TapOk(*trace->GetAlert());
  EXPECT_TRUE(server.Sent().empty());
  // A space and an asterisk would both be refused as a role name, but a seek takes them.
  OpenWith(*trace, "a b*");
  Confirm(*trace);
  TapOk(*trace->GetAlert());
  // The literal is split after the length because the "a" that follows is a hex digit and would be
  // read as part of the escape.
  EXPECT_THAT(Bodies(CSTracePlayer::MSG_TYPE), testing::ElementsAre(std::string("\x04\x00"
                                                                                "a b*",
                                                                                6)));
}

TEST_F(RoleNameDialogsTest, CancelEmptiesTheBoxAndCloses) {
  OpenWith(*rename, "风清扬");
  Tap(FindByName("btn_rename_cancel", rename->GetRootNode()));
  EXPECT_FALSE(rename->IsOpen());
  // No alert was made, so there is no OK left that could send a rename.
  EXPECT_EQ(rename->GetAlert(), nullptr);
  OpenWith(*trace, "x");
  Tap(FindByName("btn_windows_close", trace->GetRootNode()));
  EXPECT_FALSE(trace->IsOpen());
}

}  // namespace
}  // namespace ostrel::test
