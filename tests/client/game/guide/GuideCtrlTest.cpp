#include "client/game/guide/GuideCtrl.h"

#include <gmock/gmock.h>

#include "client/audio/AudioManager.h"
#include "client/config/Config.h"
#include "client/events/LoginEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/GuideView.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/story/Story.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/CombatPort.h"
#include "client/ports/TaskPort.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "engine/widgets/Widget.h"
#include "native/headless/HeadlessAudio.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Guide 1 walks two buttons of the bag window; 2 chains into 1; 3 runs its steps together; 4 and 9 start at
// levels 5 and 10; 20 and 21 start with quest 100; 30 taps itself; 31 saves 40 when tapped.
constexpr std::string_view GUIDES = R"({
  "1": {"id": 1, "trigger_type": 6, "step_list": [
         {"view_name": "Bag", "node_name": "btn_a", "arrow": 1}, {"view_name": "Bag", "node_name": "btn_b", "arrow": 2}]},
  "2": {"id": 2, "trigger_type": 6, "NextGuide": 1, "step_list": [{"view_name": "Bag", "node_name": "btn_b"}]},
  "3": {"id": 3, "trigger_type": 6, "guideModel": 2, "step_list": [
         {"view_name": "Bag", "node_name": "btn_a"}, {"view_name": "Bag", "node_name": "btn_b"}]},
  "4": {"id": 4, "trigger_type": 4, "trigger_param": 5, "step_list": [{"view_name": "Bag", "node_name": "btn_a"}]},
  "9": {"id": 9, "trigger_type": 4, "trigger_param": 10, "step_list": [{"view_name": "Bag", "node_name": "btn_a"}]},
  "20": {"id": 20, "trigger_type": 1, "trigger_param": 100, "step_list": [{"view_name": "Bag", "node_name": "btn_a"}]},
  "21": {"id": 21, "trigger_type": 5, "trigger_param": 100, "step_list": [{"view_name": "Bag", "node_name": "btn_a"}]},
  "30": {"id": 30, "trigger_type": 6, "step_list": [{"view_name": "Bag", "node_name": "btn_a", "isAuto": 3}]},
  "31": {"id": 31, "trigger_type": 6, "step_list": [{"view_name": "Bag", "node_name": "btn_a", "saveGuideId": 40}]},
  "50": {"id": 50, "trigger_type": 6, "step_list": [{"view_name": "Bag", "node_name": "Compose", "isAuto": 3}]},
  "70000": {"id": 70000, "trigger_type": 6, "step_list": [{"view_name": "Bag", "node_name": "btn_a"}]}})";

// A window whose two buttons the guides point at; `ready` false answers as a window that is still busy.
class FakeWindow : public XuiBaseView {
 public:
  // The scale of -2 mirrors each button and doubles its width, so 40 by 20 shows as 80 by 20. A
  // highlight that kept the sign would come out with a negative width.
  FakeWindow() : XuiBaseView(ViewName::Bag) {
    for (auto* button : {&a, &b}) {
      *button = Widget::create();
      (*button)->setContentWH(40, 20);
      (*button)->setPosition(100, 50);
      (*button)->setScale(-2, 1);
    }
    a->addClickEventListener([this] { clicks.push_back("a"); });
    b->addClickEventListener([this] { clicks.push_back("b"); });
  }
  // `shown` false returns no node at all, while `ready` false returns the node but forbids the
  // highlight; the guide has to treat the two differently. "Compose" answers with button a, so a
  // tap for guide 50 is recorded as "a".
  GuideTarget OnGetUiNode(std::string_view node_name) override {
    Node* node = node_name == "btn_a" || node_name == "Compose" ? a.get() : node_name == "btn_b" ? b.get() : nullptr;
    return {.node = shown ? node : nullptr, .can_highlight = ready};
  }

  std::shared_ptr<Widget> a, b;
  std::vector<std::string> clicks;
  bool ready = true;
  bool shown = true;
};

struct FakeCombat : CombatPort {
  int GetGuajiType() const override { return static_cast<int>(type); }
  void SetGuajiType(GuajiType mode) override { type = mode; }
  // Starts in auto battle, so tests can see a guide stop it and restore it afterwards.
  GuajiType type = GuajiType::Auto;
  Binding binding{*this};
};

