/*
 * Exercises a strip of tabs, laid out as a row, a column or a column inside a scroll view. Tabs
 * are counted from 1, and index 0 reports that no tab is left to select. Touches reach the strip
 * through the simulated UI and the selections it reports are collected in order, whereas a change
 * made through ChangeToIndex is not reported. After each test the log must hold no errors.
 */
#include "client/gameui/widgets/Tabbar.h"

#include <gmock/gmock.h>

#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TabbarTest : public testing::Test {
 protected:
  // The tabs are 110 by 44.
  void Create(bool is_vertical = false) {
    tabs_->CreateWithNameList(*HandleRenderUnit->GetUiRoot(), 100, 400, Recorder(), {"甲", "乙", "丙"},
                              is_vertical);
  }

  Tabbar::SelectCallback Recorder() {
    return [this](int index) { reports_.push_back(index); };
  }

  void TearDown() override { EXPECT_THAT(ui_.log.Errors(), IsEmpty()); }

  test::TestUi ui_;
  std::unique_ptr<Tabbar> tabs_ = std::make_unique<Tabbar>();
  std::vector<int> reports_;
};

TEST_F(TabbarTest, HiddenTabsLeaveNoGap) {
  Create();
  // Each tab takes 110 points plus a gap of 30, so the third starts at 280. With the second hidden
  // it moves up to 140.
  EXPECT_EQ(tabs_->GetToggle(3)->getPosition(), Vec2(280, 0));
  tabs_->SetToggleVisible(2, false);
  EXPECT_EQ(tabs_->GetToggle(3)->getPosition(), Vec2(140, 0));
  EXPECT_FALSE(tabs_->IsAllInvisible());
  // There is no fourth tab; asking for it must neither log an error nor upset the check that
  // follows.
  for (const int index : {1, 3, 4}) tabs_->SetToggleVisible(index, false);
  EXPECT_TRUE(tabs_->IsAllInvisible());
}

TEST_F(TabbarTest, AColumnHangsFromTheStripsPosition) {
  Create(true);
  tabs_->SetSpaceInterval(6);
  EXPECT_EQ(tabs_->GetToggle(1)->getPosition(), Vec2(0, -44));
  // A tab's position is its lower edge: the first lies 44 below the strip's position, and each
  // further one 44 + 6 = 50 lower, which puts the third at -144.
  EXPECT_EQ(tabs_->GetToggle(3)->getPosition(), Vec2(0, -144));
}

TEST_F(TabbarTest, ATouchSelectsAsItBeginsAndIsReportedOnce) {
  Create();
  const Vec2 second = test::ScreenCenterOf(*test::FindByText("乙"));
  test::Press(second);
  EXPECT_THAT(reports_, ElementsAre(2));
  test::Release(second);
  test::Tap(second);
  EXPECT_THAT(reports_, ElementsAre(2));
  EXPECT_EQ(tabs_->GetToggle(1)->getImage().path(), "res/xui/common/toggle_100_normal.png");
  EXPECT_EQ(tabs_->GetToggle(2)->getImage().path(), "res/xui/common/toggle_100_select.png");
}

TEST_F(TabbarTest, TheCallbackMayDestroyTheStripInMidTouch) {
  Create();
  // The selection happens at the press, so the strip is already gone when the same tap releases.
  tabs_->SetClickItemCallBack([&](int) { tabs_.reset(); });
  test::Tap(tabs_->GetToggle(2));
  EXPECT_EQ(tabs_, nullptr);
}

TEST_F(TabbarTest, ABlockedTabRunsItsActionInsteadOfBeingSelected) {
  Create();
  int refusals = 0;
  // Here true means blocked. The later calls pass no action, and the one given here stays in force
  // through blocking and unblocking.
  tabs_->SetBtnModalEnabled(3, true, [&] { ++refusals; });
  for (const bool is_blocked : {true, false, true}) {
    // Goes back to the first tab, so that a tap on the third is a change of selection in each
    // round.
    tabs_->ChangeToIndex(1);
    tabs_->SetBtnModalEnabled(3, is_blocked);
    test::Tap(tabs_->GetToggle(3));
  }
  EXPECT_EQ(refusals, 2);
  EXPECT_THAT(reports_, ElementsAre(3));
}

TEST_F(TabbarTest, RenamingReportsTheLossOfTheSelectedTab) {
  Create();
  tabs_->ChangeToIndex(3);
  // The selected third tab disappears, so the selection falls back to the first and is reported as
  // 1. The empty list that follows reports 0.
  tabs_->SetNameList({"子", "丑"});
  EXPECT_EQ(tabs_->GetToggle(2)->getTitleText(), "丑");
  EXPECT_FALSE(test::ShowsText("丙"));
  tabs_->SetNameList({});
  EXPECT_THAT(reports_, ElementsAre(1, 0));

  tabs_->SetPathList({"res/xui/common/toggle_118.png", ""});
  tabs_->SetPathList({"res/xui/common/011_toggle_normal.png"});
  EXPECT_EQ(tabs_->GetView()->getChildrenCount(), 1);
  // The list names the normal picture, and the selected tab shows the matching select picture.
  EXPECT_EQ(tabs_->GetToggle(1)->getImage().path(), "res/xui/common/011_toggle_select.png");
}

TEST_F(TabbarTest, TheCallThatMakesTheBadgeFixesItsPlace) {
  Create();
  // The first tab gets its badge from this call and the second from the call with a number, hence
  // their different places. Later calls reuse the badge where it is, and either call can hide it.
  tabs_->SetRemindByIndex(1, true);
  for (const int index : {1, 2}) tabs_->SetRemindNumByIndex(index, 5);
  EXPECT_EQ(test::FindAll<XImage>(tabs_->GetToggle(1)).at(0)->getPosition(), Vec2(7, 33));
  EXPECT_EQ(test::FindAll<XImage>(tabs_->GetToggle(2)).at(0)->getPosition(), Vec2(101, 33));
  tabs_->SetRemindNumByIndex(1, 0);
  tabs_->SetRemindByIndex(2, false);
  EXPECT_THAT(test::VisiblePictures(*tabs_->GetView()), IsEmpty());
}

TEST_F(TabbarTest, AScrollingColumnSizesItsContentAndIgnoresDrags) {
  const auto scroll = XUI::CreateScrollView(300, 300, 130, 200);
  HandleRenderUnit->AddUi(scroll);
  ScrollTabbar column;
  column.CreateWithNameList(*scroll, 5, -2, Recorder(), {"1", "2", "3", "4"}, true);  // 48 high, 10 apart.
  // Four tabs and three gaps make 4 * 48 + 3 * 10 = 222. The column hangs 2 below the top, at 220.
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(130, 222));
  EXPECT_EQ(column.GetView()->getPosition(), Vec2(5, 220));

  const Vec2 third = test::ScreenCenterOf(*column.GetToggle(3));
  // Unlike in a plain strip, a press alone does not select here, as it may be the start of a
  // scroll.
  test::Drag(third, third + Vec2(0, 20));
  test::Tap(column.GetToggle(2));
  EXPECT_THAT(reports_, ElementsAre(2));

  column.SetToggleVisible(4, false);
  // Three tabs need just 164, less than the 200 of the view, so the content is 200 high and the
  // column hangs at 198.
  EXPECT_EQ(column.GetView()->getPosition(), Vec2(5, 198));
}

}  // namespace
}  // namespace ostrel
