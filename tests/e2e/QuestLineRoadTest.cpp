// The quest line to its end against the real server, as a player follows it: a new role, welcomed and guided
// by the tutorial, is carried from the village chief's first quest through the bandits of 青石城 past level 80.
// Up to level 69 the auto-quest loop plays the line; the player only taps what the tutorial highlights, closes
// what it leaves open, revives, and gives the quest line back by its tracker row after an order of its own.
// Above 69 the loop is off and the player goes on by hand, as the screen shows it: with the role standing idle
// (or fighting on though the row draws no quest under way) the tracker's first row, and in an NPC's dialog the button drawn for the
// quest (完成任务 first, then 接受任务, then 继续任务). The player hands every quest in at 青石城主, whose page
// shows the daily quests beside the main one, and then takes and hands in the daily letter and 每日历练.
// Nothing of the server's test control, nor a console command, levels, gives or moves the role.

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/common/PlayerWindows.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/game/fuhuo/FuhuoView.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/GuideView.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/systool/FrameClock.h"
#include "e2e/MorningClock.h"
#include "e2e/PlayerControls.h"
#include "e2e/TrackerRows.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using test::TrackerRowOf;

using testing::IsEmpty;

constexpr int LAST_MAIN_QUEST = 13;  // 踏上征途, the end of the main line.
constexpr int DAILY_LETTER = 2;      // 青石城的来信, offered by 青石城主.
constexpr int DAILY_TRAINING = 4001;
constexpr int LINE_END_LEVEL = 80;
// The city has one bandit, back ten seconds of the server's clock after its death, and the city lord's ten
// quests ask for 35 of them: the line takes some minutes of the machine's time, whatever the client's frames.
constexpr double QUEST_BUDGET = 240;  // For one quest of the line, walks, fights and the hand-in.
constexpr double LOOK_SECONDS = 2;    // A player reads a window before closing it.
constexpr double TAP_PAUSE = 3;  // A player taps the tracker again only after the role has had time to go.
// The dialog's buttons a player presses for the quest line, the first drawn of them: a hand-in, an offer, the
// way on.
constexpr std::array<std::string_view, 3> QUEST_BUTTONS{"完成任务", "接受任务", "继续任务"};

