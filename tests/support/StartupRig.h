#pragma once

#include "client/preload/LoadingScreen.h"
#include "client/utils/HttpClient.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel::test {

// An iPhone whose loader and loading screen run one chosen start-up task, over scripted HTTP. The task's
// successor is not started. The content network is http://cdn, with http://cdn2 as its alternate.
class StartupRig : public TestHost {
 public:
  StartupRig();

  // Starts the task, in a frame of its own.
  template <class Task, class... Args>
  Task& Run(Args... args) {
    loader.PushTask(std::make_unique<Task>(std::move(args)...));
    Step();
    return static_cast<Task&>(*loader.GetCurrentTask());
  }

  bool IsTaskOver() const { return loader.GetCurrentTask() == nullptr; }

  LoadingScreen& Screen() const { return static_cast<LoadingScreen&>(*loader.GetView()); }
  std::string Note() const;

  LogCapture log;
  HttpClient http_client;
  MainLoader loader{LoadingScreen::Create};
  std::string successor;  // The name of the task that was pushed, if any.
};

}  // namespace ostrel::test
