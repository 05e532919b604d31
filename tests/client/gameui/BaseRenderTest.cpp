/*
 * Checks when a list cell refreshes, builds its layout, shows its selection and reports clicks.
 * The test render writes each refresh into a list owned by the fixture, so the entries outlive the
 * render. An immediate render refreshes inside SetData; a deferred one waits for a pool that works
 * through its queue frame by frame within a time limit.
 */
#include "client/gameui/BaseRender.h"

#include <gmock/gmock.h>

#include <deque>

#include "native/XCommon.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down the number it shows at each refresh, 0 for none.
class NumberRender : public RenderOf<int> {
 public:
  NumberRender(std::vector<int>& shown, bool is_deferred) : shown_(shown) { SetIsUseStepCalc(is_deferred); }

  // The frame may not exist yet, so the pointer is tested first.
  bool ShowsFrame() const { return select_effect_ && select_effect_->isVisible(); }

  std::vector<bool> select_changes;

 private:
  // Zero stands for no record, so the tests use numbers above zero as data.
  void OnFlush() override { shown_.push_back(Data() != nullptr ? *Data() : 0); }
  void OnSelectChange(bool is_select) override { select_changes.push_back(is_select); }

  std::vector<int>& shown_;
};

class BaseRenderTest : public testing::Test {
 protected:
  test::TestUi ui_;
  std::vector<int> shown_;
  NumberRender render_{shown_, false};
  const UiConfig layout_ = test::InlineLayout(R"({"t": "ph", "w": 80, "h": 30, "c": [
    {"t": "layout", "n": "box", "c": [{"t": "text", "n": "label"}, {"t": "ph", "n": "ph_cell"}]}]})");
};

TEST_F(BaseRenderTest, BuildsItsLayoutOnceAtTheFirstRefresh) {
  render_.SetUiConfig(layout_);
  EXPECT_EQ(render_.GetView()->getContentSize(), Size(80, 30));
  // The size is taken from the layout at once, but the children wait for the first refresh.
  EXPECT_EQ(render_.GetView()->getChildrenCount(), 0);
  render_.SetData(4);
  render_.ClearData();
  EXPECT_THAT(shown_, ElementsAre(4, 0));
  EXPECT_EQ(render_.GetView()->getChildrenCount(), 1);
  // The layout is given up once it is built, so the second refresh cannot build it again.
  EXPECT_EQ(render_.GetUiConfig(), nullptr);
  EXPECT_EQ(render_.OnGetUiNode("box"), render_.ui.Text("label").getParent());
  EXPECT_NE(render_.ui.FindPh("ph_cell"), nullptr);
}

TEST_F(BaseRenderTest, ARecordOfAnotherTypeIsLoggedAndShownAsNone) {
  render_.SetData("text");
  EXPECT_THAT(shown_, ElementsAre(0));
  EXPECT_TRUE(ui_.log.Contains("a record of another type"));
}

TEST_F(BaseRenderTest, ASharedRecordShowsItsOwnersChanges) {
  const auto record = std::make_shared<int>(1);
  render_.SetData(record);
  *record = 2;
  // The render shares the record but is not told of changes, so the new value shows only after a
  // refresh.
  render_.Flush();
  // An optional without a value counts as no record.
  render_.SetData(std::optional<int>());
  EXPECT_THAT(shown_, ElementsAre(1, 2, 0));
}

TEST_F(BaseRenderTest, ADeferredRenderRefreshesOnceAndNeverAfterItsDeath) {
  NumberRender deferred(shown_, true);
  // Three changes before the frame make one refresh, with the last value.
  for (const int number : {1, 2, 3}) deferred.SetData(number);
  // This temporary dies at the end of the line with its refresh still queued, so the 9 must never
  // show.
  NumberRender(shown_, true).SetData(9);
  EXPECT_THAT(shown_, IsEmpty());
  ui_.RunFor(0.1);
  deferred.SetData(4);
  ui_.Step();
  EXPECT_THAT(shown_, ElementsAre(3, 4));
}

TEST_F(BaseRenderTest, ThePoolStepsTwentyAFrameOrOneOnASpentFrame) {
  // A deque does not move its elements as it grows, so the queued renders stay where they are.
  std::deque<NumberRender> renders;
  for (int number = 1; number <= 25; ++number) renders.emplace_back(shown_, true).SetData(number);
  ui_.Step();
  EXPECT_EQ(std::exchange(shown_, {}).size(), 20);
  // Each reading of the clock is a second later, so a frame counts as spent at the first check.
  // One render still refreshes each frame, and the queue keeps moving.
  XCommon::Instance->setClock([now = 0.0]() mutable { return ++now; });
  ui_.Step();
  ui_.Step();
  EXPECT_THAT(shown_, ElementsAre(21, 22));
}

TEST_F(BaseRenderTest, SelectionNeedsARecordOrTheSwitch) {
  render_.SetSelect(true);
  EXPECT_FALSE(render_.IsSelect());
  render_.SetIgnoreDataToSelect(true);
  render_.SetSelect(true);
  render_.SetSelect(true);
  EXPECT_TRUE(render_.ShowsFrame());
  // Without a record and without the switch the selection no longer holds, so it is taken back and
  // reported.
  render_.SetIgnoreDataToSelect(false);
  EXPECT_FALSE(render_.ShowsFrame());

  render_.SetData(1);
  render_.IsShowSelectEffect(false);
  render_.SetSelect(true);
  EXPECT_FALSE(render_.ShowsFrame());
  // The repeated SetSelect adds no entry, and hiding the effect does not stop the last change from
  // being reported.
  EXPECT_THAT(render_.select_changes, ElementsAre(true, false, true));
}

TEST_F(BaseRenderTest, AClickMayDestroyTheRenderWhoseViewThenFallsSilent) {
  auto render = std::make_unique<NumberRender>(shown_, false);
  // This reference keeps the view alive after its render is gone, so that the second tap has
  // something to hit.
  const NodePtr view = render->GetView();
  render->SetUiConfig(layout_);
  HandleRenderUnit->AddUi(view);
  int clicks = 0;
  render->AddClickEventListener([&](BaseRender&) {
    render.reset();
    // Runs after the render is destroyed, so the listener has to outlive its owner until it
    // returns.
    ++clicks;
  });
  test::Tap(*view);
  test::Tap(*view);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ostrel
