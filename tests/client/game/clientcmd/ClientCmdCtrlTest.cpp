/*
 * Feeds lines to the command console and checks what they reach: fake features that record their
 * calls, the log, the server or the host. The same controller answers the back key, so many tests
 * release that key over stacks of windows and check which one closes and when the exit prompt
 * appears. The fixture advances the UI after a command, so that work spread over frames is done
 * before the checks. Tests of a phone, of faults and of the end of the process build their own
 * surroundings instead.
 */
#include "client/game/clientcmd/ClientCmdCtrl.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <set>

#include "client/config/BuildFlags.h"
#include "client/config/Language.h"
#include "client/events/SceneEventType.h"
#include "client/game/clientcmd/GmView.h"
#include "client/game/common/GlobalData.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/ChatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ScenePort.h"
#include "client/sdk/SdkManager.h"
#include "engine/GameScene.h"
#include "engine/base/MessageSocket.h"
#include "engine/input/InputDispatcher.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Stage.h"
#include "support/TestClient.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Calls = std::vector<std::string>;

// The features above the console, as a record of what they were asked. The map is 5 x 11 tiles.
struct Features : ChatPort, ScenePort, GuidePort {
  void SendChannelChat(int channel, const std::string& text) override { Note("say", channel, text); }
  void AddSystemMsg(const std::string& text) override { Note("system", text); }
  void SetSceneCameraScaleTo(double scale, double seconds) override { Note("zoom", scale, seconds); }
  void UpdateRoleNameBoards() override { Note("boards", GlobalData.is_show_role_pos); }
  void StartGuide(int guide_id) override { Note("guide", guide_id); }
  void SetGuideOpen(bool is_open) override { Note("tutorial", is_open); }
  void SetGmAuto() override { Note("auto"); }
  int GetLogicWidth() const override { return 5; }
  int GetLogicHeight() const override { return 11; }
  // Row 0 is blocked except at x = 2, which gives two runs, and row 10 only at x = 3, which gives
  // a third. The overlay test counts on exactly these three.
  bool IsBlock(int x, int y) const override { return (y == 0 && x != 2) || (y == 10 && x == 3); }

  template <class... Args>
  void Note(const Args&... args) {
    // Arguments are joined by tabs, so an expected call such as "say\t10\t@level 80" keeps the
    // spaces inside its text apart from the separators.
    calls.push_back(JoinWithTabs(args...));
  }
  // Empties the record as it returns it, so each check sees only the calls made since the one
  // before.
  Calls Take() { return std::exchange(calls, {}); }

  Calls calls;
  ChatPort::Binding chat{*this};
  ScenePort::Binding scene{*this};
  GuidePort::Binding guide{*this};
};

void ReleaseKey(int key_code) {
  Director::Instance->getInput().KeyReleased(key_code);
}

class ClientCmdCtrlTest : public testing::Test {
 protected:
  // Runs a quarter of a second of frames after the line. Tests that count timer ticks call
  // console_->Cmd directly, since this wait would add ticks of its own.
  void Cmd(std::string_view line) {
    console_->Cmd(line);
    ui_.RunFor(0.25);
  }

  TestUi ui_;
  Features features_;
  // Optional so that a test can put a console reading another input in its place. As the last
  // member it is destroyed first, while the features and the UI still exist.
  std::optional<ClientCmdCtrl> console_{std::in_place};
};

TEST_F(ClientCmdCtrlTest, CommandsReachTheirFeatures) {
  // Besides the plain cases, these fix the fallbacks: a camera argument that is no number zooms to
  // 1, runs of spaces shrink to one, "pos" without "on" switches off, and 1e99, far beyond an int,
  // starts no guide at all.
  const std::pair<const char*, Calls> cases[] = {{"camera 1.5", {"zoom\t1.5\t1"}},
                                                 {"camera near", {"zoom\t1\t1"}},
                                                 {"/gm  @level   80", {"say\t10\t@level 80"}},
                                                 {"pos on", {"boards\ttrue"}},
                                                 {"pos", {"boards\tfalse"}},
                                                 {"guide 7", {"guide\t7"}},
                                                 {"guide 1e99", {}},
                                                 {"gmauto", {"auto"}}};
  for (const auto& [line, calls] : cases) {
    Cmd(line);
    EXPECT_EQ(features_.Take(), calls) << line;
  }

  // Created only now, as the commands above need no connection while the two below act on it.
  ConnectedGameServer server;
  Cmd("effect");
  EXPECT_THAT(server.Take<CSCompPackGetAward>(), SizeIs(1));
  Cmd("disconnect");
  EXPECT_FALSE(server.IsOpen());
}