struct FakeTasks : TaskPort {
  TaskRecordPtr GetTaskInfo(int task_id) const override {
    for (const TaskRecordPtr& task : tasks)
      if (task->task_id == task_id) return task;
    return nullptr;
  }
  std::vector<TaskRecordPtr> GetTaskList() const override { return tasks; }
  // Connects the controller to `changes`, so a test's Emit arrives like a change from the real
  // task list.
  Subscription ListenerTaskChange(TaskChangeListener listener) override {
    return changes.Connect([listener](std::string_view reason, int id) { listener(reason, id); });
  }
  std::vector<TaskRecordPtr> tasks;
  Signal<std::string_view, int> changes;
  Binding binding{*this};
};

// With no task rows the loop never has a quest to do, so whatever the tests observe comes from the
// guides.
AutoTaskLoop::World QuietWorld() {
  return {.task_rows = [] { return std::nullopt; },
          .do_task = [](const TaskRecord&) {},
          .has_drop = [] { return false; },
          .is_standing = [] { return true; },
          .next_is_running = [] { return false; },
          .scene_id = [] { return 1; },
          .teleport = [](int, int) {},
          .is_npc_dialog_open = [] { return false; },
          .close_book_dialog = [] {},
          .is_story_playing = [] { return false; }};
}

class GuideCtrlTest : public testing::Test {
 protected:
  GuideCtrlTest() {
    // Level 3 is above the level 1 at which the welcome opens and below 5, where the first level
    // guide starts, so no test begins with something already running.
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 3;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    // The login event makes the controller ask for the saved progress. Taking that request here
    // leaves the queue empty, so Saved() sees only what a test causes.
    server.Take<CSGetGuideInfo>();
  }