class QuestLineRoadTest : public test::WorldRoadFixture {
 protected:
  static TaskRecordPtr Quest(int task_id) { return TaskCtrl::Instance->Data().GetTaskInfo(task_id); }
  static int Level() { return static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL)); }
  static MainuiHeadbar& Headbar() {
    return dynamic_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  }
  static MainuiTaskItemReander* FirstTrackerRow() {
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    if (tracker == nullptr) return nullptr;
    for (MainuiTaskItemReander* row : tracker->GetTaskListView().GetAllItems())
      if (row->GetData().As<TaskRecord>() != nullptr) return row;
    return nullptr;
  }

  // What the player does meanwhile, none of it a quest's step: the welcome's button, the tutorial's
  // highlight, the revive, a window the tutorial or a level left open (closed once read), and the tracker's
  // first row when an order of the player's own holds the loop back.
  void PlayAlong() {
    WelcomeView& welcome = GuideCtrl::Instance->Welcome();
    FuhuoView& revive = FuhuoCtrl::Instance->GetFuhuoView();
    if (welcome.IsOpen() && welcome.IsLoaded()) {
      test::Tap(welcome.ui.Button("btn_startgame"));
    } else if (test::TutorialHighlightShows()) {
      test::Tap(*GuideCtrl::Instance->View().GetCenterLayer());
    } else if (revive.IsOpen() && revive.IsLoaded()) {
      test::Tap(revive.ui.Button("btn_fuhuo_home"));
    } else if (!GuideCtrl::Instance->IsGuideing() && ViewManager::Instance->GetTopClosableView() != nullptr &&
               (!TaskCtrl::Instance->GetNpcDialogView()->IsOpen() || IsPlayerWindowOpen())) {
      // A window beside the NPC dialog holds the dialog's auto-press back: the player closes what lies on top.
      if (!window_seen_) window_seen_ = Status.NowTime;
      if (Status.NowTime - *window_seen_ >= LOOK_SECONDS) {
        window_seen_.reset();
        ViewManager::Instance->GetTopClosableView()->OnCloseHandler();
      }
      return;
    } else if (Level() > GuideCtrl::AutoTaskLevel && !GuideCtrl::Instance->IsGuideing()) {
      PlayByHand();
    } else if (GuideCtrl::Instance->AutoTask().IsHeldByPlayer() && !GuideCtrl::Instance->IsGuideing()) {
      if (MainuiTaskItemReander* row = FirstTrackerRow()) test::Tap(row->GetView());
    }
    window_seen_.reset();
  }

  // Above the loop's levels: the dialog's quest button while an NPC talks, else the tracker's first row when
  // the role has nothing left to do.
  void PlayByHand() {
    NpcDialogView& dialog = *TaskCtrl::Instance->GetNpcDialogView();
    if (dialog.IsOpen()) {
      if (!dialog.IsLoaded()) return;
      if (const XButton* button = QuestButtonOf(dialog); button != nullptr && !pressed_) {
        pressed_ = true;
        pressed_by_hand_.insert(button->getTitleText());
        test::Tap(*button);
        return;
      }
      // Nothing more to press (the way on was taken, the role walks): the player puts the dialog away.
      if (!dialog_seen_) dialog_seen_ = Status.NowTime;
      if (Status.NowTime - *dialog_seen_ >= LOOK_SECONDS) {
        dialog_seen_.reset();
        Director::Instance->getInput().KeyReleased(KeyCode::BACK);
      }
      return;
    }
    pressed_ = false;
    dialog_seen_.reset();
    MainuiTaskItemReander* row = FirstTrackerRow();
    if (row == nullptr || !test::IsReachable(*row->GetView()) || !IsIdle(*row)) return;
    if (last_row_tap_ && Status.NowTime - *last_row_tap_ < TAP_PAUSE) return;
    last_row_tap_ = Status.NowTime;
    ++rows_tapped_by_hand_;
    test::Tap(row->GetView());
  }
  // The first quest button the dialog draws and a tap reaches, in the order a player presses them.
  static const XButton* QuestButtonOf(const NpcDialogView& dialog) {
    for (std::string_view label : QUEST_BUTTONS) {
      for (const auto& button : test::FindAllReading<XButton>(label, dialog.GetRootNode())) {
        if (test::IsReachable(*button)) return button.get();
      }
    }
    return nullptr;
  }
  // The role stands and either fights for nothing, or fights on though the row draws no quest under way (the
  // hunt's quest is done, or the quest on top is one to take).
  static bool IsIdle(const MainuiTaskItemReander& row) {
    const MainRole* role = Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
    if (role == nullptr || !role->IsStand() || role->NextIsRun()) return false;
    return CombatPort::Get().GetGuajiType() == static_cast<int>(GuajiType::None) ||
           !test::ShowsText("(进行中)", row.GetView().get());
  }
  // Plays along, half a second of frames at a time, until `done`; ends the test, naming `what`, once `budget`
  // seconds of the client's and of the machine's time have both passed.
  void PlayUntil(const std::function<bool()>& done, const std::string& what, double budget = QUEST_BUDGET,
                 std::source_location where = std::source_location::current()) {
    constexpr double SLICE = 0.5;
    const auto started = std::chrono::steady_clock::now();
    for (double spent = 0; !done(); spent += SLICE) {
      const bool is_machine_spent =
          std::chrono::steady_clock::now() - started >= std::chrono::duration<double>(budget);
      Require(spent < budget || !is_machine_spent, what + " (" + Situation() + ")", where);
      PlayAlong();
      // Frame by frame: a quest that comes and is handed in within half a second is seen all the same.
      for (double stepped = 0; stepped < SLICE; stepped += test::FRAME) {
        client->Step();
        if (TrackerRowOf(DAILY_TRAINING) != nullptr && test::ShowsOnTop("[日常]每日历练"))
          training_drawn_ = true;
      }
    }
  }
  // Whether the quest data told of the quest's change for that reason ("add", "finish") since the role entered.
  bool Saw(std::string_view reason, int task_id) const {
    return std::ranges::find(task_events_, std::pair<std::string, int>(reason, task_id)) !=
           task_events_.end();
  }
  void WatchQuests() {
    task_watch_ = TaskCtrl::Instance->ListenerTaskChange(
        [this](std::string_view reason, int task_id) { task_events_.emplace_back(reason, task_id); });
  }

  // What the player faces where the road got stuck, for its failure: the level, the quests held, the guide,
  // the role, what is open and the texts the screen draws.
  static std::string Situation() {
    std::string out = "level " + std::to_string(Level()) + "; quests";
    for (const TaskRecordPtr& task : TaskCtrl::Instance->Data().GetTaskList()) {
      if (task != nullptr)
        out += " " + std::to_string(task->task_id) + "/" + std::to_string(static_cast<int>(task->task_state));
    }
    out += "; guide " + std::string(GuideCtrl::Instance->IsGuideing() ? "on" : "off");
    out += GuideCtrl::Instance->AutoTask().IsHeldByPlayer() ? ", loop held" : "";
    const MainRole* role = Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
    out += role == nullptr ? "; no role" : (role->IsStand() ? "; role stands" : "; role moves");
    if (role != nullptr) {
      out += " in scene " + std::to_string(Scene::Instance->GetSceneId()) + ", path " +
             std::to_string(role->GetPathPosList().size()) +
             (role->HasWalkWaitingToStart() ? ", a walk waiting to start" : "") +
             (role->IsMoveIng() ? ", moving" : "") + ", auto " +
             std::to_string(static_cast<int>(role->GetAutoType()));
    }
    const CombatPort& combat = CombatPort::Get();
    if (combat.IsMoveCacheValid()) {
      out += "; order pending to scene " + std::to_string(combat.GetMoveCacheSceneId()) + " for quest " +
             std::to_string(combat.GetMoveCacheTaskId()) +
             (combat.IsMoveCacheCrossScene() ? ", across scenes" : "");
    }
    out += "; auto-battle " + std::to_string(CombatPort::Get().GetGuajiType());
    out += TaskCtrl::Instance->GetNpcDialogView()->IsOpen() ? "; NPC dialog open" : "";
    if (const XuiBaseView* top = ViewManager::Instance->GetTopClosableView())
      out += "; on top " + top->GetViewName();
    out += "; drawn:";
    for (const RecordingCanvas::Record& record : RecordingCanvas::Capture()) {
      if (record.kind == RecordingCanvas::Kind::TEXT && !record.content.empty()) out += " \"" + record.content + "\"";
    }
    return out;
  }

  std::vector<std::pair<std::string, int>> task_events_;
  Subscription task_watch_;
  std::optional<double> window_seen_;
  std::optional<double> dialog_seen_;
  std::optional<double> last_row_tap_;
  bool pressed_ = false;                   // A button of the open dialog was pressed.
  std::set<std::string> pressed_by_hand_;  // The dialogs' buttons pressed above the loop's levels.
  int rows_tapped_by_hand_ = 0;
  bool training_drawn_ = false;
};

