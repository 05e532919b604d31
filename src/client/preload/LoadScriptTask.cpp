#include "client/preload/LoadScriptTask.h"

#include "client/PlayerTask.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"

namespace ostrel {

void LoadScriptTask::Start() {
  Log("load_script:Start");
  if (modules_) return;
  modules_ = list_source_();
  task_status_ = modules_ ? TASK_STATUS_FINE : TASK_STATUS_EXIT;
  if (modules_) MainProber::Step(MainProber::STEP_TASK_LOAD_SCRIPT_BEG, load_total());
}

TaskStatus LoadScriptTask::Update(double /*dt*/) {
  for (int step = 0; step < LOAD_STEP && task_status_ == TASK_STATUS_FINE; ++step) {
    if (load_done_ < load_total()) {
      // Counted before it runs, so that a module that throws is not tried again.
      (*modules_)[load_done_++]();
    } else {
      task_status_ = TASK_STATUS_DONE;
      MainLoader::Instance->PushTask(std::make_unique<PlayerTask>());
    }
  }
  return task_status_;
}

void LoadScriptTask::Stop() {
  Log("load_script:Stop");
  if (!modules_) return;
  MainProber::Step(MainProber::STEP_TASK_LOAD_SCRIPT_END, load_total(), load_done_);
  modules_.reset();
  load_done_ = 0;
  task_status_ = TASK_STATUS_NONE;
}

}  // namespace ostrel
