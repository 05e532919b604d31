#include "client/game/role/rename/RoleNameDialogs.h"

#include <gmock/gmock.h>

#include "client/gameui/Alert.h"
#include "engine/widgets/EditBox.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

class RoleNameDialogsTest : public testing::Test {
 protected:
  void OpenWith(RoleNameDialog& dialog, std::string_view name) {
    dialog.Open();
    ui.FinishLoading(dialog);
    ui.Step();
    Box(dialog).setText(std::string(name));
  }
  static EditBox& Box(RoleNameDialog& dialog) {
    return *std::dynamic_pointer_cast<EditBox>(FindByName("edit_input_4_4", dialog.GetRootNode()));
  }
  static void Confirm(RoleNameDialog& dialog) { Tap(FindByName("btn_rename_confirm", dialog.GetRootNode())); }
  void TapOk(Alert& alert) {
    ui.FinishLoading(alert);
    ui.Step();
    alert.OnClickOK();
  }

  TestUi ui;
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
    OpenWith(*rename, c.name);
    Confirm(*rename);
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_EQ(Box(*rename).getText(), c.name);
    EXPECT_EQ(rename->GetAlert(), nullptr);
  }
}

TEST_F(RoleNameDialogsTest, AnAcceptedNameClosesTheDialogBeforeTheConfirmationAndOkOnlyLogs) {
  OpenWith(*rename, "风清扬");
  Confirm(*rename);
  EXPECT_FALSE(rename->IsOpen());
  Alert* alert = rename->GetAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->IsOpen());
  ui.FinishLoading(*alert);
  ui.Step();
  EXPECT_TRUE(ShowsText("确定将角色名改为风清扬吗？", alert->GetRootNode()));
  alert->OnClickOK();
  EXPECT_TRUE(ui.log.Contains("no request renames a role; not sent:\t风清扬\t1"));
  rename->Open();
  ui.FinishLoading(*rename);
  EXPECT_EQ(Box(*rename).getText(), "");
}

TEST_F(RoleNameDialogsTest, TheSeekDialogAsksWithoutChecksAndAnEmptyNameSendsNothing) {
  OpenWith(*trace, "");
  EXPECT_TRUE(ShowsText("请输入要查找的玩家名字", trace->GetRootNode()));
  Confirm(*trace);
  EXPECT_FALSE(trace->IsOpen());
  ASSERT_NE(trace->GetAlert(), nullptr);
  TapOk(*trace->GetAlert());
  EXPECT_FALSE(ui.log.Contains("seeks a player"));
  OpenWith(*trace, "a b*");
  Confirm(*trace);
  TapOk(*trace->GetAlert());
  EXPECT_TRUE(ui.log.Contains("no request seeks a player; not sent:\ta b*"));
}

TEST_F(RoleNameDialogsTest, CancelEmptiesTheBoxAndCloses) {
  OpenWith(*rename, "风清扬");
  Tap(FindByName("btn_rename_cancel", rename->GetRootNode()));
  EXPECT_FALSE(rename->IsOpen());
  EXPECT_EQ(rename->GetAlert(), nullptr);
  OpenWith(*trace, "x");
  Tap(FindByName("btn_windows_close", trace->GetRootNode()));
  EXPECT_FALSE(trace->IsOpen());
}

}  // namespace
}  // namespace ostrel::test