TEST_F(QuestLineRoadTest, TheLoopAndThenThePlayersTapsCarryANewRolePastLevel80AndTheDailyQuests) {
  // The line runs through 青石城 for some minutes: in the morning of the server's clock, the city holds no
  // castle war, and the day's quests are not renewed by a midnight on the way.
  test::SetMorningClock(server);
  EnterWithNewRole("Wayfarer", /*with_tutorial=*/true);
  WatchQuests();
  FightWithPlainAttacks();
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  // The main line, quest after quest, each handed in by the loop at its NPC.
  for (int task_id : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, LAST_MAIN_QUEST}) {
    PlayUntil([task_id] { return Quest(task_id) != nullptr; }, "quest " + std::to_string(task_id));
    PlayUntil([task_id] { return Quest(task_id) == nullptr; },
              "the hand-in of quest " + std::to_string(task_id));
  }
  EXPECT_GE(Level(), LINE_END_LEVEL);
  // Above the loop's levels the line went on by the player's own taps.
  EXPECT_GT(rows_tapped_by_hand_, 0);
  EXPECT_TRUE(pressed_by_hand_.contains("完成任务"));
  Await([] { return test::LabelShowsOnTop(*Headbar().GetLevelLabel(), std::to_string(Level())); });

  // The daily letter the city lord offered all along, then 每日历练, done at once above level 70.
  PlayUntil([this] { return Saw("finish", DAILY_LETTER) && Saw("add", DAILY_TRAINING); },
            "the daily letter's hand-in");
  PlayUntil([this] { return Saw("finish", DAILY_TRAINING); }, "the hand-in of 每日历练");
  EXPECT_EQ(Quest(DAILY_TRAINING), nullptr);
  EXPECT_TRUE(training_drawn_) << "the tracker drew 每日历练's row";
  client->RunFor(0.5);
  EXPECT_FALSE(test::ShowsOnTop("[日常]每日历练"));
  EXPECT_TRUE(pressed_by_hand_.contains("接受任务")) << "the daily letter taken by the player";
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
