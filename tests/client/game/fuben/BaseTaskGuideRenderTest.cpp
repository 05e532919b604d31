/*
 * Checks the panel that lists a task's lines, buttons and items by feeding it rows and reading
 * back the nodes it made. Each SetData call redraws from a whole row: nodes that are already there
 * are used again, and those the new row lacks are hidden. Lines with a timer register a countdown
 * under a key of the render, and items whose configuration is not known yet make the render listen
 * until it arrives. Subclasses differ here in how they word an item.
 */
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"

#include <gmock/gmock.h>

#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

class BaseTaskGuideRenderTest : public testing::Test {
 protected:
  // The caller owns the render, while its view hangs on the UI root. The template argument lets a
  // test build a subclass in the same way.
  template <class Render = BaseTaskGuideRender>
  std::unique_ptr<Render> Make() {
    auto render = std::make_unique<Render>();
    render->SetName("other_task_guide_right");
    RenderUnit::Instance->GetUiRoot()->addChild(render->GetView());
    return render;
  }
  static TaskGuideRow Timer(double timer, std::function<void()> done = {}) {
    TaskGuideRow row;
    row.texts["left"] = {.line = 1, .content = "left %s", .timer = timer, .complete_func = std::move(done)};
    return row;
  }
  static std::string LineOf(const BaseTaskGuideRender& render, int line) {
    const XRichText* node = render.GetLine(line);
    return node != nullptr ? node->getString() : "<none>";
  }

  TestUi ui;
  TimeCtrl time;
  FakeItems items;
};

// Hours do not roll over into days: 360000 s is 100:00:00. One million is still a duration, 277 h
// (997200 s) plus 2800 s, or 46:40.
TEST_F(BaseTaskGuideRenderTest, ACountdownLineWritesHoursMinutesAndSecondsLeft) {
  struct Case {
    double timer;
    std::string shown;
  } cases[] = {{30, "left 00:00:30"},
               {300, "left 00:05:00"},
               {6000, "left 01:40:00"},
               {360000, "left 100:00:00"},
               {1000000, "left 277:46:40"}};
  for (const Case& c : cases) {
    auto render = Make();
    render->SetData(Timer(c.timer));
    EXPECT_EQ(LineOf(*render, 1), c.shown) << c.timer;
    // The countdown is found by a key made from the render and the line, so it can be looked up
    // from outside.
    EXPECT_TRUE(CountDownManager::Instance->HasCountDown(render->CountDownKey(1)));
  }
}

TEST_F(BaseTaskGuideRenderTest, ATimerAboveAMillionIsAServerTime) {
  auto render = Make();
  const double end = 2000000;
  render->SetData(Timer(end));
  // The server time is read again after SetData with no frame run in between, and part seconds are
  // dropped, so both sides should land on the same second.
  const double left = std::floor(end - TimeCtrl::Instance->GetServerTime());
  EXPECT_EQ(LineOf(*render, 1), "left " + TimeUtil::FormatSecond(left, TimeUtil::MODEL_HMS));
  EXPECT_NE(LineOf(*render, 1), "left 555:33:20");  // Not two million seconds from now.
}

TEST_F(BaseTaskGuideRenderTest, ACountdownTicksAndCompletesOnceAtTheEnd) {
  auto render = Make();
  int completed = 0;
  render->SetData(Timer(3, [&] { ++completed; }));
  // Just past the first tick, so 3 has become 2. The next 2.5 s lead to 3.55 s in all, beyond the
  // end, where a second completion would show.
  ui.RunFor(1.05);
  EXPECT_EQ(LineOf(*render, 1), "left 00:00:02");
  ui.RunFor(2.5);
  EXPECT_EQ(LineOf(*render, 1), "left 00:00:00");
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(CountDownManager::Instance->HasCountDown(render->CountDownKey(1)));
}

