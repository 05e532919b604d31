#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The tutorial and the beginner auto-quest loop, as the console, the scene and the unlock rules reach them.
class GuidePort : public Port<GuidePort> {
 public:
  static constexpr int AUTO_TASK_LEVEL = 69;

  virtual void StartGuide(int /*guide_id*/) {}
  virtual void SetGuideOpen(bool /*is_open*/) {}  // Switches the whole tutorial on or off.
  virtual void SetGmAuto() {}                     // Lets the auto-quest loop run at every level.
  // Whether the auto-quest loop runs for a role of this level (the NPC dialog presses its button for the
  // role alike): up to level 69, or at every level once the console lets it.
  virtual bool IsAutoTaskLevel(int level) const { return level <= AUTO_TASK_LEVEL; }

  // Holds the automatic quest loop back for that many seconds (plus its own interval).
  virtual void DelayLastTaskTime(double /*seconds*/) {}
  // The player gave an order of their own (a walk, an attack, a window's way there): the automatic quest
  // loop leaves the role to the player until the player gives it back, by a quest row of the tracker or the
  // auto-fight button.
  virtual void OnPlayerOrder() {}
  virtual void GiveBackAutoTask() {}

  // A guide runs and highlights a step on a window other than the NPC dialog.
  virtual bool IsFuncGuideing() const { return false; }
};

}  // namespace ostrel
