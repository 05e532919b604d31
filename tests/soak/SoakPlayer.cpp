// One player of the soak: the whole headless client, logged in with its own account and a new role, at the
// real frame rate until SIGTERM. Welcomed by the tutorial, it follows the beginner quest line with the
// auto-quest loop, tapping what the tutorial highlights as a person would; once the line is done (or when it
// makes no progress for a while) it goes to a field with monsters and auto-battles. When the server goes
// away it keeps what its client last held of the role, waits for the driver to say the server is back,
// presses the disconnect dialog's button after its reaction time, measures how long it takes to be back in
// the world and compares the role it finds with the one it kept. At the end it prints one line
// "soak-player summary {json}".
//
//   ostrel-soak-player --url http://127.0.0.1:P --game-port G --account A --role R --back-file F
//                      [--reaction-ms MS]

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "RoleState.h"
#include "SoakTools.h"
#include "client/game/common/PlayerWindows.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/game/fuhuo/FuhuoView.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/GuideView.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/skill/SkillData.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/TaskData.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/SettingPort.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::soak {
namespace {

constexpr int FIELD_SCENE = 2;     // Out of the village's safe area.
// Where the players off the line auto-battle, each with bandits of its own: an open field of the city far from
// the quest's bandits, the door from the village and the way to 青石城主. Among the quest's bandits, the
// hundreds of a crowd's camp fell the players still on the line, and each death sends one back to the village.
constexpr TilePoint CAMP{135, 25};
constexpr int BANDIT_ID = 104;
constexpr int BANDIT_HP = 100;        // Two plain attacks.
constexpr int BANDIT_ATTACK = 10;     // They hit back, and may kill.
constexpr double REFILL_SECONDS = 3;  // Once the player's own bandits are all gone.
constexpr double TELEPORT_RETRY_SECONDS = 1;
constexpr int TELEPORT_TRIES = 10;
constexpr int64_t MAX_FRAME_US = 1'000'000;
constexpr size_t LOG_LINES_KEPT = 2000;    // The captured log is emptied past this, so it does not grow.
constexpr size_t TRAIL_LINES = 60;  // The last log lines shown of a player that missed the end of the line.
constexpr double TAP_EVERY_SECONDS = 0.5;  // How often it taps what the tutorial shows, at most.
constexpr int PLAYER_NICENESS = 10;
constexpr double STALL_SECONDS = 120;   // Without a change of its quests, it leaves the line.
// How long it looks at a window that the tutorial has left open before it closes it.
constexpr double LOOK_SECONDS = 2;
// How long an NPC dialog may stay open before it gives up on it: a page it presses closes within a second.
constexpr double DIALOG_GIVE_UP_SECONDS = 10;
constexpr int LAST_BEGINNER_QUEST = 3;  // The city lord's bandit quests follow it.
// Told to stop, a player on its way back to auto-battling (killed by the bandits, revived at home, on its
// way to the field) plays on this long to get there, so that the end does not catch it between.
constexpr double FINISH_SECONDS = 20;

// Where the player is in its run.
enum class Phase { Questing, ToTheField, Field };

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int) {
  stop_requested = 1;
}

struct Options {
  std::string url;
  int game_port = 0;
  std::string account;
  std::string role;
  std::string back_file;
  int64_t reaction_us = 0;  // From the server's return to the press of the button.
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  std::map<std::string, std::string*> values = {{"--url", &options.url},
                                                {"--account", &options.account},
                                                {"--role", &options.role},
                                                {"--back-file", &options.back_file}};
  std::string port;
  std::string reaction_ms;
  values["--game-port"] = &port;
  values["--reaction-ms"] = &reaction_ms;
  for (int i = 1; i + 1 < argc; i += 2) {
    const auto value = values.find(argv[i]);
    if (value == values.end()) return std::nullopt;
    *value->second = argv[i + 1];
  }
  options.game_port = std::atoi(port.c_str());
  options.reaction_us = std::max(0, std::atoi(reaction_ms.c_str())) * int64_t{1000};
  if (options.url.empty() || options.game_port <= 0 || options.account.empty() || options.role.empty())
    return std::nullopt;
  return options;
}

