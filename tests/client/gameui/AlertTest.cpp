/*
 * Opens dialogs on a test stage, taps them like a player and checks which texts show, which
 * callbacks run and whether the dialog stays open. The callbacks append to one string, so a single
 * comparison covers their order and number. The dialog object outlives its widgets: closing hides
 * it, a delay releases the widgets, and the next opening builds them again from the settings kept
 * in the object.
 */
#include "client/gameui/Alert.h"

#include <gmock/gmock.h>

#include "client/gameui/AlertRecharge.h"
#include "support/Stage.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Near the corner of the stage, clear of the dialog.
constexpr Vec2 OUTSIDE{5, 5};

class AlertTest : public testing::Test {
 protected:
  ~AlertTest() override { EXPECT_THAT(ui_.log.Errors(), IsEmpty()); }

  void Tap(std::string_view name) { test::Tap(alert_.ui.Get(name)); }
  // Runs half a second past the delay, so that the widgets of a closed dialog are certainly gone.
  void WaitForRelease() { ui_.RunFor(XuiBaseView::RELEASE_DELAY + 0.5); }
  // Empties the record as it returns it, so each check sees the calls since the last one.
  std::string TakeCalls() { return std::exchange(calls_, {}); }

  // The UI and the record come before the dialog, which needs the one to be built and writes to
  // the other from its callbacks.
  test::TestUi ui_;
  std::string calls_;
  OwnedView<Alert> alert_{Alert::Options{
      .text = "Pay {wordcolor;ff0000;5}?",
      .ok_func = [this](bool ticked, const AnyValue&) { calls_ += ticked ? "ok ticked;" : "ok;"; },
      .cancel_func = [this] { calls_ += "cancel;"; },
      .close_func = [this] { calls_ += "close;"; }}};
};

TEST_F(AlertTest, ShowsItsTextsAndKeepsThemWhenGivenEmptyOnes) {
  alert_.Open();
  EXPECT_THAT(test::VisibleTexts(), UnorderedElementsAre("Pay 5?", "确定", "取消"));
  // The first pass gives "x", "xx" and "xxx", which tells the labels apart by length; the second
  // passes empty texts, which must leave them as they are.
  for (const std::string text : {"x", ""}) {
    alert_.SetLableString(text);
    alert_.SetOkString(text + text);
    alert_.SetCancelString(text + text + text);
    alert_.SetCheckBoxText(text);
  }
  alert_.SetShowCheckBox(true);
  EXPECT_THAT(test::VisibleTexts(), UnorderedElementsAre("x", "xx", "xxx", "x"));
}

TEST_F(AlertTest, EachWayOfClosingCallsItsOwnCallbackOnce) {
  for (const char* button : {"btn_OK", "btn_cancel", "btn_close_window"}) {
    alert_.Open();
    Tap(button);
    EXPECT_FALSE(alert_.IsOpen()) << button;
  }
  alert_.Open();
  test::Tap(OUTSIDE);
  // The tap outside has already closed the dialog, so this call adds no second "close;" for that
  // opening.
  alert_.Close();
  EXPECT_EQ(TakeCalls(), "ok;cancel;close;close;");
}

