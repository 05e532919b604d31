/*
 * Checks the order in which MainLoader calls its tasks and its view. Tasks and view write their
 * calls into one shared string, and Frame advances the loader and hands that string out, so an
 * expectation lists every traced call since the last one. Pushed tasks run one after another,
 * added tasks run side by side, and Stop ends both kinds along with the view. The last tests stop
 * the loader from inside a task and delay network changes across a change of task.
 */
#include "client/preload/MainLoader.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Writes what happens to it into a shared trace, and gives `last_answer` at its `frames`-th update.
class TracedTask : public LoaderTask {
 public:
  TracedTask(std::string& trace, std::string name, int frames, TaskStatus last_answer)
      : trace_(trace), name_(std::move(name)), frames_(frames), last_answer_(last_answer) {}

  std::string_view Name() const override { return name_; }
  void Start() override { Note("start"); }
  void Stop() override { Note("stop"); }
  void EnterBackground() override { Note("background"); }
  void NetStateChanged(int net_state) override { Note(fmt::format("net{}", net_state)); }
  TaskStatus Update(double) override {
    Note("update");
    // Counts down before comparing: with frames = 2 the first update answers FINE and the second
    // gives last_answer_.
    return --frames_ > 0 ? TASK_STATUS_FINE : last_answer_;
  }

 private:
  void Note(std::string_view what) { trace_ += fmt::format("{}.{} ", name_, what); }

  std::string& trace_;
  std::string name_;
  int frames_;
  TaskStatus last_answer_;
};

class TracedView : public LoaderView {
 public:
  explicit TracedView(std::string& trace) : trace_(trace) {}
  // Shows when the loader destroys the view, which has to come after the tasks have stopped.
  ~TracedView() override { trace_ += "view.closed "; }

  void StartTask(LoaderTask& task) override { trace_ += fmt::format("view.start({}) ", task.Name()); }
  void StopTask(LoaderTask& task) override { trace_ += fmt::format("view.stop({}) ", task.Name()); }
  void Update() override { trace_ += "view "; }

 private:
  std::string& trace_;
};

// Calls `during` from within its Start or its Update, then writes into itself.
class ReentrantTask : public LoaderTask {
 public:
  enum class When { START, UPDATE };

  ReentrantTask(When when, std::function<void()> during) : when_(when), during_(std::move(during)) {}

  void Start() override { Call(When::START); }
  TaskStatus Update(double) override {
    Call(When::UPDATE);
    // By now the loader may have been stopped by during_, so it gets an answer from a task it has
    // already dropped.
    return TASK_STATUS_DONE;
  }
  void Stop() override {}

 private:
  // The counter is written after during_ returns. If the loader destroyed the task while this call
  // was still running, the write would hit freed memory, which a memory checker reports.
  void Call(When when) {
    if (when == when_) during_();
    ++calls_;
  }

  When when_;
  std::function<void()> during_;
  int calls_ = 0;
};

class MainLoaderTest : public testing::Test {
 protected:
  std::unique_ptr<LoaderTask> Task(std::string name, int frames, TaskStatus last_answer = TASK_STATUS_DONE) {
    return std::make_unique<TracedTask>(trace, std::move(name), frames, last_answer);
  }

  // What has happened since the last frame, this one included.
  std::string Frame(double dt = 0.5) {
    // Calls made between frames, such as those of Stop, are still in the trace and come first in
    // the result.
    loader.Update(dt);
    return std::exchange(trace, "");
  }

  // Declared before the loader and therefore destroyed after it, because tasks and the view still
  // write here while the loader is torn down.
  std::string trace;
  MainLoader loader{[this] { return std::make_unique<TracedView>(trace); }};
};