// The time the driver wrote when the server came back for the `life`-th time; nothing before that.
std::optional<int64_t> ServerBackAt(const std::string& back_file, int life) {
  std::ifstream file(back_file);
  int written_life = 0;
  int64_t at = 0;
  if (!(file >> written_life >> at) || written_life < life) return std::nullopt;
  return at;
}

// The server is gone, or the client is on its way back: a scene change alone is none of these.
bool IsConnectionLost() {
  return !GameNet::Instance->IsGameServerConnected() || LoginController::Instance->GetIsReConnectIng() ||
         LoginController::Instance->GetDialogs().GetOpenAlert() != nullptr;
}

bool IsInWorld() {
  return GameNet::Instance->IsGameServerConnected() && !LoginController::Instance->GetIsReConnectIng() &&
         LoginController::Instance->GetDialogs().GetOpenAlert() == nullptr &&
         !LoginController::Instance->GetScreens().IsLoginViewOpen() && Scene::Instance != nullptr &&
         !Scene::Instance->IsSceneLoading() && Scene::Instance->GetMainRole() != nullptr &&
         GameVoManager::Instance->GetMainRoleVo().RoleId() != 0;
}

class Player {
 public:
  explicit Player(const Options& options)
      : options_(options),
        client_(test::TestOptions{
            .platform = Platform::WINDOWS, .operator_url = options.url, .game_port = options.game_port}) {}

