#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "client/preload/LoaderTask.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The screen that covers start-up. It sees a task after its Start and for the last time before its Stop.
class LoaderView {
 public:
  virtual ~LoaderView() = default;

  virtual void StartTask(LoaderTask& task) = 0;
  virtual void StopTask(LoaderTask& task) = 0;
  virtual void Update() = 0;
};

// Runs the start-up tasks one after another. The last one, the player task, never finishes, so the loader
// owns the game for the rest of the run.
class MainLoader : public Singleton<MainLoader> {
 public:
  using ViewFactory = std::function<std::unique_ptr<LoaderView>()>;

  // Seconds by which a network change is held back from the task.
  static constexpr double NET_STATE_DELAY = 1;

  // Without a factory the tasks run with no screen.
  explicit MainLoader(ViewFactory make_view = {});
  ~MainLoader();

  // Opens the screen and queues the channel's first task.
  void Start();
  void Update(double dt);

  // Stops the running tasks, drops the queued ones unstarted and closes the screen.
  void Stop();

  void PushTask(std::unique_ptr<LoaderTask> task);
  std::unique_ptr<LoaderTask> PopTask();  // The oldest queued task, or null.

  // Starts a task that runs beside the serial ones.
  void AddTask(std::unique_ptr<LoaderTask> task);

  // The serial task that runs, or null.
  LoaderTask* GetCurrentTask() const { return head_.get(); }

  void OpenView();
  void CloseView() { view_.reset(); }
  LoaderView* GetView() const { return view_.get(); }

  void EnterBackground();
  void EnterForeground();
  void NetStateChanged(int net_state);

 private:
  struct NetChange {
    double due_time;
    int net_state;
  };

  // Keeps the tasks that Stop ends alive until no call of a task is in progress, since a task may stop the
  // loader from within its own Start, Update or hook.
  class TaskCall {
   public:
    explicit TaskCall(MainLoader& loader) : loader_(loader) { ++loader_.task_calls_; }
    TaskCall(const TaskCall&) = delete;
    TaskCall& operator=(const TaskCall&) = delete;
    ~TaskCall() {
      if (--loader_.task_calls_ == 0) loader_.stopped_.clear();
    }

   private:
    MainLoader& loader_;
  };

  void Retire(std::unique_ptr<LoaderTask> task);
  void ForwardNetChanges();
  void UpdateSerial(double dt);
  void UpdateParallel(double dt);

  ViewFactory make_view_;
  std::deque<std::unique_ptr<LoaderTask>> queue_;
  std::unique_ptr<LoaderTask> head_;
  std::vector<std::unique_ptr<LoaderTask>> parallel_;
  std::unique_ptr<LoaderView> view_;
  std::deque<NetChange> net_changes_;
  double time_ = 0;
  int task_calls_ = 0;
  int stop_count_ = 0;  // Tells a pass in progress that Stop has ended it.
  std::vector<std::unique_ptr<LoaderTask>> stopped_;
};

}  // namespace ostrel