TEST_F(ClientCmdCtrlTest, ReportsGoToTheLogAndUnknownLinesSayNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"texture", "textures"},      {"nodecount", "all_node_count:"}, {"refcount", "all_ref_count:"},
      {"wifi", "wifi is open"},     {"mem log", "texture mem:"},      {"gc count", "KB"},
      {"rolecount", "show_count:"}, {"exec", "not available"},        {"rs", "not available"}};
  for (const auto& [line, report] : cases) {
    // Cleared for each line, so a report left by an earlier command cannot satisfy the check.
    ui_.log.Clear();
    Cmd(line);
    EXPECT_TRUE(ui_.log.Contains(report)) << line;
  }

  ui_.log.Clear();
  // Empty, blank and unknown lines leave no trace, and neither do "mem" and "gc" with an argument
  // other than those that report, such as "mem log" and "gc count" above.
  for (const char* line : {"", "  ", "nonsense 1", "mem clsf", "gc collect", "fly"}) Cmd(line);
  EXPECT_THAT(ui_.log.Lines(), IsEmpty());
}

TEST_F(ClientCmdCtrlTest, WhatIsSwitchedOnRunsOnceUntilSwitchedOff) {
  // Several switches are turned on twice to show that the second "on" adds nothing. No time passes
  // between the lines, so all of them start together.
  for (const char* line : {"addchat on", "addchat on", "gc on", "mem on", "mem on", "fps on"})
    console_->Cmd(line);
  // Three ticks fit into 0.35 seconds, as with a period of 0.1. Had the repeated "addchat on"
  // started a second timer, there would be six calls instead of three.
  ui_.RunFor(0.35);
  EXPECT_THAT(features_.Take(), SizeIs(3));
  EXPECT_EQ(ui_.log.Count("KB"), 3);
  EXPECT_THAT(VisibleTexts(), SizeIs(3));
  EXPECT_TRUE(ShowsText("RSS: "));
  EXPECT_TRUE(Director::Instance->isDisplayStats());

  for (const char* line : {"addchat off", "gc off", "mem off", "fps"}) console_->Cmd(line);
  ui_.RunFor(2);
  EXPECT_THAT(features_.Take(), IsEmpty());
  // The log was not cleared, so the count still holds the three earlier reports; a fourth would
  // mean that the timer outlived "gc off".
  EXPECT_EQ(ui_.log.Count("KB"), 3);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  EXPECT_FALSE(Director::Instance->isDisplayStats());
}

TEST_F(ClientCmdCtrlTest, TypedLinesRunOnceTheyAreWhole) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const Descriptor input(ends[0]);
  Descriptor keyboard(ends[1]);
  // ASSERT_EQ needs a function that returns void, and when it fails it leaves only this lambda,
  // not the test. The frames run afterwards give the console time to read the pipe.
  const auto type = [&](std::string_view text) {
    ASSERT_EQ(write(keyboard.Get(), text.data(), text.size()), std::ssize(text));
    ui_.RunFor(0.1);
  };
  // Replaces the fixture's console, which is destroyed first, with one that reads the pipe as its
  // keyboard.
  console_.emplace(input.Get());

  // "help" runs although its line ends in "\r\n". "camera" has no line end yet and must wait: run
  // at once, it would have left a call in the record.
  type("help\r\ncamera");
  EXPECT_TRUE(ui_.log.Contains("open\t__open cmd view"));
  EXPECT_THAT(features_.Take(), IsEmpty());
  // Completes the waiting text to "camera 2", which zooms to 2. "gmauto" comes without a line end,
  // and closing the writing end below is what completes it.
  type(" 2\ngmauto");
  keyboard = {};
  ui_.RunFor(0.1);
  EXPECT_THAT(features_.Take(), ElementsAre("zoom\t2\t1", "auto"));
}

TEST_F(ClientCmdCtrlTest, ThePanelTogglesAndAddsATestNotice) {
  Cmd("open");
  Tap(FindByText("AddChat"));
  EXPECT_THAT(features_.Take(), ElementsAre(testing::HasSubstr("26196}x1")));
  // Hides the panel, which shows that the tap on "AddChat" had left it open; otherwise this would
  // have opened it again.
  Cmd("open");
  EXPECT_FALSE(ShowsText("Block"));
  Cmd("open");
  Tap(FindByText("Close"));
  EXPECT_FALSE(ShowsText("Block"));
}

