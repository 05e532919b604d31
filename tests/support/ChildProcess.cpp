/*
 * Runs a program as a child whose output gathers in an in-memory file that can be read at any
 * time. The constructor forks and executes; HasEnded reaps the child once and stores exit_code_,
 * on which waiting and signalling depend.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/PollUntil.h"

namespace ostrel::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& working_folder)
    // A file, not a pipe: the child must never block because nobody reads.
    : output_(memfd_create(program.c_str(), MFD_CLOEXEC)) {
  const std::string path = std::filesystem::read_symlink("/proc/self/exe").replace_filename(program);
  // The argument array is built before the fork, because the child of a process with several
  // threads should not allocate memory before execv.
  std::vector<const char*> argv = {path.c_str()};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);

  // Writes through one shared offset are not atomic, and the child has many threads.
  fcntl(output_, F_SETFL, O_APPEND);
  pid_ = fork();
  // A failed fork counts as already ended. Otherwise Stop and Kill would pass -1 to kill, which
  // signals every process it may reach.
  if (pid_ < 0) exit_code_ = -1;
  if (pid_ != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  dup2(output_, STDOUT_FILENO);
  dup2(output_, STDERR_FILENO);
  closefrom(STDERR_FILENO + 1);
  if (!working_folder.empty() && chdir(working_folder.c_str()) != 0) _exit(EXIT_FAILURE);
  execv(argv[0], const_cast<char**>(argv.data()));
  // _exit skips the exit handlers and stream buffers copied from the test process.
  _exit(EXIT_FAILURE);
}

ChildProcess::~ChildProcess() {
  Stop();
  close(output_);
}

std::string ChildProcess::Output() const {
  std::string text;
  char buffer[BUFSIZ];
  for (ssize_t count; (count = pread(output_, buffer, sizeof buffer, std::ssize(text))) > 0;) {
    text.append(buffer, count);
  }
  return text;
}

bool ChildProcess::WaitForOutput(std::string_view text) {
  const auto written = [&] { return Output().find(text) != std::string::npos; };
  PollUntil([&] { return written() || HasEnded(); });
  // Looks once more, since the last output may arrive between the search and the child's end.
  return written();
}

int ChildProcess::Wait() {
  const auto ended = [this] { return HasEnded(); };
  while (!PollUntil(ended)) kill(pid_, SIGKILL);
  return *exit_code_;
}

int ChildProcess::Stop() {
  if (!HasEnded()) kill(pid_, SIGTERM);
  return Wait();
}

int ChildProcess::Kill() {
  if (!HasEnded()) kill(pid_, SIGKILL);
  return Wait();
}

bool ChildProcess::HasEnded() {
  int status = 0;
  // Once reaped, the id may belong to another process, so it is not waited for again.
  if (!exit_code_ && waitpid(pid_, &status, WNOHANG) == pid_) {
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return exit_code_.has_value();
}

}  // namespace ostrel::test
