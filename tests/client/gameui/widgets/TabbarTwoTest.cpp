/*
 * Checks tabs on two levels: a column of groups and, for a group that has one, a row of its pages.
 * A page number is ten times the group plus the place in the row, so 20 is the second group and 32
 * the second page of the third. Numbers below ten mean the pages of group 1 without a column.
 * Tests find tabs by title in the simulated UI and compare the reported pages.
 */
#include "client/gameui/widgets/TabbarTwo.h"

#include <gmock/gmock.h>

#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TabbarTwoTest : public testing::Test {
 protected:
  TabbarTwoTest() {
    tabs_.Init({"A", "B", "C"}, {{3, {"x", "y"}}});
    tabs_.SetGroupPosition(10, 500);
    tabs_.SetSelectCallback([this](int index) { reports_.push_back(index); });
  }

  // Gives nullptr for a title that is not showing, which the tests use to check that a tab is
  // hidden.
  static Node* Tab(std::string_view title) {
    for (const auto& tab : test::FindAll<TabbarBtn>()) {
      if (tab->getTitleText() == title) return tab.get();
    }
    return nullptr;
  }

  test::TestUi ui_;
  Node* root_ = HandleRenderUnit->GetUiRoot().get();
  TabbarTwo tabs_;
  std::vector<int> reports_;
};

TEST_F(TabbarTwoTest, AGroupsRowShowsWithItAndKeepsItsSelection) {
  EXPECT_TRUE(tabs_.ChangeToIndex(31, root_));
  EXPECT_FALSE(tabs_.ChangeToIndex(31, nullptr));
  test::Tap(Tab("y"));
  test::Tap(Tab("B"));
  EXPECT_EQ(Tab("y"), nullptr);
  // The third group opens on 32, the page it was left on, not on its first. Selecting 32 again
  // right after is not reported.
  test::Tap(Tab("C"));
  tabs_.SelectIndex(32, root_);
  tabs_.SelectIndex(10, root_);
  EXPECT_THAT(reports_, ElementsAre(32, 20, 32, 10));
  EXPECT_THAT(ui_.log.Errors(), IsEmpty());
}

TEST_F(TabbarTwoTest, PagesBelowTenNeedNoColumn) {
  tabs_.Init({"A"}, {{1, {"x", "y"}}});
  tabs_.ChangeToIndex(2, root_);
  EXPECT_EQ(Tab("A"), nullptr);
  test::Tap(Tab("x"));
  EXPECT_THAT(reports_, ElementsAre(1));
}

TEST_F(TabbarTwoTest, PagesBelowTenHideAndWearBadgesOnTheirOwnTab) {
  tabs_.Init({}, {{1, {"x", "y", "z"}}});
  // The setting is kept until the row is built, so the third tab never shows.
  tabs_.SetToggleVisible(3, false);  // Before the row exists, and after.
  tabs_.ChangeToIndex(1, root_);
  EXPECT_EQ(Tab("z"), nullptr);
  tabs_.SetToggleVisible(2, false);
  EXPECT_EQ(Tab("y"), nullptr);
  tabs_.SetToggleVisible(2, true);
  tabs_.SetRemindByIndex(2, true);
  EXPECT_THAT(test::VisiblePictures(*Tab("y")), ElementsAre("remind_flag"));
}

TEST_F(TabbarTwoTest, HiddenPagesHideTheirGroupAndOutlastARelease) {
  tabs_.ChangeToIndex(10, root_);
  // With both of its pages hidden, the third group loses its own tab; showing 32 again brings the
  // tab back.
  for (const int page : {20, 31, 32}) tabs_.SetToggleVisible(page, false);
  EXPECT_EQ(Tab("C"), nullptr);
  tabs_.SetToggleVisible(32, true);

  tabs_.Release();
  root_->removeAllChildren();
  tabs_.ChangeToIndex(32, root_);
  // A, C and y are left: the hidden pages 20 and 31 stay hidden when the tabs are built anew.
  EXPECT_EQ(test::FindAll<TabbarBtn>().size(), 3U);
  // A's height of 56, a gap of 15 and C's own 56; the hidden B takes no room.
  EXPECT_EQ(Tab("C")->getPositionY(), -56 - 15 - 56);
  EXPECT_EQ(Tab("y")->getPositionX(), 0);
}

TEST_F(TabbarTwoTest, BadgesLandOnThePagesOwnTab) {
  tabs_.ChangeToIndex(31, root_);
  tabs_.SetRemindByIndex(20, true);
  tabs_.SetRemindByIndex(30, true);
  tabs_.SetRemindNumByIndex(32, 1);
  EXPECT_THAT(test::VisiblePictures(*Tab("B")), ElementsAre("remind_flag"));
  EXPECT_THAT(test::VisiblePictures(*Tab("y")), ElementsAre("remind_flag"));
  // Neither a badge for 30, which is not a page of the row, nor one on page 32 marks the group's
  // tab.
  EXPECT_THAT(test::VisiblePictures(*Tab("C")), IsEmpty());
}

TEST_F(TabbarTwoTest, TheWayToAPageLeadsThroughItsGroup) {
  tabs_.ChangeToIndex(10, root_);
  EXPECT_EQ(tabs_.GetToggleTarget(32).node, Tab("C"));
  // While the row is not showing, C is just a step on the way to page 32, so it must not be
  // highlighted as the goal.
  EXPECT_FALSE(tabs_.GetToggleTarget(32).can_highlight);
  EXPECT_TRUE(tabs_.GetToggleTarget(20).can_highlight);
  tabs_.ChangeToIndex(31, root_);
  EXPECT_EQ(tabs_.GetToggleTarget(32).node, Tab("y"));

  int refusals = 0;
  for (const int page : {20, 32}) tabs_.SetBtnModalEnabled(page, true, [&] { ++refusals; });
  // B and y refuse, A reports 10, and C returns to 31 because the blocked tap on y did not change
  // the remembered page.
  for (const char* title : {"B", "y", "A", "C"}) test::Tap(Tab(title));
  EXPECT_EQ(refusals, 2);
  EXPECT_THAT(reports_, ElementsAre(10, 31));
}

}  // namespace
}  // namespace ostrel
