#include <gmock/gmock.h>

#include "engine/widgets/EditBox.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Stage.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::Pair;
using TextsTest = Stage;

std::vector<std::pair<std::string, Vec2>> DrawnLines() {
  std::vector<std::pair<std::string, Vec2>> lines;
  for (const auto& record : RecordingCanvas::Capture()) {
    if (record.kind == RecordingCanvas::Kind::TEXT)
      lines.emplace_back(record.content, record.bounds.origin());
  }
  return lines;
}

std::vector<std::string> DrawnTexts() {
  std::vector<std::string> texts;
  for (const auto& [text, at] : DrawnLines()) texts.push_back(text);
  return texts;
}

TEST_F(TextsTest, ATextTakesItsOwnSizeWhereItsBoxHasNone) {
  const struct {
    const char* text;
    Size box;
    Size expected;
  } cases[] = {
      {"ab汉", {}, {40, 20}},          {"a\n\nbcd", {}, {30, 60}},
      {"一二三", {50, 0}, {50, 40}},   {"一二", {5, 0}, {5, 40}},
      {"一二\n三", {40, 0}, {40, 40}}, {"\xff\xfe", {}, {40, 20}},
      {"long", {10, 10}, {10, 10}},    {"", {}, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XText::create(c.text, "", 20, c.box)->getContentSize(), c.expected) << c.text;
}

TEST_F(TextsTest, ATextAlignsEachLineInItsBox) {
  Show(XText::create("一二三", "", 20, {50, 100}, TextHAlignment::RIGHT, TextVAlignment::CENTER), {25, 50});
  // The last glyph does not stand alone on the last line: the one before it goes down too.
  EXPECT_THAT(DrawnLines(), ElementsAre(Pair("一", Vec2(30, 50)), Pair("二三", Vec2(10, 30))));
}

TEST_F(TextsTest, ARichTextFlowsRunsAndNodesOverLines) {
  const auto rich = Show(XRichText::create(), {50, 100});
  rich->setContentWH(100, 200);
  rich->setVerticalSpace(5);
  const auto link = XLayout::create(70, 40);
  rich->pushBackElement(XRichElementText{"一二三"});
  rich->pushBackElement(XRichElementText{"四五六七"});
  rich->pushBackElement(XRichElementCustom{link});
  rich->pushBackElement(XRichElementText{"八\n\n九"});

  EXPECT_EQ(rich->getInnerContainerSize(), Size(100, 140));
  EXPECT_EQ(link->getBoundingBox(), Rect(0, 110, 70, 40));
  EXPECT_THAT(DrawnLines(),
              ElementsAre(Pair("一二三", Vec2(0, 180)), Pair("四五", Vec2(60, 180)),
                          Pair("六七", Vec2(0, 155)), Pair("八", Vec2(70, 120)), Pair("九", Vec2(0, 60))));
  rich->removeAllElements();
  EXPECT_EQ(link->getParent(), nullptr);
  EXPECT_EQ(rich->getInnerContainerSize(), Size());
}

// Fixed metrics: a Chinese glyph is 20 wide, a Latin one 10. Closing punctuation never begins a line alone,
// nor does the last digit of a number, nor the last glyph of a paragraph; a line that could keep nothing else
// is still cut where it is full.
TEST_F(TextsTest, ALineIsNotBrokenBeforeClosingPunctuationNorInsideANumber) {
  const struct {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"一二三。", 60, {"一二", "三。"}},
      // Nor does a glyph stand alone on the last line, but for the last digit of a number too long for one.
      {"一二三四", 60, {"一二", "三四"}},
      {"一二三四五", 60, {"一二三", "四五"}},
      {"一二三四\n五六", 60, {"一二", "三四", "五六"}},
      {"共计12345", 80, {"共计", "12345"}},
      {"等级55。", 60, {"等级", "55。"}},
      {"123456789", 40, {"1234", "5678", "9"}},
      {"。。。。", 40, {"。。", "。。"}},
  };
  for (const auto& c : cases) {
    const auto shown = Show(XText::create(c.text, "", 20, {c.width, 0}), {200, 300});
    EXPECT_EQ(DrawnTexts(), c.lines) << c.text;
    shown->removeFromParent();
  }
  // Across runs of a rich text: the punctuation of the next run takes the glyph before it along.
  const auto rich = Show(XRichText::create(), {200, 300});
  rich->setContentWH(60, 200);
  rich->pushBackElement(XRichElementText{"一二三"});
  rich->pushBackElement(XRichElementText{"。四"});
  EXPECT_THAT(DrawnTexts(), ElementsAre("一二", "三", "。四"));
  EXPECT_EQ(rich->getInnerContainerSize(), Size(60, 40));
}

