/*
 * Tests the quick panel, which shows a set of shortcut rows chosen by a number, and the task tip
 * bubble. A set is named, the panel opens and its rows are built; a touched row runs its action
 * and closes the panel, and if nothing is touched the first row runs by itself after a delay. The
 * tests compare the row data with the drawn buttons, because the layout is kept between openings
 * and could still show an older set.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include <fmt/format.h>

#include "client/core/RenderUnit.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/task/view/TakeonEquipsTaskView.h"
#include "client/game/task/view/TaskTips.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "support/Drawn.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

// The keys are the numbers given to SetDataType. Set 2 has an action the panel does not know, and
// any other number finds no rows.
Json Sets() {
  return *Json::Parse(R"({"1": [{"name": "强化", "clickType": "Equipment", "clickParam": ""},
                                {"name": "首领", "clickType": "person", "clickParam": "2"}],
                          "2": [{"name": "其他", "clickType": "nothing", "clickParam": ""}]})");
}

class QuickPanelTest : public testing::Test {
 protected:
  // The set is named before the opening. It also works on an open panel, where it has to swap the
  // rows.
  void OpenWith(int data_type) {
    panel->SetDataType(data_type);
    panel->Open();
    ui.FinishLoading(*panel);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const QuickOpenRow& row : panel->GetRows()) names.push_back(row.name);
    return names;
  }
  // The labels of the row buttons the panel shows, top to bottom.
  std::vector<std::string> DrawnNames() const {
    // Sorted by negated height: y grows upwards, so the top row has the smallest key and comes
    // first. Hidden buttons are skipped, as a kept layout may hold more buttons than the present
    // set needs.
    std::vector<std::pair<double, std::string>> rows;
    for (const NodePtr& child : panel->ui.Layout("layout_rows").getChildren()) {
      if (const auto* button = dynamic_cast<const XButton*>(child.get()); button != nullptr && button->isVisible())
        rows.emplace_back(-button->getPosition().y, button->getTitleText());
    }
    std::ranges::sort(rows);
    std::vector<std::string> names;
    for (auto& [y, name] : rows) names.push_back(std::move(name));
    return names;
  }

  TestUi ui;
  std::unique_ptr<TakeonEquipsTaskView> panel = NewView<TakeonEquipsTaskView>(Sets());
};

// The shortcut that runs by itself opens its window without the player's tap: a tip says why.
TEST_F(QuickPanelTest, TouchingNothingRunsTheFirstShortcutAfterTenSecondsAndSaysSo) {
  Notices notices;
  OpenWith(1);
  EXPECT_THAT(Names(), testing::ElementsAre("强化", "首领"));
  // Half a second short of the delay nothing may have happened; the next second carries the clock
  // half a second past it.
  ui.RunFor(TakeonEquipsTaskView::AUTO_CLICK_TIME - 0.5);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_THAT(notices.Shown(), testing::IsEmpty());
  ui.RunFor(1);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panel->IsAutoClickPending());
  EXPECT_THAT(notices.Shown(), testing::ElementsAre("未作选择，为你打开强化"));
}

// The rows are drawn on the panel's background, which stands with its top-left corner at its place, however
// many rows the set gives it.
TEST_F(QuickPanelTest, TheRowsAreDrawnOnTheBackgroundAtItsTopLeftPlace) {
  for (const int set : {1, 2}) {
    SCOPED_TRACE(set);
    OpenWith(set);
    ui.RunFor(0.5);
    const std::vector<RecordingCanvas::Record> drawn = CaptureOf(*panel->GetRealRootNode());
    // The background is a nine-slice, drawn piece by piece.
    std::optional<Rect> background;
    for (const RecordingCanvas::Record& record : drawn) {
      if (record.kind != RecordingCanvas::Kind::IMAGE || PictureName(record) != "res/xui/common/img9_126.png")
        continue;
      const Rect& piece = record.bounds;
      // Grows one box around all pieces of the background: the first piece is taken as it is,
      // later ones widen it. Pieces from x 250 to 260 and from 260 to 300 give a left edge of 250
      // and a width of 300 - 250 = 50.
      if (!background) {
        background = piece;
        continue;
      }
      const double left = std::min(background->x, piece.x);
      const double bottom = std::min(background->y, piece.y);
      background = Rect{left, bottom, std::max(background->maxX(), piece.maxX()) - left,
                        std::max(background->maxY(), piece.maxY()) - bottom};
    }
    ASSERT_TRUE(background.has_value());
    const Rect& box = *background;
    EXPECT_NEAR(box.x, 250, 1);
    // The place is that of the top edge, so maxY is compared; the lower edge may move with the
    // number of rows.
    EXPECT_NEAR(box.maxY(), HandleRenderUnit->GetHeight() - 211, 1);
    for (const std::string& name : Names()) {
      const auto title = std::ranges::find_if(drawn, [&name](const RecordingCanvas::Record& record) {
        return record.kind == RecordingCanvas::Kind::TEXT && record.content == name;
      });
      ASSERT_NE(title, drawn.end()) << name;
      EXPECT_TRUE(BoxLiesWithin(title->bounds, box)) << name << " at " << Describe(*title);
    }
    panel->Close();
    ui.RunFor(1);
  }
}

TEST_F(QuickPanelTest, ASetWithoutRowsBuildsNoneAndTheAutoClickDoesNothing) {
  // No set has the number 7. With no first row to run, the automatic click has to leave the panel
  // open.
  OpenWith(7);
  EXPECT_TRUE(panel->GetRows().empty());
  ui.RunFor(TakeonEquipsTaskView::AUTO_CLICK_TIME + 1);
  EXPECT_TRUE(panel->IsOpen());
}

// The layout outlives a close by a few seconds; a set named in that time, or while the panel is open, is the
// one it shows.
TEST_F(QuickPanelTest, AnyRowClosesThePanelAndEveryOpeningShowsTheSetLastNamed) {
  OpenWith(2);
  EXPECT_THAT(DrawnNames(), testing::ElementsAre("其他"));
  panel->TouchRow(0);  // An unknown action: nothing but the close.
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panel->IsAutoClickPending());
  ui.RunFor(1);
  OpenWith(1);
  // The data and the drawn buttons are checked apart: the rows may be right while the kept layout
  // still shows the button of set 2.
  EXPECT_THAT(Names(), testing::ElementsAre("强化", "首领"));
  EXPECT_THAT(DrawnNames(), testing::ElementsAre("强化", "首领"));
  OpenWith(2);  // Another quest's shortcut while the panel is open.
  EXPECT_THAT(DrawnNames(), testing::ElementsAre("其他"));
  panel->TouchRow(0);
  EXPECT_FALSE(panel->IsOpen());
  // Named while the panel is closed; the wait then outlasts the release delay, so the last opening
  // has to build its rows in a new layout.
  panel->SetDataType(1);
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  OpenWith(1);
  EXPECT_THAT(DrawnNames(), testing::ElementsAre("强化", "首领"));
}

TEST_F(QuickPanelTest, EachRowOpensTheWindowItsActionNames) {
  const struct {
    const char* click_type;
    const char* param;
    std::string_view view;
  } cases[] = {
      {"ActiveDegree", "", ViewName::ActiveDegree},  // The daily vitality, not the liveness window.
      {"RefiningExp", "", ViewName::RefiningExp},
      {"CompPack", "", ViewName::CompPack},
      {"Activity", "2", ViewName::Activity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click_type);
    // Both windows are owned by the test, so the loop can tell the wanted one from the liveness
    // window opened by mistake.
    OwnedView<XuiBaseView> wanted(c.view), liveness(ViewName::Liveness);
    // In the format string doubled braces stand for literal ones, so just the two single pairs
    // take the action and its parameter.
    panel = NewView<TakeonEquipsTaskView>(*Json::Parse(
        fmt::format(R"({{"1": [{{"name": "行", "clickType": "{}", "clickParam": "{}"}}]}})", c.click_type, c.param)));
    OpenWith(1);
    panel->TouchRow(0);
    EXPECT_TRUE(wanted.IsOpen());
    EXPECT_FALSE(liveness.IsOpen());
    EXPECT_FALSE(panel->IsOpen());
    wanted.Close();
    // Assigning over a live panel would build the new one before the old one is destroyed; the
    // reset keeps two from overlapping in the later rounds.
    panel.reset();
  }
}

TEST_F(QuickPanelTest, TheGiftButtonOpensTheOpenServerGiftPage) {
  OwnedView<XuiBaseView> activities(ViewName::OpenServiceAcitivity);
  OpenWith(1);
  ASSERT_TRUE(panel->ui.Button("btn_gift").isVisible());
  Tap(panel->ui.Button("btn_gift"));
  EXPECT_TRUE(activities.IsOpen());
  // The window being open is not enough: the button has to lead to the gift tab.
  EXPECT_EQ(activities.GetShowIndex(), TabIndex::openserviceacitivity_gift);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panel->IsAutoClickPending());
}

// The second call changes an open bubble without hiding it first. At 180 degrees the background is
// turned and the close button moves from x 133 to -100, while a tip with no flip given keeps the
// button on the right.
TEST(TaskTipsTest, AFlippedBubbleHasItsCloseButtonOnTheLeft) {
  TestUi ui;
  TaskTips tips;
  tips.SetTipsTable(true, {.txt = "去找村长", .x = 360, .y = 390});
  ASSERT_TRUE(tips.IsOpen());
  EXPECT_EQ(tips.GetCloseButton()->getPosition().x, 133);
  EXPECT_EQ(tips.GetPanel()->getPosition().x, 360);
  tips.SetTipsTable(true, {.txt = "背包已满", .x = 100, .y = 50, .isFlip = 180});
  EXPECT_EQ(tips.GetCloseButton()->getPosition().x, -100);
  EXPECT_EQ(tips.GetBackground()->getRotation(), 180);
  tips.SetTipsTable(false);
  EXPECT_FALSE(tips.IsOpen());
}

}  // namespace
}  // namespace ostrel::test