  // A save has op_type 1, against 0 for the question asked at login. Its value is the guide's id
  // when it starts and 0 when it ends. Messages are removed as they are read, so each call returns
  // only the saves since the last.
  std::vector<int> Saved() {
    std::vector<int> values;
    for (const CSGetGuideInfo& save : server.Take<CSGetGuideInfo>()) {
      EXPECT_EQ(save.op_type, 1);
      EXPECT_EQ(save.flag, 0);
      values.push_back(save.value);
    }
    return values;
  }
  // Clicks the highlight, not the button under it, so a recorded click proves that the guide
  // passed the tap on. It hides the free function of the same name, which is why taps at a point
  // are written test::Tap.
  void Tap() { guide.View().GetCenterLayer()->performClick(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeCombat combat;
  FakeTasks tasks;
  std::unique_ptr<FakeWindow> window = NewView<FakeWindow>();
  ItemData items{ItemData::Requests{}};
  // Declared last, so the role, the ports and the window are there when the controller is built.
  // The one function row opens Compose at level 4, one above the fixture's starting level, so that
  // function begins locked.
  GuideCtrl guide{{.guides = GuideData::FromJson(*Json::Parse(GUIDES)),
                   .funopen_rows = std::vector<FunOpenRow>{{.name = "Compose",
                                                            .view_name = "Compose",
                                                            .trigger_type = 1,
                                                            .trigger_param = 1,
                                                            .trigger_click_level = 4}},
                   .world = QuietWorld()}};
};

TEST_F(GuideCtrlTest, MakesTheCutsceneEngineWithItsSwitchOff) {
  // Nothing else in the fixture makes the engine, so this shows that the controller does.
  ASSERT_NE(Story::Instance, nullptr);
  EXPECT_FALSE(Story::Instance->IsOpenStory());
  EXPECT_FALSE(StoryPort::Get().GetIsStoring());
}

TEST_F(GuideCtrlTest, AGuideHighlightsEachNodeAndTapsItThenEnds) {
  guide.StartGuide(1);
  EXPECT_THAT(Saved(), ElementsAre(1));
  EXPECT_EQ(combat.type, GuajiType::None);
  EXPECT_FALSE(guide.AutoTask().IsOn());

  // StartGuide only chooses the guide; the highlight is placed on the next frame.
  ui.Step();
  ASSERT_TRUE(guide.IsInGuideView());
  const Rect rect = guide.View().GetCenterRect();  // Lower-left corner in the world, size times |scale|.
  EXPECT_EQ(rect.x, 100);
  EXPECT_EQ(rect.y, 50);
  EXPECT_EQ(rect.width, 80);
  EXPECT_EQ(rect.height, 20);
  EXPECT_TRUE(guide.View().HasMask());

  Tap();
  EXPECT_THAT(window->clicks, ElementsAre("a"));
  // Steps count from 1, so 2 is the second and last step here.
  EXPECT_EQ(guide.GetGuideIndex(), 2);
  ui.Step();
  Tap();
  EXPECT_THAT(window->clicks, ElementsAre("a", "b"));
  EXPECT_FALSE(guide.IsGuideing());
  EXPECT_FALSE(guide.View().IsOpen());
  // The closing save of 0 clears the stored guide, so a later login has nothing to resume.
  EXPECT_THAT(Saved(), ElementsAre(0));
  EXPECT_EQ(combat.type, GuajiType::Auto);
  EXPECT_TRUE(guide.AutoTask().IsOn());
}

// While a step shows, the guide's layer takes the taps outside the highlight; once the last step is tapped
// nothing of it takes the next tap, even within the same frame: it reaches what lies under the guide.
TEST_F(GuideCtrlTest, TheTapAfterTheLastStepReachesWhatLiesUnderTheGuide) {
  int under_taps = 0;
  const auto under = Widget::create();
  // Covers the whole screen beneath the guide, so each tap that the guide lets through is counted.
  under->setContentSize(HandleRenderUnit->GetSize());
  under->setTouchEnabled(true);
  under->addClickEventListener([&] { ++under_taps; });
  HandleRenderUnit->AddUi(under, -1);
  // Well outside the highlight, which begins at x 100 and y 50.
  const Vec2 outside{5, 5};

  // Guide 4 has a single step, so one tap on the highlight ends it.
  guide.StartGuide(4);
  ui.Step();
  ASSERT_TRUE(guide.IsInGuideView());
  test::Tap(outside);
  EXPECT_EQ(under_taps, 0);
  Tap();
  ASSERT_FALSE(guide.IsGuideing());
  // No frame runs between the tap that ends the guide and this one, so the layers have to stop
  // taking touches at once and not on the next update.
  test::Tap(outside);
  EXPECT_EQ(under_taps, 1);
  under->removeFromParent();
}

TEST_F(GuideCtrlTest, NothingStartsWithoutARowOrWhileSwitchedOff) {
  // No row has this id.
  guide.StartGuide(99);
  EXPECT_FALSE(guide.IsGuideing());
  guide.SetGuideOpen(false);
  guide.StartGuide(1);
  EXPECT_FALSE(guide.IsGuideing());
  EXPECT_THAT(Saved(), ElementsAre());
  EXPECT_EQ(GuideData::FromJson(*Json::Parse(GUIDES)).count(70000), 0u);  // Beyond the 16 bits saved.
}

TEST_F(GuideCtrlTest, AFollowUpStartsFromItsFirstStepAndKeepsTheAutoBattleMode) {
  guide.StartGuide(2);
  ui.Step();
  Tap();
  EXPECT_EQ(guide.GetGuideId(), 1);
  EXPECT_EQ(guide.GetGuideIndex(), 1);
  // There is no 0 between the two ids: a guide with a follow-up hands over without saving an end.
  EXPECT_THAT(Saved(), ElementsAre(2, 1));
  ui.Step();
  Tap();
  ui.Step();
  Tap();
  EXPECT_FALSE(guide.IsGuideing());
  // Guide 2 had already stopped auto battle when guide 1 began. If the follow-up remembered the
  // mode afresh, it would store None and the battle would never resume.
  EXPECT_EQ(combat.type, GuajiType::Auto);
}

TEST_F(GuideCtrlTest, AGuideOfStepsTogetherEndsLikeASequence) {
  guide.StartGuide(3);
  ui.Step();
  Tap();
  ui.Step();
  Tap();
  EXPECT_THAT(window->clicks, ElementsAre("a", "b"));
  EXPECT_FALSE(guide.IsGuideing());
  EXPECT_THAT(Saved(), ElementsAre(3, 0));
}

TEST_F(GuideCtrlTest, AStepWaitsForItsNodeAndIsPlacedAgainOnceTheWindowIsReady) {
  struct Case {
    bool shown, ready, visible;
    bool highlighted;
  };
  // The cases run in order on the same guide, one frame each, so a row's result depends on the
  // state left by the row before it.
  const Case cases[] = {
      {false, true, true, false},  // Not found: waits.
      {true, true, false, false},  // Hidden: waits.
      {true, true, true, true},    // Found: placed.
      {true, false, true, false},  // Not ready: the overlay closes.
      {true, true, true, true},    // Ready again: placed again, the step unchanged.
  };
  guide.StartGuide(1);
  for (const Case& c : cases) {
    window->shown = c.shown;
    window->ready = c.ready;
    window->a->setVisible(c.visible);
    ui.Step();
    EXPECT_EQ(guide.IsInGuideView(), c.highlighted);
    EXPECT_EQ(guide.View().IsOpen(), c.highlighted);
    EXPECT_EQ(guide.GetGuideIndex(), 1);
  }
}

// A step whose node never shows (a locked function's icon) would hold the automation off for ever: the guide
// is given up after a while and the loop and the auto-battle mode come back; a node that shows in time is
// highlighted as usual and stays so.
TEST_F(GuideCtrlTest, AGuideWhoseStepShowsNothingForLongIsGivenUpAndTheAutomationComesBack) {
  window->shown = false;
  guide.StartGuide(1);
  EXPECT_FALSE(guide.AutoTask().IsOn());
  EXPECT_EQ(combat.type, GuajiType::None);
  // One second before the limit the guide still waits; the next 1.5 seconds carry it half a second
  // past.
  ui.RunFor(GuideCtrl::STEP_GIVE_UP_SECONDS - 1);
  EXPECT_TRUE(guide.IsGuideing());
  ui.RunFor(1.5);
  EXPECT_FALSE(guide.IsGuideing());
  EXPECT_FALSE(guide.View().IsOpen());
  EXPECT_TRUE(guide.AutoTask().IsOn());
  EXPECT_EQ(combat.type, GuajiType::Auto);

  // A new start gets its full waiting time again, even though the same guide has just been given
  // up.
  guide.StartGuide(1);
  ui.RunFor(GuideCtrl::STEP_GIVE_UP_SECONDS - 1);
  window->shown = true;  // Shown in time.
  ui.Step();
  EXPECT_TRUE(guide.IsInGuideView());
  // Once the node is highlighted the limit no longer applies: the guide waits for the player
  // however long that takes, and the loop stays off.
  ui.RunFor(GuideCtrl::STEP_GIVE_UP_SECONDS + 1);
  EXPECT_TRUE(guide.IsInGuideView());
  EXPECT_FALSE(guide.AutoTask().IsOn());
}

// A window of the game's kind with a close button, which the player may open over a guided one.
class ClosableWindow : public XuiBaseView {
 public:
  explicit ClosableWindow(std::string_view name) : XuiBaseView(name) {
    // Loads the "closable" layout, which a test has to write before it opens a window of this
    // class.
    config_tab = {{"closable", "layout_window", {0}}};
  }
};

// The arrow points only at a function that opens and at a target no window of the player's lies over; while
// it does not show, nothing taps the hidden target either.
TEST_F(GuideCtrlTest, TheArrowWaitsForALockedFunctionAndForAWindowOverItsTarget) {
  ui.WriteLayout("closable",
                 R"([{"t": "layout", "n": "layout_window", "x": 0, "y": 0, "w": 200, "h": 100, "c": [
      {"t": "btn", "n": "btn_close_window", "x": 180, "y": 80, "pn": "res/xui/common/btn_dialog_close.png"}]}])");
  OwnedView<ClosableWindow> compose(ViewName::Compose);
  guide.StartGuide(50);
  // Guide 50 taps itself after 3 seconds, so 4 seconds without a click show that the tap does not
  // come while the arrow is hidden.
  ui.RunFor(4);
  EXPECT_FALSE(guide.IsInGuideView());  // 合成 opens at level 4 here.
  EXPECT_THAT(window->clicks, IsEmpty());
  // Level 4 unlocks the function but stays under 5, where guide 4 would start and take the place
  // of guide 50.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 4);
  ui.Step();
  EXPECT_TRUE(guide.IsInGuideView());

  OwnedView<ClosableWindow> over(ViewName::Map);
  over.Open();
  ui.FinishLoading(over);
  ui.Step();
  EXPECT_FALSE(guide.IsInGuideView());
  // Again longer than the automatic tap needs, this time with the step hidden by the window over
  // it.
  ui.RunFor(4);
  EXPECT_THAT(window->clicks, IsEmpty());
  over.Close();
  ui.Step();
  EXPECT_TRUE(guide.IsInGuideView());
  // With the target free again, 3.5 seconds cover the 3 of the automatic tap.
  ui.RunFor(3.5);
  EXPECT_THAT(window->clicks, ElementsAre("a"));
}

