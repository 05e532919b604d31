#include "client/preload/MainLoader.h"

#include "client/agent/AgentAdapter.h"
#include "client/preload/MainProber.h"

namespace ostrel {

MainLoader::MainLoader(ViewFactory make_view)
    : Singleton(this, "MainLoader"), make_view_(std::move(make_view)) {}

MainLoader::~MainLoader() {
  Stop();
}

void MainLoader::Start() {
  MainProber::Step(MainProber::STEP_MAIN_LOADER_BEG);
  PushTask(AgentAdapter::Get().StartUp(*this));
}

void MainLoader::Update(double dt) {
  const TaskCall call(*this);
  time_ += dt;
  ForwardNetChanges();
  UpdateSerial(dt);
  UpdateParallel(dt);
  if (view_) view_->Update();
}

void MainLoader::Stop() {
  // The screen may look at the task it follows while it closes, so the tasks are freed last.
  const TaskCall call(*this);
  ++stop_count_;
  if (head_) {
    head_->Stop();
    Retire(std::move(head_));
  }
  queue_.clear();
  while (!parallel_.empty()) {
    auto task = std::move(parallel_.back());
    parallel_.pop_back();
    task->Stop();
    Retire(std::move(task));
  }
  net_changes_.clear();
  CloseView();
}

void MainLoader::Retire(std::unique_ptr<LoaderTask> task) {
  stopped_.push_back(std::move(task));
}

void MainLoader::PushTask(std::unique_ptr<LoaderTask> task) {
  if (task) queue_.push_back(std::move(task));
}

std::unique_ptr<LoaderTask> MainLoader::PopTask() {
  if (queue_.empty()) return nullptr;
  auto task = std::move(queue_.front());
  queue_.pop_front();
  return task;
}

void MainLoader::AddTask(std::unique_ptr<LoaderTask> task) {
  if (!task) return;
  const TaskCall call(*this);
  parallel_.emplace_back(std::move(task))->Start();
}

void MainLoader::OpenView() {
  if (!view_ && make_view_) view_ = make_view_();
}

void MainLoader::EnterBackground() {
  const TaskCall call(*this);
  if (head_) head_->EnterBackground();
}

void MainLoader::EnterForeground() {
  const TaskCall call(*this);
  if (head_) head_->EnterForeground();
}

void MainLoader::NetStateChanged(int net_state) {
  net_changes_.push_back({time_ + NET_STATE_DELAY, net_state});
}

void MainLoader::ForwardNetChanges() {
  while (!net_changes_.empty() && net_changes_.front().due_time <= time_) {
    const int net_state = net_changes_.front().net_state;
    net_changes_.pop_front();
    if (head_) head_->NetStateChanged(net_state);
  }
}

void MainLoader::UpdateSerial(double dt) {
  if (!head_) {
    head_ = PopTask();
    if (!head_) return;
    head_->Start();
    if (view_ && head_) view_->StartTask(*head_);
  } else if (head_->Update(dt) != TASK_STATUS_FINE && head_) {
    if (view_) view_->StopTask(*head_);
    const auto finished = std::move(head_);
    finished->Stop();
  }
}

void MainLoader::UpdateParallel(double dt) {
  // By index and from the back, so that a task may add another; a task that stops the loader ends the pass.
  const int stop_count = stop_count_;
  for (size_t i = parallel_.size(); i-- > 0 && stop_count_ == stop_count;) {
    if (parallel_[i]->Update(dt) == TASK_STATUS_FINE || stop_count_ != stop_count) continue;
    const auto finished = std::move(parallel_[i]);
    parallel_.erase(parallel_.begin() + static_cast<std::ptrdiff_t>(i));
    finished->Stop();
  }
}

}  // namespace ostrel
