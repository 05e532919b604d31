#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "client/MainEntry.h"
#include "engine/base/LogFile.h"
#include "native/CommandLine.h"
#include "native/desktop/DesktopHost.h"
#include "native/headless/HeadlessHost.h"

namespace ostrel {
namespace {

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int /*signal*/) {
  stop_requested = 1;
}

// Runs the client on a host, and answers the program's exit code.
class Run {
 public:
  Run(Host& host, std::optional<int64_t> frames)
      : host_(host),
        frames_(frames),
        watch_(host.error_escaped.Connect([this](const std::string&) { has_failed_ = true; })) {
    host_.Launch(MainEntry::Create);
  }

  void StepUntilDone(const std::function<void()>& step) {
    for (int64_t frame = 0; frame != frames_ && host_.IsRunning() && !stop_requested; ++frame) step();
  }

  int Finish() {
    host_.Shutdown();
    return has_failed_ ? EXIT_FAILURE : EXIT_SUCCESS;
  }

 private:
  Host& host_;
  std::optional<int64_t> frames_;
  bool has_failed_ = false;
  Subscription watch_;
};

// A run of a given number of frames goes as fast as it can. An open-ended one keeps to the frame rate, so
// that its time-outs and heartbeats mean the same to the servers it talks to.
int RunHeadless(const CommandLine& command_line) {
  HeadlessHost host(command_line.host);
  Run run(host, command_line.frames);
  run.StepUntilDone([&] {
    const double dt = Director::Instance->getAnimationInterval();
    const auto next_frame = std::chrono::steady_clock::now() + std::chrono::duration<double>(dt);
    host.Frame(dt);
    if (!command_line.frames) std::this_thread::sleep_until(next_frame);
  });
  return run.Finish();
}

int RunInWindow(const CommandLine& command_line) {
  const auto host = DesktopHost::Create(command_line.host);
  if (!host) return EXIT_FAILURE;
  Run run(*host, command_line.frames);
  if (!host->OpenWindow()) return EXIT_FAILURE;
  run.StepUntilDone([&] { host->Step(); });
  if (!command_line.screenshot.empty() && !host->SaveScreenshot(command_line.screenshot)) return EXIT_FAILURE;
  return run.Finish();
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
  using namespace ostrel;

  const auto command_line = CommandLine::Parse({argv + 1, argv + argc});
  if (!command_line) {
    Log(CommandLine::USAGE);
    return EXIT_FAILURE;
  }
  if (command_line->help) {
    Log(CommandLine::USAGE);
    return EXIT_SUCCESS;
  }
  // Without its file the log goes whole to the terminal, as it would have anyway.
  const std::unique_ptr<LogFile> log_file = LogFile::Open(command_line->log_file);
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  return command_line->headless ? RunHeadless(*command_line) : RunInWindow(*command_line);
}