TEST_F(GuideCtrlTest, TheNpcDialogIsHeldBackOnlyWhileAStepIsHighlighted) {
  guide.StartGuide(1);
  // A guide that has started but has not placed its highlight does not block the dialog yet.
  EXPECT_FALSE(guide.IsFuncGuideing());
  ui.Step();
  EXPECT_TRUE(guide.IsFuncGuideing());
  EXPECT_FALSE(ViewManager::Instance->CanShowUi(ViewName::NpcDialog));
}

// The console's gmauto lets the quest loop run at every level, and the port's answer, which the NPC dialog's
// auto-press follows, says so.
TEST_F(GuideCtrlTest, TheConsolesGmautoLetsTheQuestLoopRunAtEveryLevel) {
  ClientCmdCtrl console;
  // The first level past the limit, where the answer would change if the limit were off by one.
  constexpr int ABOVE = GuidePort::AUTO_TASK_LEVEL + 1;
  EXPECT_TRUE(GuidePort::Get().IsAutoTaskLevel(GuidePort::AUTO_TASK_LEVEL));
  EXPECT_FALSE(GuidePort::Get().IsAutoTaskLevel(ABOVE));
  console.Cmd("gmauto");
  EXPECT_TRUE(GuidePort::Get().IsAutoTaskLevel(ABOVE));
  EXPECT_TRUE(GuidePort::Get().IsAutoTaskLevel(200));
}

