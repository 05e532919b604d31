#pragma once

#include "client/preload/LoaderTask.h"
#include "client/preload/RequireList.h"

namespace ostrel {

// Loads the game's modules, a few per frame so that the loading screen keeps moving, and then hands over to
// the player task.
class LoadScriptTask : public LoaderTask {
 public:
  using ListSource = std::function<std::optional<ModuleList>()>;

  static constexpr std::string_view NAME = "load_script";
  static constexpr int LOAD_STEP = 3;

  explicit LoadScriptTask(ListSource list_source = RequireList) : list_source_(std::move(list_source)) {}

  std::string_view Name() const override { return NAME; }
  void Start() override;
  TaskStatus Update(double dt) override;
  void Stop() override;

  // What the loading screen shows.
  TaskStatus task_status() const { return task_status_; }
  int load_total() const { return modules_ ? static_cast<int>(modules_->size()) : 0; }
  int load_done() const { return load_done_; }

 private:
  ListSource list_source_;
  std::optional<ModuleList> modules_;  // Set while the task is started.
  int load_done_ = 0;
  TaskStatus task_status_ = TASK_STATUS_NONE;
};

}  // namespace ostrel
