#pragma once

// The beginner auto-quest loop: up to AutoTaskLevel, every AutoTimeInterval seconds while the role stands
// idle, carries out the tracker's first quest row as if the player had tapped it; and one second after a main
// quest is added or completed (and after the daily and entrust quests that ask for it) continues that quest.
// While something lies on the ground to pick up it leaves the role to auto-battle, and while the player has a
// window open it does nothing, so that no walk or NPC dialog of its own comes over the player's window (nor
// the talk of a walk it gave, when the player opens a window on the way; the player's own taps always talk). An
// order of the player's own holds it back until the player gives it back (a quest row of the tracker, the
// auto-fight button): it never takes the role out of the player's hands.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/ports/GuidePort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct TaskRecord;
using TaskRecordPtr = std::shared_ptr<TaskRecord>;

class AutoTaskLoop {
 public:
  static constexpr int AutoTaskLevel = GuidePort::AUTO_TASK_LEVEL;
  static constexpr int TaskGuideLevel = 69;
  static constexpr double AutoTimeInterval = 3;
  static constexpr double CONTINUE_DELAY = 1;
  static constexpr double DROP_RETRY = 2;

  // What the loop reads and does in the world; DefaultWorld wires it to the scene and the main screen.
  struct World {
    std::function<std::optional<std::vector<TaskRecordPtr>>()>
        task_rows;                                   // None while the tracker has no list.
    std::function<void(const TaskRecord&)> do_task;  // The tracker row's click action.
    std::function<bool()> has_drop;                  // Something within reach to pick up.
    std::function<bool()> is_standing;
    std::function<bool()> next_is_running;
    std::function<int()> scene_id;
    std::function<void(int task_id, int scene_id)> teleport;
    std::function<bool()> is_npc_dialog_open;  // Any of the NPC dialog windows.
    std::function<void()> close_book_dialog;   // The entrust NPC dialog, when open.
    std::function<bool()> is_story_playing;
    // A window of the player's is open (the main screen, the scene's panels and the NPC dialogs aside): the
    // loop leaves the role alone under it.
    std::function<bool()> is_window_open;
  };
  static World DefaultWorld();

  // `overlay_open` tells whether the tutorial highlights a node.
  AutoTaskLoop(World world, std::function<bool()> overlay_open);

  bool IsOn() const { return is_auto_task_; }
  void SetOn(bool on) { is_auto_task_ = on; }
  // Held by the player, the loop neither ticks nor continues quests.
  bool IsHeldByPlayer() const { return held_by_player_; }
  void SetHeldByPlayer(bool held) { held_by_player_ = held; }
  // Lets the loop run at every level.
  void SetAnyLevel() { any_level_ = true; }
  // Whether the loop runs for a role of this level.
  bool RunsAtLevel(int level) const { return LevelAllows(level, AutoTaskLevel); }

  double LastTaskUpdateTime() const { return last_task_update_time_; }
  void MarkNow(double now) { last_task_update_time_ = now; }
  void AutoTaskNow() { last_task_update_time_ -= AutoTimeInterval; }
  void DelayLastTaskTime(double now, double seconds) { last_task_update_time_ = now + seconds; }

  // From the tutorial's frame update.
  void Tick(double now, int level);
  // From the tutorial's quest listener.
  void OnTaskChange(std::string_view reason, int task_id, int level);
  // Continues the quest now, or once the drops around are picked up.
  void AutoDoTask(TaskRecordPtr task);

 private:
  bool LevelAllows(int level, int limit) const { return any_level_ || level <= limit; }
  bool IsWindowOpen() const { return world_.is_window_open && world_.is_window_open(); }
  void Later(TaskRecordPtr task, double seconds);

  World world_;
  std::function<bool()> overlay_open_;
  bool is_auto_task_ = true;
  bool any_level_ = false;
  bool held_by_player_ = false;
  double last_task_update_time_ = 0;
  std::vector<Subscription> timers_;
};

}  // namespace ostrel