TEST_F(GuideCtrlTest, ALevelJumpStartsTheHighestGuideItPassed) {
  // Going from 3 to 12 passes both level 5 (guide 4) and level 10 (guide 9). Only the higher one
  // starts, and the single save shows that guide 4 was not started on the way.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 12);
  EXPECT_EQ(guide.GetGuideId(), 9);
  EXPECT_THAT(Saved(), ElementsAre(9));
  // A falling level starts nothing, even though the level has changed.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 4);
  EXPECT_THAT(Saved(), ElementsAre());
}

TEST_F(GuideCtrlTest, AnUnfinishedQuestAddedStartsItsHeldGuideThenItsAddedGuide) {
  tasks.tasks.push_back(std::make_shared<TaskRecord>());
  tasks.tasks.back()->task_id = 100;
  tasks.changes.Emit("add", 100);
  // Both guides wait for quest 100 and are started one after the other. The second replaces the
  // first, so guide 20 is the one left running.
  EXPECT_THAT(Saved(), ElementsAre(21, 20));
  EXPECT_EQ(guide.GetGuideId(), 20);

  // A reload of the whole list carries no quest id. It starts only the guide for a quest that is
  // held, 21, and not the one for a quest just added.
  tasks.changes.Emit("task_list", 0);
  EXPECT_EQ(guide.GetGuideId(), 21);
}

TEST_F(GuideCtrlTest, TheSavedProgressStartsItsGuideAndHandsOnThePreview) {
  std::vector<int> previews;
  guide.SetPreviewListener([&](int id) { previews.push_back(id); });
  // One number holds two ids: the low 16 bits are the guide, the high 16 the preview. Here 5 | (3
  // << 16) is 196613, read as guide 5 and preview 3. The preview is handed on even though guide 5
  // does not exist.
  server.Push(SCGuideInfoMsg{.guideInfo = 5 | (3 << 16)});
  EXPECT_FALSE(guide.IsGuideing());  // No guide 5.
  server.Push(SCGuideInfoMsg{.guideInfo = 1 | (3 << 16)});
  EXPECT_EQ(guide.GetGuideId(), 1);
  // Zero starts no guide, but the listener still hears of preview 0.
  server.Push(SCGuideInfoMsg{.guideInfo = 0});
  EXPECT_THAT(previews, ElementsAre(3, 3, 0));

  // Guide 1 is still running at this point; a guide opened by the server takes its place.
  server.Push(SCGuideOpenByServer{.guideId = 31});
  EXPECT_EQ(guide.GetGuideId(), 31);
}

TEST_F(GuideCtrlTest, LoginAsksForTheSavedProgress) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  const auto asks = server.Take<CSGetGuideInfo>();
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].op_type, 0);
}

