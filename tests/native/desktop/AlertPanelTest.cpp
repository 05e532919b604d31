/*
 * Tests the alert panel without a window, by handing it touches, keys and a screen size directly.
 * Dialogs wait in a queue, and the one shown takes the input until an answer removes it and passes
 * "positive" or "negative" to its callback. The layout is computed from the screen size on
 * request, so the tests ask it where the buttons are instead of fixing their places. Its y axis
 * points up: what is lower on the screen has the smaller y.
 */
#include "native/desktop/AlertPanel.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Size SCREEN{960, 640};
// Near the bottom-left corner, clear of the panel, which is centred on the screen.
constexpr Vec2 OUTSIDE{10, 10};
const AlertFormat EXIT{"提示", "是否退出游戏", "确定", "取消", true};
const AlertFormat NEW_PACKAGE{"版本更新", "版本过低，请下载安装最新安装包", "下载", "退出", false};

// Without a director the text is measured with the fixed metrics.
class AlertPanelTest : public testing::Test {
 protected:
  void Open(const AlertFormat& format, const std::string& name = "") {
    panel.Open(format, [this, name](const std::string& result) { answers.push_back(name + result); });
  }

  Vec2 CenterOf(const char* result) const {
    // The answers are repeated after their dialog has gone. There is nothing to lay out then, so a
    // plain point is returned and the click simply has no effect; a missing button in an open
    // dialog does fail the test.
    if (!panel.HasDialog()) return {};
    for (const AlertPanel::Button& button : panel.Lay(SCREEN).buttons) {
      if (std::string_view(button.result) == result) return button.box.center();
    }
    ADD_FAILURE() << "no button " << result;
    return {};
  }

  // Both halves are needed, since the press only marks a button and the release answers.
  void Click(Vec2 point) {
    panel.TouchBegan(point, SCREEN);
    panel.TouchEnded(point, SCREEN);
  }

  test::LogCapture log;
  AlertPanel panel;
  std::vector<std::string> answers;
};

TEST_F(AlertPanelTest, EachWayOfAnsweringCallsBackOnceWithItsResult) {
  struct Case {
    const char* what;
    AlertFormat format;
    std::function<void()> answer;
    const char* expected;
  };
  const AlertFormat notice{"提示", "已断开连接", "确定", "", true};
  // The actions are lambdas because a button's place is known only once its dialog is open, which
  // happens later in the loop. Escape falls back to the positive answer when there is no negative
  // button, as in the notice.
  const std::vector<Case> cases{
      {"the positive button", EXIT, [this] { Click(CenterOf(PlatformAdapter::POSITIVE)); }, "positive"},
      {"the negative button", EXIT, [this] { Click(CenterOf(PlatformAdapter::NEGATIVE)); }, "negative"},
      {"enter", NEW_PACKAGE, [this] { panel.PressEnter(); }, "positive"},
      {"escape", NEW_PACKAGE, [this] { panel.PressEscape(); }, "negative"},
      {"escape without a negative button", notice, [this] { panel.PressEscape(); }, "positive"},
      {"a click outside a cancelable one", EXIT, [this] { Click(OUTSIDE); }, "negative"},
  };
  for (const Case& c : cases) {
    answers.clear();
    Open(c.format);
    c.answer();
    EXPECT_THAT(answers, ElementsAre(c.expected)) << c.what;
    EXPECT_FALSE(panel.HasDialog()) << c.what;
    // Nothing more comes of the same input once the dialog has gone.
    c.answer();
    Click(OUTSIDE);
    EXPECT_EQ(answers.size(), 1u) << c.what;
  }
}

TEST_F(AlertPanelTest, APressAnswersOnlyWhenReleasedOnTheButtonItBeganOn) {
  Open(EXIT);
  panel.TouchBegan(CenterOf(PlatformAdapter::POSITIVE), SCREEN);
  // With two buttons the negative one is at index 0, on the left, and the positive one at index 1.
  EXPECT_TRUE(panel.Lay(SCREEN).buttons[1].is_pressed);
  // Three presses that must not answer follow: from one button to the other, from a button to the
  // outside, and from the outside into the panel.
  panel.TouchEnded(CenterOf(PlatformAdapter::NEGATIVE), SCREEN);
  panel.TouchBegan(CenterOf(PlatformAdapter::NEGATIVE), SCREEN);
  panel.TouchEnded(OUTSIDE, SCREEN);
  panel.TouchBegan(OUTSIDE, SCREEN);  // Into the panel is no cancel either.
  panel.TouchEnded(panel.Lay(SCREEN).panel.center(), SCREEN);
  panel.TouchEnded(CenterOf(PlatformAdapter::POSITIVE), SCREEN);  // A release without its press.
  EXPECT_THAT(answers, IsEmpty());
  // The press mark must not stay behind after a release elsewhere.
  EXPECT_FALSE(panel.Lay(SCREEN).buttons[1].is_pressed);
}

TEST_F(AlertPanelTest, ADialogThatIsNotCancelableIgnoresClicksOutsideItAndTheWindowsClose) {
  Open(NEW_PACKAGE);
  Click(OUTSIDE);
  Click({SCREEN.width - 1, SCREEN.height - 1});
  // The middle of the panel is inside it but on no button, so this click does nothing either.
  Click(panel.Lay(SCREEN).panel.center());
  // Asking again must neither answer the dialog nor take it away.
  panel.AskAgain();
  EXPECT_THAT(answers, IsEmpty());
  ASSERT_TRUE(panel.HasDialog());
  Click(CenterOf(PlatformAdapter::POSITIVE));
  EXPECT_THAT(answers, ElementsAre("positive"));
}