TEST_F(BaseTaskGuideRenderTest, ATimerOfZeroOrLessShowsZeroAndCompletesAtOnce) {
  // No time runs in this test: the zero text and the completion must both come from within
  // SetData, and no countdown may be registered.
  for (const double timer : {0.0, -5.0}) {
    auto render = Make();
    int completed = 0;
    render->SetData(Timer(timer, [&] { ++completed; }));
    EXPECT_EQ(LineOf(*render, 1), "left 00:00:00");
    EXPECT_EQ(completed, 1) << timer;
    EXPECT_FALSE(CountDownManager::Instance->HasCountDown(render->CountDownKey(1)));
  }
}

TEST_F(BaseTaskGuideRenderTest, DestroyingTheRenderRemovesItsCountdowns) {
  auto render = Make();
  render->SetData(Timer(100));
  // The key is copied, since the render that makes it is gone after the reset.
  const std::string key = render->CountDownKey(1);
  render.reset();
  EXPECT_FALSE(CountDownManager::Instance->HasCountDown(key));
  // Runs past the next tick, when a countdown left behind would call into the destroyed render.
  ui.RunFor(1.1);
}

TEST_F(BaseTaskGuideRenderTest, LinesSitAtTheirHeightsAndAnEmptyRecordKeepsWhatIsShown) {
  auto render = Make();
  TaskGuideRow row;
  for (int line = 1; line <= FUBNE_MAX_LINE; ++line)
    row.texts[std::to_string(line)] = {.line = line, .content = "t"};
  render->SetData(row);
  for (int line = 1; line <= FUBNE_MAX_LINE; ++line) {
    ASSERT_NE(render->GetLine(line), nullptr);
    EXPECT_DOUBLE_EQ(render->GetLine(line)->getPosition().y, 9 + 18 * (line - 1));
    EXPECT_DOUBLE_EQ(render->GetLine(line)->getPosition().x, 10);
  }
  // An empty row and an empty value both count as no data and change nothing, unlike the row with
  // a single text below, which hides the other lines.
  render->SetData(TaskGuideRow{});
  render->SetData(AnyValue{});
  EXPECT_TRUE(render->GetLine(7)->isVisible());
  TaskGuideRow one;
  one.texts["a"] = {.line = 2, .content = "only"};
  // The node and the number of children are noted before the redraw, to prove afterwards that
  // nothing was made anew.
  const XRichText* second = render->GetLine(2);
  const size_t children = render->GetView()->getChildren().size();
  render->SetData(one);
  EXPECT_FALSE(render->GetLine(1)->isVisible());
  EXPECT_EQ(LineOf(*render, 2), "only");
  EXPECT_EQ(render->GetLine(2), second);  // Redrawing reuses the nodes.
  EXPECT_EQ(render->GetView()->getChildren().size(), children);
}

TEST_F(BaseTaskGuideRenderTest, AButtonKeepsItsFirstLookAndCallsItsEventWithItself) {
  auto render = Make();
  XButton* pressed = nullptr;
  TaskGuideRow row;
  row.btns["out_fuben"] = {.title = "first", .event = [&](XButton& button) { pressed = &button; }};
  render->SetData(row);
  row.btns["out_fuben"].title = "second";
  // The button is made once for its key, so the second title is not applied and "first" stays.
  render->SetData(row);
  XButton* button = render->GetButton("out_fuben");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTitleText(), "first");
  EXPECT_DOUBLE_EQ(button->getPosition().x, TASK_PANEL_W / 2);
  EXPECT_DOUBLE_EQ(button->getPosition().y, 20);
  Tap(button);
  EXPECT_EQ(pressed, button);
  // A row without buttons hides the button but does not delete it, so the pointer can still be
  // read.
  render->SetData(Timer(5));
  EXPECT_FALSE(button->isVisible());
}

