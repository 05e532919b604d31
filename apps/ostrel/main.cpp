#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "client/MainEntry.h"
#include "native/CommandLine.h"
#include "native/headless/HeadlessHost.h"

namespace ostrel {
namespace {

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int /*signal*/) {
  stop_requested = 1;
}

// A run of a given number of frames goes as fast as it can. An open-ended one keeps to the frame rate, so
// that its time-outs and heartbeats mean the same to the servers it talks to.
void RunFrames(Host& host, std::optional<int64_t> frames) {
  for (int64_t frame = 0; frame != frames && host.IsRunning() && !stop_requested; ++frame) {
    const double dt = Director::Instance->getAnimationInterval();
    const auto next_frame = std::chrono::steady_clock::now() + std::chrono::duration<double>(dt);
    host.Frame(dt);
    if (!frames) std::this_thread::sleep_until(next_frame);
  }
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
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  HeadlessHost host(command_line->host);
  bool has_failed = false;
  const Subscription watch = host.error_escaped.Connect([&](const std::string&) { has_failed = true; });
  host.Launch(MainEntry::Create);
  RunFrames(host, command_line->frames);
  host.Shutdown();
  return has_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
