#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel::test {

// One of our programs, found in the folder of the test's own executable, or any program by its full path. It
// runs in the test's working folder unless given another, and never outlives the test.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& working_folder = {});
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // What it has written to standard output and standard error so far.
  std::string Output() const;

  // False when it ends, or a minute passes, without having written `text`.
  bool WaitForOutput(std::string_view text);

  // The exit code; -1 when a signal ended it, as one does after a minute of waiting.
  int Wait();

  // Its process id, for a look at it in /proc while it runs.
  int Pid() const { return pid_; }

  // Sends SIGTERM, then waits.
  int Stop();
  // Sends SIGKILL, then waits.
  int Kill();

 private:
  bool HasEnded();

  int output_;
  int pid_;
  std::optional<int> exit_code_;
};

}  // namespace ostrel::test