TEST_F(ClientCmdCtrlTest, TheOverlayCoversEachRunOfBlockedTilesUntilTheSceneChanges) {
  // Reads the boxes afresh from the scene's block group at each call, so it reports what is in the
  // scene at that moment.
  const auto tints = [] {
    std::vector<Rect> boxes;
    const Node& blocks = HostAdapter::GetGameScene().getRenderGroup(GRQ_BLOCK);
    for (const auto& tint : FindAll<XLayout>(&blocks)) boxes.push_back(tint->getBoundingBox());
    return boxes;
  };
  Cmd("open");
  Tap(FindByText("Block"));
  ui_.Step();
  // The overlay is built over several frames: the first step has covered the two runs of row 0 but
  // has not yet reached row 10.
  EXPECT_THAT(tints(), SizeIs(2));
  ui_.Step();
  // A tile is 64 by 32. The run at x = 3 and 4 thus starts at 3 * 64 = 192 and is 128 wide, and
  // the single tile of row 10 lies at 10 * 32 = 320.
  EXPECT_THAT(tints(), ElementsAre(Rect{0, 0, 128, 32}, Rect{192, 0, 128, 32}, Rect{192, 320, 64, 32}));

  Tap(FindByText("Block"));
  EXPECT_THAT(tints(), IsEmpty());
  Tap(FindByText("Block"));
  // Shown a second time, all three are there without another ui_.Step(), unlike the first time.
  EXPECT_THAT(tints(), SizeIs(3));

  GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, 2, 0, 0);
  EXPECT_THAT(tints(), IsEmpty());
}

TEST_F(ClientCmdCtrlTest, EscapeTogglesTheExitPromptWhoseOkEndsTheGame) {
  // The odd number of presses leaves the prompt open for the tap on its confirm button below.
  for (const bool is_shown : {true, false, true}) {
    ReleaseKey(KeyCode::BACK);
    EXPECT_EQ(ShowsText("是否退出游戏"), is_shown);
  }
  EXPECT_EQ(HostAdapter::Instance->getRequest(), HostAdapter::Request::NONE);
  Tap(FindByText(Language::Text("Common", "Confirm")));
  EXPECT_EQ(HostAdapter::Instance->getRequest(), HostAdapter::Request::END_GAME);
}

// A window of the game's kind, with a close button or without one.
class KeyWindow : public XuiBaseView {
 public:
  // Only the layout differs between the two kinds. A test must write the layout of that name
  // before it opens the window.
  KeyWindow(std::string_view name, bool has_close) : XuiBaseView(name) {
    config_tab = {{has_close ? "closable" : "unclosable", "layout_window", {0}}};
  }
};

// The back key leaves the window on top, as its close button would; a window without one stays. Only with
// none left that the player could close does it ask whether to end the game.
TEST_F(ClientCmdCtrlTest, EscapeClosesTheTopWindowAndAsksOnlyWithNoneOpen) {
  ui_.WriteLayout("closable",
                  R"([{"t": "layout", "n": "layout_window", "x": 0, "y": 0, "w": 200, "h": 100, "c": [
      {"t": "btn", "n": "btn_close_window", "x": 180, "y": 80, "pn": "res/xui/common/btn_dialog_close.png"}]}])");
  ui_.WriteLayout("unclosable",
                  R"([{"t": "layout", "n": "layout_window", "x": 0, "y": 0, "w": 200, "h": 100}])");
  OwnedView<KeyWindow> first(ViewName::Bag, true);
  OwnedView<KeyWindow> second(ViewName::Map, true);
  OwnedView<KeyWindow> held(ViewName::Boss, false);
  for (XuiBaseView* window : std::initializer_list<XuiBaseView*>{&first, &second, &held}) {
    window->Open();
    ui_.FinishLoading(*window);
  }
  // The window without a close button was opened last and lies on top, yet the key passes over it
  // and closes the second one beneath.
  ReleaseKey(KeyCode::BACK);
  EXPECT_TRUE(first.IsOpen());
  EXPECT_FALSE(second.IsOpen());
  EXPECT_FALSE(ShowsText("是否退出游戏"));
  second.Open();  // Again on top.
  ui_.FinishLoading(second);
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(second.IsOpen());
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(first.IsOpen());
  EXPECT_TRUE(held.IsOpen());
  // Only the window that cannot be closed is left, and it does not keep the prompt from appearing.
  // The next press takes the prompt away and leaves the window as it was.
  ReleaseKey(KeyCode::BACK);
  EXPECT_TRUE(ShowsText("是否退出游戏"));
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(ShowsText("是否退出游戏"));
  EXPECT_TRUE(held.IsOpen());
}