TEST_F(MainLoaderTest, RunsSerialTasksInTurnWithTheScreenInsideTheirStartAndStop) {
  loader.OpenView();
  // The second call changes nothing: the trace has one "view" per frame and no "view.closed".
  loader.OpenView();
  loader.PushTask(Task("a", 2));
  // A null task is ignored and does not cost a frame between "a" and "b".
  loader.PushTask(nullptr);
  loader.PushTask(Task("b", 1, TASK_STATUS_NONE));

  // Starting takes a frame of its own, and the first update comes in the next. The view hears of a
  // start after the task has started and of a stop before it stops, so the task is running both
  // times.
  EXPECT_EQ(Frame(), "a.start view.start(a) view ");
  EXPECT_EQ(Frame(), "a.update view ");
  EXPECT_EQ(Frame(), "a.update view.stop(a) a.stop view ");
  EXPECT_EQ(Frame(), "b.start view.start(b) view ");
  EXPECT_EQ(Frame(), "b.update view.stop(b) b.stop view ");
  EXPECT_EQ(Frame(), "view ");
}

TEST_F(MainLoaderTest, ParallelTasksStartAtOnceAndRunLastFirst) {
  loader.AddTask(Task("p", 2));
  loader.AddTask(Task("q", 1, TASK_STATUS_EXIT));
  // Unlike serial tasks, parallel ones are updated in their first frame too. They start in the
  // order added but update from the last to the first, so "q" can leave without disturbing the
  // turn of "p".
  EXPECT_EQ(Frame(), "p.start q.start q.update q.stop p.update ");
  EXPECT_EQ(Frame(), "p.update p.stop ");
}

TEST_F(MainLoaderTest, StopEndsWhatRunsAndNeverTouchesTheQueue) {
  loader.OpenView();
  loader.PushTask(Task("head", 9));
  loader.PushTask(Task("queued", 9));
  loader.AddTask(Task("p", 9));
  loader.AddTask(Task("q", 9));
  Frame();

  loader.Stop();
  // The serial task stops first, then the parallel ones from the last to the first, then the view
  // closes. "queued" never started and so gets no stop.
  EXPECT_EQ(Frame(), "head.stop q.stop p.stop view.closed ");
}

TEST_F(MainLoaderTest, ATaskMayStopTheLoaderFromWithinItsOwnCalls) {
  using When = ReentrantTask::When;
  const auto stop = [this] { loader.Stop(); };
  for (const When when : {When::START, When::UPDATE}) {
    loader.OpenView();
    loader.PushTask(std::make_unique<ReentrantTask>(when, stop));
    loader.PushTask(Task("queued", 9));
    // The task starts in the first frame and updates in the second, so after two frames either
    // variant has called Stop.
    Frame();
    Frame();
    EXPECT_EQ(loader.GetCurrentTask(), nullptr);
    EXPECT_EQ(loader.GetView(), nullptr);
    EXPECT_EQ(Frame(), "");

    loader.AddTask(Task("p", 9));
    loader.AddTask(std::make_unique<ReentrantTask>(when, stop));
    // The stopping task was added last and has its turn first, so "p" is stopped without a single
    // update.
    EXPECT_EQ(Frame(), "p.start p.stop ");
    EXPECT_EQ(Frame(), "");
  }
}

TEST_F(MainLoaderTest, EachNetworkChangeReachesTheTaskThatRunsOneSecondLater) {
  loader.PushTask(Task("a", 2));
  loader.PushTask(Task("b", 9));
  Frame();
  loader.NetStateChanged(0);
  loader.EnterBackground();
  // Background notices arrive at once, while the network change waits.
  EXPECT_EQ(Frame(0.5), "a.background a.update ");
  loader.NetStateChanged(2);
  // One second has passed since state 0 was reported, so "a" still gets it just before its last
  // update.
  EXPECT_EQ(Frame(0.5), "a.net0 a.update a.stop ");
  EXPECT_EQ(Frame(0.25), "b.start ");
  // State 2 was reported while "a" ran, but its second ends now and it goes to "b". The two
  // changes keep their own delays and are not merged.
  EXPECT_EQ(Frame(0.25), "b.net2 b.update ");
}

}  // namespace
}  // namespace ostrel