  // Into the world with the tutorial and the auto-quest loop on; false, with the reason printed, when the
  // road got stuck.
  bool Enter() {
    if (!test::EnterWithNewRole(client_, options_.role, /*with_tutorial=*/true, options_.account))
      return Stuck("entering the world");
    if (!client_.RunUntil([] { return IsInWorld(); })) return Stuck("the first scene");
    // Plain attacks only: the crowd skills of thirty players would fill the field with effects.
    std::map<int, bool> no_auto_cast;
    for (int index = 1; index <= 30; ++index) no_auto_cast[index] = false;
    SettingPort::Get().ChangeAutoSkillSetting(no_auto_cast);
    GuaJiSkillPri& table = *SkillData::Instance->GetGuaJiSkillPri(1);
    table.ONE_TARGET.enabled = false;
    table.MANY_TARGET.enabled = false;
    if (!client_.RunUntil(
            [] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); }))
      return Stuck("the main screen");
    role_id_ = GameVoManager::Instance->GetMainRoleVo().RoleId();
    quest_changes_ = TaskData::Instance->ListenerTaskChange([this](std::string_view reason, int task_id) {
      if (reason != "task_list") Log("soak: quest", task_id, reason);
      if (reason == "task_list") task_list_came_ = true;
      if (reason == "finish") ++quests_done_;
      last_quest_change_us_ = NowUs();
    });
    last_quest_change_us_ = NowUs();
    entered_us_ = NowUs();
    fmt::print("soak-player {} in the world\n", options_.role);
    std::fflush(stdout);
    return true;
  }

  void Run() {
    auto next_frame = std::chrono::steady_clock::now();
    int64_t stop_by = 0;
    while (true) {
      if (stop_requested) {
        if (stop_by == 0) stop_by = NowUs() + static_cast<int64_t>(FINISH_SECONDS * 1e6);
        if (IsAutoBattling() || !has_auto_battled_ || NowUs() >= stop_by) break;
      }
      next_frame += std::chrono::microseconds(static_cast<int64_t>(test::FRAME * 1e6));
      const int64_t started = NowUs();
      client_.Step(test::FRAME);
      frames_.Add(NowUs() - started);
      if (!is_away_ && IsConnectionLost()) {
        is_away_ = true;
        ++disconnects_;
        task_list_came_ = false;
        Log("soak: the connection is lost");
      }
      NoteTheScene();
      ScanLog();
      if (is_away_) {
        FollowTheReturn();
      } else {
        FollowTheTutorial();
        ReviveWhenKilled();
        CloseWhatTheTutorialLeftOpen();
        if (phase_ == Phase::Questing) TakeUpTheQuestLine();
        if (phase_ == Phase::Questing) FollowTheQuestLine();
        if (phase_ == Phase::ToTheField) ArriveInTheField();
        if (phase_ == Phase::Field && NowUs() - last_refill_us_ > REFILL_SECONDS * 1e6 && OwnBanditsGone())
          Refill();
        if (phase_ == Phase::Field && IsInWorld()) KeepAutoFighting();
        if (phase_ == Phase::Field && IsInWorld() && Scene::Instance->GetSceneId() != FIELD_SCENE)
          ToTheField();
      }
      WatchAutoBattle();
      // What the server has answered of the role so far, for the check after a return; during a scene
      // change too, whose scene the server has answered already.
      if (!is_away_) kept_ = RoleState::Now();
      std::this_thread::sleep_until(next_frame);
      // Far behind, it starts its pace again rather than running frames back to back.
      if (std::chrono::steady_clock::now() > next_frame + std::chrono::seconds(1))
        next_frame = std::chrono::steady_clock::now();
    }
  }

  void PrintSummary() const {
    Json summary =
        Json::Object({{"role", options_.role},
                      {"frames", static_cast<double>(frames_.Count())},
                      {"frame_median_us", static_cast<double>(frames_.Quantile(0.5))},
                      {"frame_p99_us", static_cast<double>(frames_.Quantile(0.99))},
                      {"frame_max_us", static_cast<double>(frames_.Max())},
                      {"errors", errors_},
                      {"fault_errors", fault_errors_},
                      {"disconnects", disconnects_},
                      {"returns", returns_},
                      {"return_ms", return_ms_},
                      {"state_kept", state_kept_},
                      {"state_differences", differences_},
                      {"quests", quests_done_},
                      {"line", line_},
                      {"line_seconds", line_seconds_},
                      {"stands", line_ == "done"            ? std::string()
                                 : !stalled_stands_.empty() ? "when it stalled: " + stalled_stands_
                                                            : WhereItStands()},
                      {"windows_closed", windows_closed_},
                      {"quests_handed_back", quests_handed_back_},
                      {"quests_taken_up", quests_taken_up_},
                      {"deaths", deaths_},
                      {"dialogs_closed", dialogs_closed_},
                      {"auto_battle", IsAutoBattling()},
                      {"auto_battle_stop", IsAutoBattling() ? std::string() : WhyNotAutoBattling()},
                      {"auto_battle_stops", auto_battle_stops_}});
    // What it did last, for the one who reads why it did not get to the end of the line.
    if (line_ != "done")
      for (const std::string& line : trail_) fmt::print("soak-player {} trail: {}\n", options_.role, line);
    fmt::print("soak-player summary {}\n", summary.Dump());
    std::fflush(stdout);
  }

 private:
  bool Stuck(std::string_view where) {
    fmt::print("soak-player {}: stuck at {}\n", options_.role, where);
    return false;
  }

  std::optional<Json> Control(std::string_view command, const Json& args) {
    return soak::Control(options_.url, command, args, 5);
  }

  // The bandits can kill: the revive window's button that revives at the revive point, as a person presses
  // it, and the quest line taken up again once alive, by a tap on the quest: the hunt of the quest's monsters
  // goes on in the village, where there are none, and wanders there; the loop takes the quest up only when it
  // finds the role standing.
  void ReviveWhenKilled() {
    FuhuoView& window = FuhuoCtrl::Instance->GetFuhuoView();
    if (window.IsOpen() && window.IsLoaded() && NowUs() - last_tap_us_ >= TAP_EVERY_SECONDS * 1e6) {
      last_tap_us_ = NowUs();
      test::Tap(window.ui.Button("btn_fuhuo_home"));
      if (!is_reviving_) {
        ++deaths_;
        Log("soak: killed, the player revives at the revive point");
      }
      is_reviving_ = true;
    }
    if (is_reviving_ && IsInWorld() && RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP) > 0) {
      is_reviving_ = false;
      if (phase_ == Phase::Questing && TapTheFirstQuest()) ++quests_taken_up_;
    }
  }

  void PressAutoFight() { test::Tap(MainuiCtrl::Instance->GetView()->OnGetUiNode("AutoFightBtn").node); }

  // The welcome's start button, whatever a guide highlights, and the button of an NPC's dialog that hands a
  // quest in (else the one it highlights, else its first), as a person taps them.
  void FollowTheTutorial() {
    if (NowUs() - last_tap_us_ < TAP_EVERY_SECONDS * 1e6) return;
    WelcomeView& welcome = GuideCtrl::Instance->Welcome();
    NpcDialogView& dialog = *TaskCtrl::Instance->GetNpcDialogView();
    if (welcome.IsOpen() && welcome.IsLoaded()) {
      last_tap_us_ = NowUs();
      test::Tap(welcome.ui.Button("btn_startgame"));
    } else if (GuideCtrl::Instance->IsGuideing() && GuideCtrl::Instance->IsInGuideView()) {
      last_tap_us_ = NowUs();
      test::Tap(GuideCtrl::Instance->View().GetCenterLayer());
    } else if (dialog.IsOpen() && dialog.IsLoaded() && !dialog.IsAutoPressPending() &&
               !dialog.GetButtons().empty()) {
      if (dialog_seen_us_ == 0) dialog_seen_us_ = NowUs();
      if (NowUs() - dialog_seen_us_ < TAP_EVERY_SECONDS * 1e6) return;  // It reads the page first.
      last_tap_us_ = NowUs();
      dialog_seen_us_ = 0;
      const std::vector<NpcDialogView::Button>& buttons = dialog.GetButtons();
      const auto commit = std::ranges::find_if(buttons, [](const NpcDialogView::Button& button) {
        return button.func_name.starts_with("commit_");
      });
      dialog.PressButton(commit != buttons.end() ? static_cast<size_t>(commit - buttons.begin())
                                                 : dialog.GetHighlightIndex().value_or(0));
    } else {
      dialog_seen_us_ = 0;
    }
    GiveUpOnAStuckDialog(dialog);
  }

  // A dialog that stays open goes nowhere (a page without the button that hands the quest in, asked for
  // before the quest was done): the player closes it, and the loop, which leaves the role alone while a dialog
  // is open, talks to the NPC anew.
  void GiveUpOnAStuckDialog(NpcDialogView& dialog) {
    if (!dialog.IsOpen()) {
      dialog_open_since_us_ = 0;
      return;
    }
    if (dialog_open_since_us_ == 0) dialog_open_since_us_ = NowUs();
    if (NowUs() - dialog_open_since_us_ < DIALOG_GIVE_UP_SECONDS * 1e6) return;
    dialog_open_since_us_ = 0;
    last_tap_us_ = NowUs();
    ++dialogs_closed_;
    Log("soak: the player closes an NPC dialog that goes nowhere");
    dialog.OnCloseHandler();
  }

  // Once the tutorial is done with a window it opened (the role window of its level-10 step), the player closes
  // it, as a person does: under a window of the player's the quest loop leaves the role alone, and the window
  // lies over the main screen's auto-fight button.
  void CloseWhatTheTutorialLeftOpen() {
    if (!IsInWorld() || GuideCtrl::Instance->IsGuideing() || !IsPlayerWindowOpen()) {
      window_seen_us_ = 0;
      return;
    }
    if (window_seen_us_ == 0) window_seen_us_ = NowUs();
    if (NowUs() - window_seen_us_ < LOOK_SECONDS * 1e6 || NowUs() - last_tap_us_ < TAP_EVERY_SECONDS * 1e6)
      return;
    if (XuiBaseView* top = ViewManager::Instance->GetTopClosableView()) {
      last_tap_us_ = NowUs();
      window_seen_us_ = 0;
      Log("soak: the player closes the window", top->GetViewName());
      ++windows_closed_;
      top->OnCloseHandler();
    }
  }

  // After an order of the player's own (a tap the tutorial asked for) the loop leaves the role in the player's
  // hands: the player taps the quest in the tracker, which hands the quests back, as a person does.
  void TakeUpTheQuestLine() {
    if (!IsInWorld() || GuideCtrl::Instance->IsGuideing() || IsPlayerWindowOpen()) return;
    if (NowUs() - last_tap_us_ < TAP_EVERY_SECONDS * 1e6) return;
    AutoTaskLoop& loop = GuideCtrl::Instance->AutoTask();
    if (!loop.IsOn() || !loop.IsHeldByPlayer()) return;
    if (TapTheFirstQuest()) {
      Log("soak: the player hands its quests back to the loop");
      ++quests_handed_back_;
    }
  }

  // The tap on the tracker's first quest row; false when the tracker shows none.
  bool TapTheFirstQuest() {
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    if (tracker == nullptr) return false;
    for (MainuiTaskItemReander* row : tracker->GetTaskListView().GetAllItems()) {
      if (row->GetData().As<TaskRecord>() == nullptr) continue;
      last_tap_us_ = NowUs();
      row->OnClick();
      return true;
    }
    return false;
  }

  // The loop does the quests; the player only sees when the line is over, or stuck.
  void FollowTheQuestLine() {
    if (quests_done_ > 0 && !HasMainQuest()) {
      line_ = "done";
      line_seconds_ = SecondsInTheWorld();
      return LeaveTheLine();
    }
    if (NowUs() - last_quest_change_us_ > STALL_SECONDS * 1e6) {
      const TaskRecordPtr main = TaskData::Instance->GetMainTaskInfo();
      line_ = fmt::format("stalled at quest {}", main != nullptr ? main->task_id : 0);
      stalled_stands_ = WhereItStands();
      Log("soak: the quest line makes no progress:", line_, stalled_stands_);
      LeaveTheLine();
    }
  }

  // A main quest of the beginner line: the village's, before the city lord's line of bandit quests.
  static bool HasMainQuest() {
    const auto is_main = [](const TaskRecordPtr& quest) {
      return quest->task_type == static_cast<int>(TaskType::Main) && quest->task_id <= LAST_BEGINNER_QUEST;
    };
    return std::ranges::any_of(TaskData::Instance->GetTaskList(), is_main) ||
           std::ranges::any_of(TaskData::Instance->GetAcceptTaskList(), is_main);
  }

  // Off to the field where the soak's bandits are, to auto-battle for the rest of the run.
  void LeaveTheLine() {
    GuideCtrl::Instance->AutoTask().SetOn(false);
    ToTheField();
    fmt::print("soak-player {} leaves the quest line: {}\n", options_.role, line_);
    std::fflush(stdout);
  }

  // Also after a death: the bandits can kill, and a role revived at the revive point goes back.
  void ToTheField() {
    phase_ = Phase::ToTheField;
    teleport_refusals_ = 0;
    AskForTheField();
  }

  // A teleport the store refused at random is asked again on a later frame; only one refused every time is an
  // error.
  void AskForTheField() {
    last_teleport_us_ = NowUs();
    teleport_pending_ = !Control(
        "game/scene/teleport",
        Json::Object({{"role", options_.role}, {"scene_id", FIELD_SCENE}, {"x", CAMP.x}, {"y", CAMP.y}}));
    if (!teleport_pending_) return;
    if (++teleport_refusals_ < TELEPORT_TRIES) {
      Log("soak: the teleport to the field was refused; again");
      return;
    }
    teleport_pending_ = false;
    ErrorLog("soak: the teleport to the field was refused", TELEPORT_TRIES, "times");
  }

  void ArriveInTheField() {
    if (teleport_pending_ && NowUs() - last_teleport_us_ > TELEPORT_RETRY_SECONDS * 1e6) AskForTheField();
    if (!IsInWorld() || Scene::Instance->GetSceneId() != FIELD_SCENE) return;
    phase_ = Phase::Field;
    Refill();
    KeepAutoFighting();
  }

  static bool IsAutoBattling() {
    return GuajiCtrl::Instance != nullptr &&
           GuajiCtrl::Instance->GetGuajiType() == static_cast<int>(GuajiType::Auto);
  }

  // Where a player off the end of the quest line stands, for the one who reads why: its main quest and how far
  // it is, the loop, the auto-battle, the scene and what lies open over it.
  std::string WhereItStands() const {
    std::string quest = "no main quest";
    if (const TaskRecordPtr main = TaskData::Instance->GetMainTaskInfo()) {
      quest = fmt::format("quest {} {}", main->task_id,
                          main->task_state == TaskState::NotComplete ? "not complete" : "complete");
      if (main->target) quest += fmt::format(" {}/{}", main->target->cur_value, main->target->target_value);
    }
    const AutoTaskLoop& loop = GuideCtrl::Instance->AutoTask();
    const MainRole* role = Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
    const XuiBaseView* top = ViewManager::Instance->GetTopClosableView();
    return fmt::format(
        "{}; loop {}{}; auto-battle {}{}; scene {} at {},{} {}; level {}, hp {}; guide {}; window {}", quest,
        loop.IsOn() ? "on" : "off", loop.IsHeldByPlayer() ? " held by the player" : "",
        GuajiCtrl::Instance->GetGuajiType(), WhatTheAutoBattleHolds(),
        Scene::Instance != nullptr ? Scene::Instance->GetSceneId() : 0,
        role != nullptr ? role->GetFightPos().x : 0, role != nullptr ? role->GetFightPos().y : 0,
        role == nullptr   ? "no role"
        : role->IsStand() ? "standing"
                          : "moving",
        RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL),
        RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP), GuideCtrl::Instance->IsGuideing() ? "on" : "off",
        top != nullptr ? top->GetViewName() : "none");
  }

  // The auto-battle's target and its pending attack and walk, when it holds any.
  static std::string WhatTheAutoBattleHolds() {
    std::string held;
    const auto object = [](int64_t obj_id) -> std::string {
      const SceneObj* target =
          Scene::Instance != nullptr ? Scene::Instance->GetObjectByObjId(obj_id) : nullptr;
      if (target == nullptr) return fmt::format("{} (gone)", obj_id);
      const TilePoint at = target->GetFightPos();
      return fmt::format("{} at {},{}{}", obj_id, at.x, at.y,
                         target->IsInSafeArea() ? " in a safe area" : "");
    };
    if (GuajiCache.target_obj_id != INVALID_OBJID) held += ", hunting " + object(GuajiCache.target_obj_id);
    if (AtkCache.is_valid) held += ", attacking " + object(AtkCache.target_obj_id);
    if (MoveCache.is_valid)
      held += fmt::format(", walking to {},{} in scene {} within {}", MoveCache.x, MoveCache.y,
                          MoveCache.scene_id, MoveCache.range);
    return held;
  }

  // Why a player that auto-battled does not now, as far as it can see.
  std::string WhyNotAutoBattling() const {
    if (!has_auto_battled_) return fmt::format("it never auto-battled (quest line {})", line_);
    if (is_away_) return "the server was away";
    if (RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP) <= 0 || FuhuoCtrl::Instance->GetFuhuoView().IsOpen())
      return "killed by the bandits, at the revive window";
    if (!IsInWorld()) return "between scenes";
    if (phase_ != Phase::Field || Scene::Instance->GetSceneId() != FIELD_SCENE)
      return fmt::format("on its way back to the field, in scene {}", Scene::Instance->GetSceneId());
    return "stopped in the field, the button pressed again every few seconds";
  }

  // Counts each stop of the auto-battle by its reason.
  void WatchAutoBattle() {
    const bool now = IsAutoBattling();
    if (was_auto_battling_ && !now) {
      const std::string why = WhyNotAutoBattling();
      auto_battle_stops_.Set(why, auto_battle_stops_[why].AsInt() + 1);
      Log("soak: the auto-battle stopped:", why);
    }
    has_auto_battled_ = has_auto_battled_ || now;
    was_auto_battling_ = now;
  }

  // Presses the auto-battle button whenever the role has stopped auto-battling, as a person would.
  void KeepAutoFighting() {
    if (GuajiCtrl::Instance->GetGuajiType() == static_cast<int>(GuajiType::Auto)) return;
    if (NowUs() - last_fight_press_us_ < REFILL_SECONDS * 1e6) return;
    last_fight_press_us_ = NowUs();
    PressAutoFight();
  }

  // A few bandits of its own next to it, which hit back.
  void Refill() {
    last_refill_us_ = NowUs();
    own_bandits_.clear();
    for (auto [dx, dy] : {std::pair{3, 0}, std::pair{-3, 1}, std::pair{1, -3}}) {
      const auto spawned = Control("game/scene/spawn", Json::Object({{"role", options_.role},
                                                                     {"dx", dx},
                                                                     {"dy", dy},
                                                                     {"name", "山贼"},
                                                                     {"monster_id", BANDIT_ID},
                                                                     {"hp", BANDIT_HP},
                                                                     {"attack", BANDIT_ATTACK}}));
      if (spawned) own_bandits_.insert((*spawned)["obj_id"].AsInt64());
    }
  }

  bool OwnBanditsGone() const {
    for (int64_t obj_id : own_bandits_)
      if (Scene::Instance->GetObjectByObjId(obj_id) != nullptr) return false;
    return true;
  }

  double SecondsInTheWorld() const { return static_cast<double>(NowUs() - entered_us_) / 1e6; }

  // Each scene it comes into, for its trail.
  void NoteTheScene() {
    const int scene_id = IsInWorld() ? Scene::Instance->GetSceneId() : 0;
    if (scene_id == 0 || scene_id == last_scene_id_) return;
    last_scene_id_ = scene_id;
    const TilePoint at = Scene::Instance->GetMainRole()->GetFightPos();
    Log("soak: in scene", scene_id, "at", at.x, at.y);
  }

  // Prints each new "[Error]" line, counting apart those that fall while the server is away.
  void ScanLog() {
    const std::vector<std::string>& lines = client_.log.Lines();
    for (; scanned_ < lines.size(); ++scanned_) {
      trail_.push_back(fmt::format("{:.1f} s {}", SecondsInTheWorld(), lines[scanned_]));
      if (trail_.size() > TRAIL_LINES) trail_.pop_front();
      if (lines[scanned_].find("[Error]") == std::string::npos) continue;
      is_away_ ? ++fault_errors_ : ++errors_;
      fmt::print("soak-player {}{}: {}\n", options_.role, is_away_ ? " (server away)" : "", lines[scanned_]);
    }
    if (lines.size() > LOG_LINES_KEPT) {
      client_.log.Clear();
      scanned_ = 0;
    }
  }

  void FollowTheReturn() {
    const auto back_at = ServerBackAt(options_.back_file, returns_ + 1);
    if (!back_at) return;
    // The server is back: the player presses the disconnect dialog's button, once it shows and the player
    // has seen it.
    if (Alert* dialog = LoginController::Instance->GetDialogs().GetOpenAlert();
        !pressed_ && dialog != nullptr) {
      if (NowUs() < *back_at + options_.reaction_us) return;
      dialog->OnClickOK();
      pressed_ = true;
      return;
    }
    // Back once in the world with the quest list of the new server, before it has done anything there.
    if (!IsInWorld() || !task_list_came_) return;
    is_away_ = false;
    pressed_ = false;
    ++returns_;
    return_ms_ = static_cast<double>(NowUs() - *back_at) / 1000.0;
    std::vector<std::string> differences;
    if (GameVoManager::Instance->GetMainRoleVo().RoleId() != role_id_) differences.push_back("another role");
    if (kept_) {
      for (std::string& line : Losses(*kept_, RoleState::Now())) differences.push_back(std::move(line));
    }
    for (const std::string& line : differences) {
      differences_.Push(line);
      fmt::print("soak-player {}: after the return, {}\n", options_.role, line);
    }
    state_kept_ = state_kept_ && differences.empty();
    Log("soak: back in the world after", return_ms_, "ms");
    fmt::print("soak-player {} is back in the world\n", options_.role);
    std::fflush(stdout);
    if (phase_ == Phase::Questing) {
      GuideCtrl::Instance->AutoTask().SetOn(true);
      GuideCtrl::Instance->AutoTask().AutoTaskNow();
      last_quest_change_us_ = NowUs();
    } else if (phase_ == Phase::ToTheField) {
      LeaveTheLine();
    } else {
      Refill();
    }
  }

  Options options_;
  test::TestClient client_;
  uint32_t role_id_ = 0;
  Durations frames_{MAX_FRAME_US};
  size_t scanned_ = 0;
  int errors_ = 0;
  int fault_errors_ = 0;
  int disconnects_ = 0;
  int returns_ = 0;
  double return_ms_ = -1;
  bool state_kept_ = true;
  bool is_away_ = false;
  bool pressed_ = false;
  bool is_reviving_ = false;
  int64_t last_refill_us_ = 0;
  int64_t last_teleport_us_ = 0;
  bool teleport_pending_ = false;
  int teleport_refusals_ = 0;
  std::set<int64_t> own_bandits_;
  Phase phase_ = Phase::Questing;
  std::string line_ = "questing";
  int quests_done_ = 0;
  int64_t entered_us_ = 0;
  double line_seconds_ = -1;  // From the entry into the world to the end of the quest line.
  int64_t last_quest_change_us_ = 0;
  int64_t last_tap_us_ = 0;
  int64_t dialog_seen_us_ = 0;
  int64_t window_seen_us_ = 0;
  int64_t dialog_open_since_us_ = 0;
  int dialogs_closed_ = 0;      // NPC dialogs that went nowhere.
  int windows_closed_ = 0;      // Left open by the tutorial, closed by the player.
  int quests_handed_back_ = 0;  // To the loop, after an order of the player's own.
  int quests_taken_up_ = 0;     // After a revive.
  int deaths_ = 0;
  int last_scene_id_ = 0;
  std::string stalled_stands_;     // Where it stood when its line stalled.
  std::deque<std::string> trail_;  // The last log lines, each with its time from the entry into the world.
  int64_t last_fight_press_us_ = 0;
  bool task_list_came_ = false;
  std::optional<RoleState> kept_;
  Json differences_ = Json::Array();
  bool has_auto_battled_ = false;
  bool was_auto_battling_ = false;
  Json auto_battle_stops_ = Json::Object();  // {reason: times}
  Subscription quest_changes_;
};

}  // namespace
}  // namespace ostrel::soak

int main(int argc, char** argv) {
  using namespace ostrel::soak;
  const auto options = Parse(argc, argv);
  if (!options) {
    fmt::print(
        "usage: ostrel-soak-player --url URL --game-port G --account A --role R --back-file F "
        "[--reaction-ms MS]\n");
    return EXIT_FAILURE;
  }
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  // The players share the machine with the server they measure, which players' own machines never do: they
  // give way to it, so that fifty clients loading at once do not stand in its answers' time.
  setpriority(PRIO_PROCESS, 0, PLAYER_NICENESS);
  Player player(*options);
  if (!player.Enter()) return EXIT_FAILURE;
  player.Run();
  player.PrintSummary();
  return EXIT_SUCCESS;
}