// A window left by a button of its own: a cancel that the back key presses, or an exit (a revive) that the
// back key leaves to the player.
class ButtonWindow : public XuiBaseView {
 public:
  // The name is copied into button_ first, because the body then moves the parameter into one of
  // the two lists and LoadCallBack still needs it.
  ButtonWindow(std::string_view name, std::string button, bool is_exit) : XuiBaseView(name), button_(button) {
    config_tab = {{"buttons", "layout_window", {0}}};
    (is_exit ? exit_buttons : way_out_buttons) = {std::move(button)};
  }

 protected:
  // The button exists only once the layout is loaded, so its click is bound here and not in the
  // constructor.
  void LoadCallBack(int, int) override {
    ui.OnClick(button_, [this] { Close(); });
  }

 private:
  std::string button_;
};

// The back key presses a window's own way out as its close, and does nothing over a window whose exit the
// player chooses, for as long as that exit shows: it neither closes it nor asks whether to end the game.
TEST_F(ClientCmdCtrlTest, EscapeTakesAWindowsOwnWayOutAndLeavesItsExitToThePlayer) {
  ui_.WriteLayout("buttons",
                  R"([{"t": "layout", "n": "layout_window", "x": 0, "y": 0, "w": 200, "h": 100, "c": [
      {"t": "btn", "n": "btn_cancel", "x": 60, "y": 30, "pn": "res/xui/common/btn_dialog_close.png"},
      {"t": "btn", "n": "btn_revive", "x": 140, "y": 30, "pn": "res/xui/common/btn_dialog_close.png"}]}])");
  OwnedView<ButtonWindow> revive(ViewName::Fuhuo, "btn_revive", true);
  OwnedView<ButtonWindow> answer(ViewName::RenameView, "btn_cancel", false);
  // The order matters: the window with the cancel is opened last, so the first press meets it and
  // the later ones meet the revive window.
  for (XuiBaseView* window : std::initializer_list<XuiBaseView*>{&revive, &answer}) {
    window->Open();
    ui_.FinishLoading(*window);
  }
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(answer.IsOpen());
  EXPECT_TRUE(revive.IsOpen());
  for (int presses = 0; presses < 2; ++presses) {
    ReleaseKey(KeyCode::BACK);
    EXPECT_TRUE(revive.IsOpen());
    EXPECT_FALSE(ShowsText("是否退出游戏"));
  }
  // Its exit takes a tap and closes it.
  Tap(revive.ui.Get("btn_revive"));
  EXPECT_FALSE(revive.IsOpen());
  // With its exit hidden, the window holds the back key no more.
  revive.Open();
  ui_.FinishLoading(revive);
  revive.ui.Get("btn_revive").setVisible(false);
  ReleaseKey(KeyCode::BACK);
  EXPECT_TRUE(ShowsText("是否退出游戏"));
}

// A prompt or a tip, windows without a name, lies on top of the window that opened it: the back key closes it
// first, and the window beneath next.
TEST_F(ClientCmdCtrlTest, EscapeClosesAPromptOrATipOnTopBeforeTheWindowBeneath) {
  ui_.WriteLayout("closable",
                  R"([{"t": "layout", "n": "layout_window", "x": 0, "y": 0, "w": 200, "h": 100, "c": [
      {"t": "btn", "n": "btn_close_window", "x": 180, "y": 80, "pn": "res/xui/common/btn_dialog_close.png"}]}])");
  OwnedView<KeyWindow> window(ViewName::Bag, true);
  OwnedView<KeyWindow> tip("", true);
  OwnedView<Alert> prompt(Alert::Options{.text = "确定出售吗"});
  window.Open();
  ui_.FinishLoading(window);
  tip.Open();
  ui_.FinishLoading(tip);
  // Opened last, so it must be the first to go; the presses below then undo the openings in
  // reverse order, one window each.
  prompt.Open();
  ui_.FinishLoading(prompt);
  ASSERT_TRUE(ShowsText("确定出售吗"));
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(ShowsText("确定出售吗"));
  EXPECT_TRUE(tip.IsOpen());
  EXPECT_TRUE(window.IsOpen());
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(tip.IsOpen());
  EXPECT_TRUE(window.IsOpen());
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(ShowsText("是否退出游戏"));
  ReleaseKey(KeyCode::BACK);
  EXPECT_TRUE(ShowsText("是否退出游戏"));
}