TEST_F(BaseTaskGuideRenderTest, AnItemCellShowsAtOnceAndItsDescriptionWhenTheConfigurationArrives) {
  auto render = Make();
  TaskGuideRow row;
  row.items[1] = {.id = 501, .count = 400};
  row.items[3] = {.id = 502, .count = 1};
  // Neither item has a configuration yet. The cells appear regardless, but the descriptions need
  // the name and must wait.
  render->SetData(row);
  ASSERT_NE(render->GetItemCell(1), nullptr);
  EXPECT_TRUE(render->GetItemCell(1)->GetView()->isVisible());
  EXPECT_FALSE(render->GetItemDesc(1)->isVisible());
  EXPECT_TRUE(render->IsListening());
  // Places run downwards by number: item 1 is at 72 and item 3 at 0, though the row has no item 2.
  EXPECT_DOUBLE_EQ(render->GetItemCell(1)->GetView()->getPosition().y, 72);
  EXPECT_DOUBLE_EQ(render->GetItemCell(3)->GetView()->getPosition().y, 0);
  EXPECT_DOUBLE_EQ(render->GetItemCell(1)->GetView()->getPosition().x, 23);

  items.Deliver(501, 1, "玉佩").show_quality = 1;
  items.Deliver(502, 1, "石");
  EXPECT_TRUE(render->GetItemDesc(1)->isVisible());
  EXPECT_EQ(render->GetItemDesc(1)->getString(), "玉佩x400");
  // With both configurations delivered there is nothing left to wait for.
  EXPECT_FALSE(render->IsListening());
}

TEST_F(BaseTaskGuideRenderTest, DescriptionsByRenderClass) {
  // The configuration is known before the first SetData, so descriptions are there at once and
  // nothing has to be delivered.
  items.configs[601] = {.item_id = 601, .name = "N", .show_quality = 1};
  const std::string green = ItemColorHex(items.configs[601]);
  TaskGuideRow row;
  row.items[1] = {.id = 601, .count = 400};
  row.item_texts["a"] = {.line = 4, .id = 601, .count = 400};

  auto base = Make();
  base->SetData(row);
  EXPECT_EQ(base->GetItemDesc(1)->getString(), "Nx400");
  auto jumo = Make<ActJuMoRender>();
  // The format wraps the finished description, so the base class gives "[Nx400]", while
  // ActJuMoRender ignores both format and count and gives "N".
  row.items[1].item_desc_format = "[%s]";
  jumo->SetData(row);
  EXPECT_EQ(jumo->GetItemDesc(1)->getString(), "N");
  base->SetData(row);
  EXPECT_EQ(base->GetItemDesc(1)->getString(), "[Nx400]");
  auto wlzb = Make<ActWLZBRender>();
  wlzb->SetData(row);
  EXPECT_EQ(wlzb->GetItemLine(4)->getString(), "N x 400");
  auto wcwj = Make<ActWCWJRender>();
  wcwj->SetData(row);
  EXPECT_EQ(wcwj->GetItemLine(4)->getString(), "N");
  EXPECT_EQ(base->GetLine(4), nullptr);
  // The first element must be a text run, otherwise std::get throws. Its colour is the item's hex
  // colour split into bytes: 1c, f2, 1c.
  const auto& run = std::get<XRichElementText>(wcwj->GetItemLine(4)->getElements().at(0));
  EXPECT_EQ(green, "1cf21c");
  EXPECT_EQ(run.color, Color3B(0x1c, 0xf2, 0x1c));
}

TEST_F(BaseTaskGuideRenderTest, AVirtualItemOfTheAwardTypeWinsOverTheId) {
  // Award type 2 stands for item 7. Id 900 has no configuration, so a render that went by the id
  // would show no name.
  items.virtual_items[2] = 7;
  items.configs[7] = {.item_id = 7, .name = "金币"};
  auto render = Make();
  TaskGuideRow row;
  row.items[1] = {.type = 2, .id = 900, .count = 5};
  render->SetData(row);
  EXPECT_EQ(render->GetItemCell(1)->GetItem()->item_id, 7);
  EXPECT_EQ(render->GetItemDesc(1)->getString(), "金币x5");

  row.items[1] = {.type = 9, .count = 5};  // Neither a virtual item nor an id: nothing to wait for.
  render->SetData(row);
  EXPECT_TRUE(render->GetItemCell(1)->GetView()->isVisible());
  // The description from the previous row, "金币x5", must not linger beside a cell that no longer
  // has a known item.
  EXPECT_FALSE(render->GetItemDesc(1)->isVisible());
  EXPECT_FALSE(render->IsListening());
}

}  // namespace
}  // namespace ostrel::test