TEST_F(GuideCtrlTest, AnAutomaticStepTapsItselfWhenItsNodeIsVisible) {
  guide.StartGuide(30);
  ui.Step();
  // The step taps itself after 3 seconds: not yet at 2.9, done by 3.1.
  ui.RunFor(2.9);
  EXPECT_THAT(window->clicks, ElementsAre());
  ui.RunFor(0.2);
  EXPECT_THAT(window->clicks, ElementsAre("a"));
  EXPECT_FALSE(guide.IsGuideing());
}

TEST_F(GuideCtrlTest, ATappedStepSavesItsGuideId) {
  guide.StartGuide(31);
  ui.Step();
  Tap();
  // 31 is saved at the start, 40 by the tap on the step and 0 at the end. The step's own id is
  // therefore stored only briefly here, before the end of the guide replaces it.
  EXPECT_THAT(Saved(), ElementsAre(31, 40, 0));
}

TEST_F(GuideCtrlTest, TheDimmedScreenDrawsAShrinkingRectangleOnce) {
  guide.StartGuide(1);
  ui.Step();
  // A tap on the dimmed part, outside the highlight, only draws attention to the target; the step
  // does not advance.
  guide.View().GetTouchLayer()->performClick();
  EXPECT_TRUE(guide.View().IsDrawingRect());
  ui.RunFor(0.6);
  EXPECT_FALSE(guide.View().IsDrawingRect());
}

TEST_F(GuideCtrlTest, ANewRoleGetsTheWelcomeFirstAndItsTapTicksTheLoop) {
  // Written straight into the attributes, so the level is 1 when the next frame checks whether the
  // welcome is due.
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 1;
  guide.StartGuide(1);
  ui.Step();
  EXPECT_TRUE(guide.Welcome().IsOpen());
  EXPECT_FALSE(guide.IsInGuideView());  // Nothing else runs while it shows.

  const double last = guide.AutoTask().LastTaskUpdateTime();
  guide.Welcome().OnClickStart();
  // The last tick is moved back by a full interval, which makes the loop's next tick due at once.
  EXPECT_EQ(guide.AutoTask().LastTaskUpdateTime(), last - GuideCtrl::AutoTimeInterval);
  EXPECT_FALSE(guide.Welcome().IsOpen());
  // The guide started before the welcome was not lost; it goes on as soon as the welcome is
  // closed.
  ui.Step();
  EXPECT_TRUE(guide.IsInGuideView());
}

TEST_F(GuideCtrlTest, TheWelcomeVoicePlaysOnlyTheFirstTimeTheWelcomeOpens) {
  // The headless engine keeps a list of the effects it was told to start, which is the only trace
  // of a voice in a test without sound.
  auto* engine = dynamic_cast<HeadlessAudio*>(AudioAdapter::Instance);
  ASSERT_NE(engine, nullptr);
  AudioManager audio;
  // The guide voices have their own switch, and the test needs it on to hear any.
  audio.isPlayGuideEffect = true;
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 1;
  ui.Step();
  ASSERT_TRUE(guide.Welcome().IsOpen());
  const std::string voice = ResPath::GetAudioGuideEffectResPath(Config::WelcomeEffect().value().effect);
  EXPECT_THAT(engine->started_effects, ElementsAre(voice));
  // If the welcome counted as newly opened on each frame, the voice would start again once its
  // interval had passed and the list would hold it twice.
  ui.RunFor(Config::WelcomeEffect().value().interval + 1);  // Open on every frame, past the voice's interval.
  EXPECT_THAT(engine->started_effects, ElementsAre(voice));
}

TEST_F(GuideCtrlTest, AnItemOfTheUseOnArrivalListIsUsedOnceItReachesTheBagAndAnOrdinaryOneIsNot) {
  // Item 1324 is on the list and 1001 is not. The series tells the two items apart, and the
  // request to use one names it by that series, 77.
  items.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::ADD, .item_id = 1324, .series = Identity{77}});
  items.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::ADD, .item_id = 1001, .series = Identity{78}});
  ui.Step();
  const std::vector<CSUseItemReq> used = server.Take<CSUseItemReq>();
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].series, Identity{77});
  // Neither configuration is known yet, so both wait for it.
  EXPECT_EQ(guide.KeyEquip().Parked().size(), 2u);
}

}  // namespace
}  // namespace ostrel::test