TEST_F(AlertPanelTest, DialogsAreShownAndAnsweredInTheOrderTheyWereOpened) {
  Open(NEW_PACKAGE, "first:");
  Open(EXIT, "second:");
  // An answer that opens another dialog puts it behind those already waiting.
  panel.Open({.title = "third", .positive = "好"}, [this](const std::string&) {
    answers.push_back("third");
    Open(EXIT, "fourth:");
  });
  // The count includes the dialog on show, not just those behind it.
  EXPECT_EQ(panel.GetCount(), 3u);
  EXPECT_EQ(panel.GetShown().title, "版本更新");
  panel.PressEnter();
  EXPECT_EQ(panel.GetShown().title, "提示");
  panel.PressEscape();
  // This answers the third dialog, whose callback opens the fourth. The panel must accept a new
  // dialog in the middle of a callback, so that the next enter finds it.
  panel.PressEnter();
  panel.PressEnter();
  EXPECT_THAT(answers, ElementsAre("first:positive", "second:negative", "third", "fourth:positive"));
  EXPECT_FALSE(panel.HasDialog());
}

TEST_F(AlertPanelTest, ClosedDialogsNeverCallBack) {
  Open(EXIT);
  Open(NEW_PACKAGE);
  // Drops the dialog on show together with the one waiting, without telling either callback.
  panel.Clear();
  panel.PressEnter();
  EXPECT_FALSE(panel.HasDialog());
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(AlertPanelTest, TheLayoutStacksTitleMessageAndButtonsInsideThePanel) {
  const std::string long_message(60, 'x');  // Half the font size each: two lines of the panel.
  panel.Open({.title = "版本更新", .message = long_message, .positive = "下载", .negative = "退出"}, nullptr);
  const AlertPanel::Layout layout = panel.Lay(SCREEN);
  EXPECT_EQ(layout.screen, (Rect{0, 0, 960, 640}));
  EXPECT_DOUBLE_EQ(layout.panel.center().x, 480);
  EXPECT_DOUBLE_EQ(layout.panel.center().y, 320);
  EXPECT_EQ(layout.title.text, "版本更新");
  std::string joined;
  // Holds the lower edge of the last box seen. Each further box must have its top at or below it,
  // which proves the order and that nothing overlaps.
  double above = layout.title.box.y;
  for (const AlertPanel::Line& line : layout.message) {
    joined += line.text;
    EXPECT_LE(line.box.maxY(), above);
    EXPECT_GE(line.box.x, layout.panel.x);
    EXPECT_LE(line.box.maxX(), layout.panel.maxX());
    above = line.box.y;
  }
  EXPECT_GT(layout.message.size(), 1u);
  // Wrapping may split the message but not lose or add a character.
  EXPECT_EQ(joined, long_message);
  ASSERT_EQ(layout.buttons.size(), 2u);
  EXPECT_STREQ(layout.buttons[0].result, PlatformAdapter::NEGATIVE);
  EXPECT_EQ(layout.buttons[0].label.text, "退出");
  EXPECT_LT(layout.buttons[0].box.maxX(), layout.buttons[1].box.x);
  EXPECT_LE(layout.buttons[1].box.maxY(), above);
  EXPECT_GE(layout.buttons[1].box.y, layout.panel.y);
}

TEST_F(AlertPanelTest, AMessageTooLongForTheScreenEndsInAnEllipsisAndTheOnlyButtonIsCentred) {
  // The positive text is left out, so the button must show the default label checked below. A null
  // callback is allowed.
  panel.Open({.message = std::string(5000, 'x') + "\n" + "末行"}, nullptr);
  const AlertPanel::Layout layout = panel.Lay({400, 300});
  EXPECT_GE(layout.panel.y, 0);
  EXPECT_LE(layout.panel.maxY(), 300);
  EXPECT_LE(layout.panel.maxX(), 400);
  ASSERT_FALSE(layout.message.empty());
  // Lines that do not fit are dropped, and the last one kept shows the cut.
  EXPECT_TRUE(layout.message.back().text.ends_with("…"));
  EXPECT_LE(layout.message.back().box.maxX(), layout.panel.maxX());
  ASSERT_EQ(layout.buttons.size(), 1u);
  EXPECT_EQ(layout.buttons[0].label.text, "确定");
  // Half of the 400 wide screen.
  EXPECT_DOUBLE_EQ(layout.buttons[0].box.center().x, 200);
}

TEST_F(AlertPanelTest, LongTitlesAndButtonTextsAreCutToTheirRoom) {
  // Both texts are far wider than their room; each must be shortened, not run over the edge of its
  // panel or button.
  panel.Open({.title = std::string(100, 'x') + "\nmore", .positive = std::string(40, 'x')}, nullptr);
  const AlertPanel::Layout layout = panel.Lay(SCREEN);
  EXPECT_TRUE(layout.title.text.ends_with("…"));
  EXPECT_GE(layout.title.box.x, layout.panel.x);
  EXPECT_LE(layout.title.box.maxX(), layout.panel.maxX());
  const AlertPanel::Button& button = layout.buttons.at(0);
  EXPECT_TRUE(button.label.text.ends_with("…"));
  EXPECT_GE(button.label.box.x, button.box.x);
  EXPECT_LE(button.label.box.maxX(), button.box.maxX());
}

}  // namespace
}  // namespace ostrel
