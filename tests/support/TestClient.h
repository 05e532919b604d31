#pragma once

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel::test {

// The whole client on a TestHost. Its log is kept in `log` and printed when the test fails; an exception that
// escapes the client fails the test unless the test takes it.
//
//   TestClient client({.platform = Platform::ANDROID, .operator_url = server.Url()});
//   ASSERT_TRUE(client.StartGame());
class TestClient : public TestHost {
 public:
  // Nothing runs yet, so the test can still prepare the data path and the device.
  explicit TestClient(const TestOptions& options = {});
  ~TestClient() override;

  // Runs the entry's Start, but no frame.
  void Start();

  // Starts the client unless it runs, and steps it until the player task has built the game.
  // A scripted init query that the test has no reply for gets one that asks for no update.
  [[nodiscard]] bool StartGame();
  bool IsGameStarted() const;

  // The name of the loader's running task; empty between two tasks.
  std::string CurrentTask() const;

  // The messages of the exceptions that have escaped since the last call.
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  LogCapture log;

 private:
  std::vector<std::string> errors_;
  Subscription error_watch_;
};

}  // namespace ostrel::test
