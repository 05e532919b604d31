#pragma once

#include <memory>

namespace ostrel {

class LoaderTask;
class LoadingScreen;

// Follows one start-up task on the loading screen: words its note and moves its stages of the bar.
class NoteView {
 public:
  // Starts the view for the task; null for a task that has none.
  static std::unique_ptr<NoteView> Start(LoaderTask& task, LoadingScreen& screen);

  virtual ~NoteView() = default;

  virtual void Update() = 0;
  // The task is over: completes its stages.
  virtual void Finish() = 0;
};

}  // namespace ostrel