TEST_F(TextsTest, ARichTextThatIgnoresItsSizeStaysOnOneLineAndStillCentres) {
  const auto rich = Show(XRichText::create(), {100, 100});
  rich->setContentWH(30, 50);
  rich->setIgnoreSize(true);
  rich->pushBackElement(XRichElementText{"一二三"});
  RunFor(0.1);
  EXPECT_EQ(rich->getContentSize(), Size(60, 20));

  rich->setContentWH(200, 50);
  rich->setAnchorPoint(0, 1);
  rich->setHorizontalAlignment(RichHAlignment::HA_CENTER);
  EXPECT_THAT(DrawnLines(), ElementsAre(Pair("一二三", Vec2(170, 80))));
}

TEST_F(TextsTest, AnEditBoxTakesTheKeyboardFromAClickUntilATouchElsewhere) {
  const auto edit = Show(EditBox::create({200, 40}, BOX), {100, 100});
  std::vector<EditBoxEvent> events;
  edit->addEditBoxEventListener([&](EditBoxEvent event, EditBox&) { events.push_back(event); });
  edit->setMaxLength(3);
  InputDispatcher& input = director.getInput();

  input.Text("early");
  Tap(edit);
  input.Text("a\n汉字多");
  input.KeyPressed(KeyCode::BACKSPACE);
  Tap({500, 500});
  input.Text("late");
  EXPECT_EQ(edit->getText(), "a汉");
  using enum EditBoxEvent;
  EXPECT_THAT(events, ElementsAre(BEGAN, CHANGED, CHANGED, ENDED, RETURN));
}

// What the box shows is what it holds, as it is typed; an empty box that is not being edited shows its
// placeholder.
TEST_F(TextsTest, AnEditBoxShowsWhatItHoldsAsItIsTypedAndItsPlaceholderWhenEmpty) {
  const auto edit = Show(EditBox::create({200, 40}, BOX), {100, 100});
  edit->setPlaceHolder("名字");
  InputDispatcher& input = director.getInput();
  const auto shown = [&] {
    const auto lines = DrawnLines();
    return lines.empty() ? std::string() : lines.at(0).first;
  };
  EXPECT_EQ(shown(), "名字");
  Tap(edit);
  EXPECT_EQ(shown(), "");
  for (const char* typed : {"H", "a", "汉"}) input.Text(typed);
  EXPECT_EQ(shown(), "Ha汉");
  EXPECT_EQ(shown(), edit->getText());
  input.KeyPressed(KeyCode::BACKSPACE);
  EXPECT_EQ(shown(), "Ha");
  Tap({500, 500});
  EXPECT_EQ(shown(), "Ha");
  edit->setText("");
  EXPECT_EQ(shown(), "名字");
  // A placeholder too long for the box is read from its beginning, cut with an ellipsis.
  edit->setPlaceHolder("点击输入聊天内容，世界频道发言（65级）");
  EXPECT_EQ(shown(), "点击输入聊天内…");
}

TEST_F(TextsTest, AnEditBoxHidesPasswordsAndLosesTheKeyboardWhenHidden) {
  const auto edit = Show(EditBox::create({200, 40}, BOX), {100, 100});
  edit->setInputFlag(EditBoxInputFlag::PASSWORD);
  TypeInto(*edit, "密a");
  EXPECT_EQ(DrawnLines().at(0).first, "**");

  Tap(edit);
  edit->setVisible(false);
  RunFor(0.1);
  EXPECT_FALSE(edit->isEditing());
}

}  // namespace
}  // namespace ostrel
