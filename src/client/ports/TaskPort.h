#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// Quests and the tutorial.
class TaskPort : public Port<TaskPort> {
 public:
  virtual void StartGuide(int /*guide_id*/) {}
  virtual void SetGuideOpen(bool /*is_open*/) {}  // Switches the whole tutorial on or off.
  virtual void SetGmAuto() {}                     // Switches the quest guide's GM auto mode on.
};

}  // namespace ostrel