TEST_F(AlertTest, ARefusedAnswerKeepsItOpenAndStillCountsAsTheAnswer) {
  alert_.SetData(7);
  // Returning false from the OK callback refuses the answer: the data is 7, so 7 != 7 keeps the
  // dialog open.
  alert_.SetOkFunc([](bool, const AnyValue& data) { return *data.As<int>() != 7; });
  alert_.Open();
  Tap("btn_OK");
  EXPECT_TRUE(alert_.IsOpen());
  test::Tap(OUTSIDE);
  EXPECT_FALSE(alert_.IsOpen());
  // The refused OK counted as the answer, so closing afterwards calls neither the cancel nor the
  // close callback.
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(AlertTest, AHookOrASettingStopsATapOutsideFromClosing) {
  alert_.SetCloseBeforeFunc([this] { calls_ += "hook;"; });
  alert_.Open();
  test::Tap(OUTSIDE);
  OwnedView<Alert> firm(Alert::Options{.is_any_click_close = false});
  firm.Open();
  test::Tap(OUTSIDE);
  EXPECT_TRUE(alert_.IsOpen() && firm.IsOpen());
  // The hook ran once, so the second tap was taken by the dialog on top and did not reach the one
  // below.
  EXPECT_EQ(TakeCalls(), "hook;");
}

TEST_F(AlertTest, ATickedOkIsRememberedWhileTheBoxIsOffered) {
  alert_.SetShowCheckBox(true);
  alert_.Open();
  Tap("btn_nohint_checkbox");
  Tap("btn_OK");
  // The remembered tick answers this opening by itself, which gives the second "ok ticked;".
  alert_.Open();
  alert_.SetAutoDoFunc(false);
  // With the automatic answer switched off, the dialog neither shows nor calls the callback.
  alert_.Open();
  EXPECT_FALSE(alert_.IsOpen());
  EXPECT_EQ(TakeCalls(), "ok ticked;ok ticked;");

  alert_.SetShowCheckBox(false);
  // Without the box the remembered tick is ignored, so the player is asked again.
  alert_.Open();
  EXPECT_TRUE(alert_.IsOpen());
  alert_.Close();
  alert_.SetShowCheckBox(true);
  alert_.ClearCheckHook();
  alert_.Open();
  EXPECT_TRUE(alert_.IsOpen());
}

TEST_F(AlertTest, ARebuiltDialogLooksAsItDid) {
  alert_.SetShowCheckBox(true);
  alert_.UseOne();
  alert_.NoCloseButton();
  alert_.Open();
  Tap("btn_nohint_checkbox");
  alert_.Close();
  WaitForRelease();
  // No OK button means that the widgets are released, so the next opening really builds new ones.
  ASSERT_EQ(alert_.GetOkBtn(), nullptr);

  alert_.Open();
  EXPECT_EQ(alert_.GetOkBtn()->getPosition(), Vec2(174, 41));
  EXPECT_FALSE(alert_.ui.Get("btn_cancel").isVisible() || alert_.ui.Get("btn_close_window").isVisible());
  // A tick that OK would remember is never hidden from the player.
  EXPECT_TRUE(alert_.GetIsNolongerTips() && alert_.ui.Get("img_nohint_hook").isVisible());
}

TEST_F(AlertTest, TheAutomaticOkCountsFromEachOpening) {
  alert_.SetAutoClickSure(3);
  alert_.Open();
  ui_.RunFor(2);
  Tap("btn_cancel");
  ui_.RunFor(2);
  alert_.Open();
  // The first opening's 2 s do not count here, or the 3 s would be up by now.
  ui_.RunFor(2);
  // Opening a dialog that is already open does not restart the count: 2 s and the 1.1 s below pass
  // the limit of 3 s.
  alert_.Open();
  EXPECT_EQ(TakeCalls(), "cancel;");
  ui_.RunFor(1.1);
  EXPECT_EQ(TakeCalls(), "ok;");
  EXPECT_FALSE(alert_.IsOpen());
}

TEST_F(AlertTest, ACallbackMayDestroyTheDialog) {
  std::unique_ptr<Alert> owned;
  // The dialog is destroyed while its own button handler is still running, so nothing after the
  // callback may touch its members.
  const auto destroy = [&owned] { owned.reset(); };
  for (const char* button : {"btn_OK", "btn_cancel", "btn_close_window"}) {
    owned = NewView<Alert>(Alert::Options{.ok_func = destroy, .cancel_func = destroy, .close_func = destroy});
    owned->Open();
    test::Tap(owned->ui.Get(button));
    EXPECT_EQ(owned, nullptr) << button;
  }
}

TEST_F(AlertTest, TheRechargeVariantShowsThreeFontTaggedTexts) {
  OwnedView<AlertRecharge> dialog(
      AlertRecharge::Options{.text = "<font color='#ff0000'>a</font>",
                             .ok_func = [this](const AnyValue& data) { calls_ += *data.As<std::string>(); },
                             .text2 = "b",
                             .text3 = "c"});
  dialog.SetData("paid");
  dialog.Open();
  ui_.FinishLoading(dialog);
  EXPECT_THAT(test::VisibleTexts(), UnorderedElementsAre("a", "b", "c", "确定", "取消"));
  // An empty second text leaves "b" in place, while an empty third text takes "c" off the screen.
  dialog.SetLableString2("");
  dialog.SetLableString3("");
  dialog.UseOne();
  EXPECT_THAT(test::VisibleTexts(), UnorderedElementsAre("a", "b", "确定"));
  test::Tap(*dialog.GetOkBtn());
  EXPECT_EQ(TakeCalls(), "paid");
  EXPECT_FALSE(dialog.IsOpen());
}

}  // namespace
}  // namespace ostrel
