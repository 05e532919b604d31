/*
 * Taps and expands the rows of an accordion list under simulated time, and checks where the rows
 * stand and what is reported. Create shows the list and makes its callbacks append lines such as
 * "open 2" to calls, so a test can compare the whole order of events at its end. Indexes of groups
 * and children count from 1.
 */
#include "client/gameui/widgets/Accordion.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

struct Group {
  std::vector<int> child;
};

class AccordionTest : public testing::Test {
 protected:
  void Create(const std::vector<Group>& groups, const AccordionOptions& options = {}) {
    const auto note = [this](const char* what) {
      // The callback stores only the pointer, which lasts because the callers pass string
      // literals.
      return
          [this, what](AccordionItemRender& row) { calls.push_back(what + std::to_string(row.GetIndex())); };
    };
    HandleRenderUnit->AddUi(list->Create<AccordionItemRender>(0, 0, options));
    // The callbacks come before SetData, which already opens and selects the default rows and
    // reports them.
    list->SetExpandCallBack(note("open "));
    list->SetUnExpandCallBack(note("close "));
    list->SetSelectCallBack(note("select "));
    list->SetData(groups);
    ui.Step();
  }
  // Rows are 50 high and counted from the top of a view of 550.
  void TapRow(int row) {
    // Hits the middle of a row: row 1 spans 500 to 550 and is tapped at 525.
    test::Tap({100, 575 - 50 * row});
    // Outlasts the slide, so that the next tap meets rows at rest.
    ui.RunFor(0.3);
  }
  static double ScreenTop(const AccordionItemRender* row) {
    return row->GetView()->convertToWorldSpace({0, 50}).y;
  }
  std::vector<double> NodeTops() const {
    std::vector<double> tops;
    for (const NodePtr& row : list->GetView()->getInnerContainer()->getChildren())
      tops.push_back(row->getPositionY());
    return tops;
  }

  test::TestUi ui;
  std::unique_ptr<Accordion> list = std::make_unique<Accordion>();
  const std::vector<Group> three{{{11, 12}}, {{21, 22}}, {{31, 32}}};
  std::vector<std::string> calls;
};

TEST_F(AccordionTest, ExpandingSlidesTheNodesAndUnfoldsTheChildren) {
  Create(three);
  EXPECT_THAT(NodeTops(), ElementsAre(549, 499, 449));
  list->SetExpandByIndex(2);
  const Node& children = *list->GetCurTreeNode()->GetChildView();
  ui.Step(0.1);
  // Halfway between 449 and 350, as the slide is linear and half over.
  EXPECT_NEAR(NodeTops()[2], 399.5, 1e-6);
  EXPECT_NEAR(children.getScaleY(), 0.5, 1e-6);
  ui.RunFor(0.2);
  EXPECT_THAT(NodeTops(), ElementsAre(550, 500, 350));
  EXPECT_EQ(children.getScaleY(), 1);
}

TEST_F(AccordionTest, ClicksExpandSelectAndCollapse) {
  Create(three);
  // With group 2 open the rows are 1, 2, 21, 22, 3. Row 4 is thus child 22, and tapping it again
  // reports the selection again.
  for (const int row : {2, 4, 4}) TapRow(row);
  AccordionItemRender* child = list->GetCurChidNode();
  EXPECT_EQ(*child->GetData<int>(), 22);
  // Row 5 is group 3. Opening it first closes group 2, which drops the selected child.
  TapRow(5);
  EXPECT_FALSE(child->IsSelect());
  EXPECT_EQ(list->GetSelectChildIndex(), 0);
  TapRow(3);
  TapRow(4);  // The children have gone from there.
  EXPECT_THAT(calls, ElementsAre("open 2", "select 2", "select 2", "close 2", "open 3", "close 3"));
}

TEST_F(AccordionTest, EverySetDataReturnsToTheDefaultsAtOnce) {
  Create(three, {.tree_index = 2, .child_index = 1});
  list->SetSelectChildIndex(9, 9);
  list->SetData(three);
  // No time has passed since SetData, so the rows must have moved without a slide.
  EXPECT_THAT(NodeTops(), ElementsAre(550, 500, 350));
  EXPECT_THAT(calls, ElementsAre("open 2", "select 1", "close 2", "open 2", "select 1"));
}

TEST_F(AccordionTest, TheExpandedBlockIsScrolledIntoView) {
  std::vector<Group> groups(20, {{1, 2}});
  // The tenth block has 13 rows, 650 high, in a view of 300.
  groups[9].child.resize(12);
  Create(groups, {.height = 300});
  list->SetExpandByIndex(20);
  ui.RunFor(0.3);
  EXPECT_EQ(ScreenTop(list->GetCurTreeNode()), 150) << "its bottom is at the view's";
  list->SetExpandByIndex(10, false);
  EXPECT_EQ(ScreenTop(list->GetCurTreeNode()), 300) << "too tall, so its top shows";
  list->SetSelectItemToTop(3);
  EXPECT_EQ(ScreenTop(list->GetCurChidNode()), 300);
}

TEST_F(AccordionTest, ACallbackMayRebuildOrDestroyTheList) {
  Create(three);
  TapRow(1);
  // With group 1 open, row 4 is group 2. Tapping it closes group 1 first, and the rebuild in that
  // callback cancels the opening of group 2.
  list->SetUnExpandCallBack([this](AccordionItemRender&) { list->SetData(three); });
  TapRow(4);
  EXPECT_EQ(list->GetExpandIndex(), 0);
  list->SetExpandCallBack([this](AccordionItemRender&) { list.reset(); });
  list->SetSelectItemToTop(1, 3);
  TapRow(1);
  EXPECT_THAT(calls, ElementsAre("open 1"));
}

}  // namespace
}  // namespace ostrel
