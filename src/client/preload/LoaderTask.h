#pragma once

#include <string_view>

namespace ostrel {

// What a task answers each frame. Anything but TASK_STATUS_FINE ends it.
enum TaskStatus {
  TASK_STATUS_NONE = 0,  // Not started.
  TASK_STATUS_EXIT = 1,  // Gives up.
  TASK_STATUS_FINE = 2,  // Goes on.
  TASK_STATUS_DONE = 3,  // Has finished.
};

// One step of start-up, run by MainLoader. It is started in one frame and first updated in the next, and it
// names its successor by pushing it onto the loader's queue before it finishes.
class LoaderTask {
 public:
  virtual ~LoaderTask() = default;

  // The loading screen picks its note by this name.
  virtual std::string_view Name() const { return {}; }

  virtual void Start() = 0;
  virtual TaskStatus Update(double dt) = 0;
  virtual void Stop() = 0;

  // The host's hooks, forwarded to the running serial task.
  virtual void EnterBackground() {}
  virtual void EnterForeground() {}
  virtual void NetStateChanged(int /*net_state*/) {}
};

}  // namespace ostrel
