/*
 * Tests the inner-strength tab of the role window: experience text, upgrade button, reminder,
 * damage-reduction text, level digits and the level-up effect. Level and experience are role
 * attributes; a test changes them and then opens or flushes the tab, which redraws from them.
 * Pressing the button only sends a request, and the level moves when the attribute does. The
 * effect depends on the tab seeing the change while it stays in view.
 */
#include "client/game/inner/InnerPage.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/inner/InnerCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using namespace OBJ_ATTR;

// Level 1 needs 100 experience, level 2 needs 0 more: the top is level 2.
constexpr std::string_view TABLE = R"({"1": {"Exp": 100, "nPercentage": {"1": 3, "2": 2}},
                                       "2": {"Exp": 0, "nPercentage": {"1": 6}},
                                       "x": {"nPercentage": {}}})";

class InnerPageTest : public testing::Test {
 protected:
  InnerPageTest() { role.attrs[ACTOR_PROF] = 11; }  // Profession 1 at its first stage.
  // Every test must end with exactly one logged error, the one for the table's row "x", whose key
  // is no level. The log is still alive here because members are destroyed after this body.
  ~InnerPageTest() override { EXPECT_THAT(ui.log.Errors(), testing::ElementsAre(testing::HasSubstr("left out"))); }

  RoleNewView& View() { return static_cast<RoleNewView&>(*view_); }
  InnerPage& Page() { return static_cast<InnerPage&>(*View().GetPage(TabIndex::role_inner)); }
  // Calling it again with another tab switches the window that is already open.
  void Open(int page = TabIndex::role_inner) {
    ViewManager::Instance->Open(ViewName::Role, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Stands in for the notification that an attribute has changed: the tab is marked for redrawing
  // and the step carries it out.
  void Refresh() {
    View().Flush(TabIndex::role_inner);
    ui.Step();
  }
  std::string Shown(std::string_view name) { return TextOf(View().ui.Get(name)); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  InnerCtrl ctrl{InnerData::FromJson(*Json::Parse(TABLE))};
  // Declared last, so the view is destroyed before the controller and the fakes it draws from.
  std::unique_ptr<XuiBaseView> view_ = MakeRoleNewView();
};

TEST(InnerDigitsTest, DigitsAreTheCommonTexturesFrom037) {
  EXPECT_THAT(InnerPage::DigitTexture(0), testing::HasSubstr("037"));
  // The number in the name is 37 plus the digit and keeps three places: 37 + 9 gives 046.
  EXPECT_THAT(InnerPage::DigitTexture(9), testing::HasSubstr("046"));
}

TEST_F(InnerPageTest, TheExperienceTowardsTheNextLevelAndTheReminder) {
  role.attrs[ACTOR_INNER_STRENGTH_EXP] = 40;
  Open();
  EXPECT_EQ(Shown("lbl_role_inner"), "40/100");
  EXPECT_TRUE(View().ui.Button("btn_inner_uplevel").isVisible());
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::InnerUpGrade), 0);
  EXPECT_THAT(Shown("rich_inner_jianshang"), testing::HasSubstr("0%"));  // Level 0 has no row.

  // More than the 100 needed. The text shows the surplus uncapped, and the reminder turns on
  // because an upgrade is now possible.
  role.attrs[ACTOR_INNER_STRENGTH_EXP] = 250;
  Refresh();
  EXPECT_EQ(Shown("lbl_role_inner"), "250/100");
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::InnerUpGrade), 1);
  Tap(View().ui.Button("btn_inner_uplevel"));
  EXPECT_EQ(server.Take<CSInnerUpgradeReq>().size(), 1u);
}

TEST_F(InnerPageTest, ALevelGainedInViewPlaysTheEffectAndTheTopShowsMax) {
  Open();
  // The first drawing has no earlier level to compare with, so it must not count as a gain.
  EXPECT_EQ(Page().GetEffect(), nullptr);
  role.attrs[ACTOR_INNER_STRENGTH_LV] = 1;
  Refresh();
  ASSERT_NE(Page().GetEffect(), nullptr);  // Seen while the tab stayed in view.
  // Profession 11 is reduced to its base 1, whose share at level 1 is 3; base 2 would show 2%.
  EXPECT_THAT(Shown("rich_inner_jianshang"), testing::HasSubstr("3%"));  // By the base profession.

  // Level 2 needs no further experience, which marks the top: the text becomes MAX and there is
  // nothing left to upgrade.
  role.attrs[ACTOR_INNER_STRENGTH_LV] = 2;
  Refresh();
  EXPECT_EQ(Shown("lbl_role_inner"), "MAX");
  EXPECT_FALSE(View().ui.Button("btn_inner_uplevel").isVisible());
}

TEST_F(InnerPageTest, AChangeSeenAfterAnotherTabPlaysNoEffect) {
  Open();
  Open(TabIndex::role_title);
  // The level rises while the title tab is shown, so coming back finds a new level without having
  // watched it change.
  role.attrs[ACTOR_INNER_STRENGTH_LV] = 1;
  Open();
  EXPECT_EQ(Page().GetEffect(), nullptr);
}

TEST_F(InnerPageTest, ALevelShowsAsManyDigitPicturesAsItHasDigits) {
  role.attrs[ACTOR_INNER_STRENGTH_LV] = 7;
  Open();
  EXPECT_TRUE(Page().GetDigit(0)->isVisible());
  EXPECT_FALSE(Page().GetDigit(1)->isVisible());
  // The zero in the middle needs its picture too, so three digits are visible.
  Page().CreateInnerLevelNumber(105);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Page().GetDigit(k)->isVisible()) << k;
}

}  // namespace
}  // namespace ostrel::test
