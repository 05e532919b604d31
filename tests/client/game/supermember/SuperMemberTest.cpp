/*
 * Tests the member page: when its icon shows, when the contact number is revealed and what the
 * copy button puts on the clipboard. The number comes from the user record and the amount charged
 * from a server message. The page shows the number and lets it be copied once that amount reaches
 * the threshold. The text cleaning behind the copy is tested on its own, without a server.
 */
#include "client/game/supermember/SuperMemberCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/supermember/SuperMemberData.h"
#include "client/game/supermember/SuperMemberView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

// The space in it matters: the copy test expects it back, so cleaning must leave spaces alone.
constexpr std::string_view NUMBER = "QQ 800123";

TEST(SuperMemberViewTest, TheCopiedTextIsShortAndPlain) {
  // The tab, the newline and the delete character are dropped and the rest is joined.
  EXPECT_EQ(SuperMemberView::ClipboardText("QQ\t80\n0123\x7f"), "QQ800123");
  EXPECT_EQ(SuperMemberView::ClipboardText(std::string(100, '8')), std::string(64, '8'));
  std::string wide;
  // Each character takes three bytes in UTF-8, 90 in all. Twenty-one of them make 63 bytes, and a
  // 22nd would end at 66, beyond the limit of 64.
  for (int i = 0; i < 30; ++i) wide += "客";
  EXPECT_EQ(SuperMemberView::ClipboardText(wide).size(), 63u);  // Whole characters only.
}

class SuperMemberTest : public testing::Test {
 protected:
  void Report(uint32_t amount) { server.Push(SCSuperMemberInfo{.superMember = 1, .chargeMoney = amount}); }
  // The page loads and then gets 0.2 seconds to settle before its labels are read.
  SuperMemberView& Open() {
    ViewManager::Instance->Open(ViewName::SuperMember);
    ui.FinishLoading(ctrl.View());
    ui.RunFor(0.2);
    return ctrl.View();
  }

  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
  SuperMemberCtrl ctrl;
};

// No event is fired between the two questions, so the answer must follow the user record as it
// stands when asked.
TEST_F(SuperMemberTest, TheIconShowsOnlyForAnAccountWithANumber) {
  EXPECT_FALSE(FeatureIconPort::Get().IsIconOpen(ViewName::SuperMember));
  records.GetUserVo().is_show_member_num = NUMBER;
  EXPECT_TRUE(FeatureIconPort::Get().IsIconOpen(ViewName::SuperMember));
}

TEST_F(SuperMemberTest, TheNumberShowsAndCopiesFromTheThresholdOn) {
  records.GetUserVo().is_show_member_num = NUMBER;
  SuperMemberView& view = Open();
  EXPECT_EQ(view.ui.Text("lbl_member_number").getString(), Language::Text("SuperMember", "MemberInit"));
  // Without a report from the server the page counts the charge as 0.
  EXPECT_EQ(view.ui.Text("lbl_member_charge").getString(),
            Language::Format("SuperMember", "MemberCharge", 0));
  // One below the threshold is the closest amount that must still hide the number. The button is
  // tapped all the same, and the clipboard must stay empty.
  Report(SuperMemberData::SHOW_NUMBER_FROM - 1);
  ui.RunFor(0.2);
  Tap(view.ui.Button("btn_copy"));
  EXPECT_EQ(ui.platform.clipboard, "");
  EXPECT_EQ(view.ui.Text("lbl_member_number").getString(), Language::Text("SuperMember", "MemberInit"));
  Report(SuperMemberData::SHOW_NUMBER_FROM);
  ui.RunFor(0.2);
  EXPECT_EQ(view.ui.Text("lbl_member_number").getString(), NUMBER);
  Tap(view.ui.Button("btn_copy"));
  EXPECT_EQ(ui.platform.clipboard, NUMBER);
}

}  // namespace
}  // namespace ostrel::test