TEST(BackKeyTest, APhoneAsksThroughTheDeviceUnlessItsChannelServiceAsks) {
  std::set<int> dialog_counts;
  for (const int channel : {0, 1}) {
    TestUi ui({.platform = Platform::ANDROID});
    // Set before the SdkManager and the console are built, so that both start under the channel
    // being tested.
    SDK_CHANNEL = channel;
    SdkManager sdk;
    ClientCmdCtrl console;
    ReleaseKey(KeyCode::BACK);
    const int dialogs = static_cast<HeadlessPlatform*>(PlatformAdapter::Instance)->exit_dialogs;
    EXPECT_EQ(dialogs, sdk.UseSdkExit() ? 0 : 1);
    dialog_counts.insert(dialogs);
  }
  // The channel is a global flag, and without the reset the tests that follow in this process
  // would run under channel 1.
  ResetBuildFlags();
  // Both counts must occur. If the two channels behaved alike, the comparison in the loop could
  // pass with one of its branches never tried.
  EXPECT_THAT(dialog_counts, ElementsAre(0, 1));
}

// On a phone too the back key first leaves the window on top; the device asks only with none left.
TEST(BackKeyTest, APhoneClosesTheTopWindowBeforeTheDeviceAsks) {
  TestUi ui({.platform = Platform::ANDROID});
  ui.WriteLayout("closable",
                 R"([{"t": "layout", "n": "layout_window", "x": 0, "y": 0, "w": 200, "h": 100, "c": [
      {"t": "btn", "n": "btn_close_window", "x": 180, "y": 80, "pn": "res/xui/common/btn_dialog_close.png"}]}])");
  ClientCmdCtrl console;
  OwnedView<KeyWindow> window(ViewName::Bag, true);
  window.Open();
  ui.FinishLoading(window);
  const auto& platform = *static_cast<HeadlessPlatform*>(PlatformAdapter::Instance);
  ReleaseKey(KeyCode::BACK);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(platform.exit_dialogs, 0);
  ReleaseKey(KeyCode::BACK);
  EXPECT_EQ(platform.exit_dialogs, 1);
}

TEST(ConsoleInGameTest, TheTestFaultReachesTheHostAndStopEndsTheRun) {
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  // Runs the command from a timer inside a frame of the client, so that the fault it raises passes
  // through the host's own handling and not straight into the test. The subscription is held until
  // the step is over.
  const auto run_in_a_frame = [&](const char* line) {
    const Subscription timer =
        GlobalTimerQuest->AddDelayTimer([line] { ClientCmdCtrl::Instance->Cmd(line); }, 0);
    client.Step();
  };
  run_in_a_frame("error");
  EXPECT_THAT(client.TakeErrors(), ElementsAre("error test"));
  run_in_a_frame("stop");
  EXPECT_FALSE(client.IsRunning());
}

// "error c" is the host's crash dump alone: it ends the process there and raises no fault of its own.
TEST(ConsoleDeathTest, TheTestFaultOfCIsTheHostsDump) {
  // In this style GoogleTest starts the test program afresh for the child process instead of going
  // on from a fork, which matters when threads are running. The console is built inside the
  // statement, so it exists only in that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ClientCmdCtrl console;
        console.Cmd("error c");
      },
      "");
}

TEST_F(ClientCmdCtrlTest, TheGmPanelSaysItsCommandsOnTheNearChannel) {
  FakeRole role;
  // Set before the window opens, as the window shows this level; the "10" looked for below is this
  // value.
  role.attrs[OBJ_ATTR::ACTOR_GM_LEVEL] = 10;
  OwnedView<GmView> view;
  ViewManager::Instance->Open(ViewName::GmView);
  ui_.FinishLoading(view);
  EXPECT_TRUE(FindByText("10"));

  const auto captions = Language::List("Mainui", "GmBtnName");
  for (const std::string& caption : captions) Tap(FindByText(caption));
  // The last button depends on this attribute: the same caption gives "@make 363" before the
  // change and "@make 1072" after it.
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  Tap(FindByText(captions.back()));
  EXPECT_THAT(features_.Take(),
              ElementsAre("say\t1\t@rsf", "say\t1\t@rs", "say\t1\t@reloadnpc sys monster",
                          "say\t1\t@level 80", "tutorial\tfalse", "say\t1\t@addmoney 3 9999999",
                          "say\t1\t@move 2", "say\t1\t@make 363", "say\t1\t@make 1072"));
}

}  // namespace
}  // namespace ostrel::test
