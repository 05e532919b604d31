/*
 * Drives the number keypad through taps and the simulated keyboard and reads the result from its
 * display label or from the callback. The fixture owns the keypad through a pointer, so that a
 * test can swap it for one with other limits or destroy it in the middle of an action. Nodes are
 * found by name on the screen, which is why the keypad is opened and loaded before a key is
 * tapped.
 */
#include "client/gameui/popups/NumKeypad.h"

#include <gmock/gmock.h>

#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NumKeypadTest : public testing::Test {
 protected:
  void Open() {
    keypad->Open();
    ui.FinishLoading(*keypad);
  }

  // Taps digit keys and answers what the display then reads.
  std::string Type(std::string_view digits) {
    // An empty string taps nothing, so Type("") just runs one frame and reads the display.
    for (const char digit : digits) Tap(FindByName(fmt::format("layout_num_{}", digit)));
    ui.Step();
    return keypad->ui.Text("lbl_pop_num").getString();
  }

  TestUi ui;
  Notices notices;
  std::unique_ptr<NumKeypad> keypad = NewView<NumKeypad>();
};

TEST_F(NumKeypadTest, StopsAtTheLimitWithANoticeAndDeletesFromTheRight) {
  Open();
  EXPECT_EQ(Type("123"), "123");
  EXPECT_THAT(notices.Shown(), IsEmpty());
  // Appending 4 to 123 would give 1234, above the default limit of 999, so the number becomes the
  // limit itself.
  EXPECT_EQ(Type("4"), "999");
  ui.RunFor(0.5);
  EXPECT_THAT(notices.Shown(), ElementsAre("不可再增加"));
  Tap(FindByName("btn_num_del"));
  EXPECT_EQ(Type(""), "99");
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(NumKeypadTest, OnlyOkHandsTheNumberOverAndOpeningStartsFromZero) {
  std::vector<int64_t> entered;
  keypad->SetOkCallBack([&](int64_t number) { entered.push_back(number); });
  // A null callback is logged and ignored. The one set before stays in force, as the 50 that
  // arrives below shows.
  keypad->SetOkCallBack(nullptr);
  EXPECT_TRUE(ui.log.Contains("[NumKeypad] set ok callback is not func"));

  Open();
  Type("7");
  // A tap outside closes the keypad without calling back, so the 7 never reaches the list.
  Tap(Vec2{5, 5});
  EXPECT_FALSE(keypad->IsOpen());

  Open();
  EXPECT_EQ(Type("50"), "50");
  Tap(FindByName("btn_num_ok"));
  EXPECT_FALSE(keypad->IsOpen());
  EXPECT_THAT(entered, ElementsAre(50));
}

TEST_F(NumKeypadTest, TheCallbackMayDestroyTheKeypad) {
  // The keypad is destroyed inside its own OK tap, so its handler must not touch any member once
  // the callback has returned.
  keypad->SetOkCallBack([this](int64_t) { keypad.reset(); });
  Open();
  Tap(FindByName("btn_num_ok"));
  EXPECT_EQ(keypad, nullptr);
}

TEST_F(NumKeypadTest, TakesItsLimitFromDigitsAndValue) {
  struct Case {
    std::optional<int> max_digits;
    std::optional<int64_t> max_value;
    std::string limit;
  };
  // The lower of the two limits wins. Two digits allow up to 100, not 99, so a value of 400 gives
  // 100 while 40 gives 40. A negative value falls back to 999, and nothing goes beyond eleven
  // nines.
  for (const Case& each :
       {Case{2, {}, "100"}, Case{2, 40, "40"}, Case{2, 400, "100"}, Case{{}, 5000, "5000"},
        Case{{}, -1, "999"}, Case{40, {}, "99999999999"}, Case{{}, INT64_MAX, "99999999999"}}) {
    keypad = NewView<NumKeypad>(each.max_digits, each.max_value);
    Open();
    // SetNum is held to the limit as well, and the 9 typed afterwards must not push the number
    // past it.
    keypad->SetNum(INT64_MAX);
    EXPECT_EQ(Type("9"), each.limit);
  }
}

TEST_F(NumKeypadTest, ATextThatIsNoCountSetsZero) {
  // Negative numbers, words and values too large for a count all read as 0 instead of being cut to
  // some nearby number.
  for (const auto& [text, number] : {std::pair{"42", 42}, {"-3", 0}, {"many", 0}, {"1e300", 0}}) {
    keypad->SetText(text);
    EXPECT_EQ(keypad->GetNum(), number) << text;
  }
}

TEST_F(NumKeypadTest, TheKeyboardTypesDeletesAndConfirmsWhileItShowsAndNotOnceGone) {
  std::vector<int64_t> entered;
  keypad->SetOkCallBack([&](int64_t number) { entered.push_back(number); });
  InputDispatcher& keyboard = Director::Instance->getInput();
  Open();
  ui.Step();
  keyboard.Text("4a2");  // Only the digits count.
  EXPECT_EQ(Type(""), "42");
  keyboard.KeyPressed(KeyCode::BACKSPACE);
  EXPECT_EQ(Type(""), "4");
  Type("3");  // A key tapped leaves the keyboard with the keypad.
  keyboard.Text("1");
  EXPECT_EQ(Type(""), "431");
  keyboard.KeyPressed(KeyCode::ENTER);
  EXPECT_FALSE(keypad->IsOpen());
  EXPECT_THAT(entered, ElementsAre(431));

  Open();
  ui.Step();
  keypad.reset();  // A keypad destroyed while it holds the keyboard leaves nothing for a key to reach.
  keyboard.Text("5");
  keyboard.KeyPressed(KeyCode::ENTER);
  // Still the one entry from before, so neither the 5 nor ENTER had any effect.
  EXPECT_THAT(entered, ElementsAre(431));
}

}  // namespace
}  // namespace ostrel::test
