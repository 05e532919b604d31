#include <malloc.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "testserver/run/TestServer.h"

namespace {

constexpr int SERVER_HEAPS = 4;

}  // namespace

int main(int argc, char** argv) {
  using namespace ostrel;

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (std::ranges::find_if(args, [](std::string_view arg) { return arg == "--help" || arg == "-h"; }) !=
      args.end()) {
    Log(testserver::USAGE);
    return EXIT_SUCCESS;
  }
  const auto options = testserver::ServerOptions::Parse(args);
  if (!options) {
    Log(testserver::USAGE);
    return EXIT_FAILURE;
  }

#ifdef __GLIBC__
  // A few heaps for all threads. With one, the game's thread waits on the allocations of the HTTP pool,
  // whose threads serve thousands of map pictures while a crowd of players enters; with one for each thread,
  // each keeps the free memory of the requests it happened to serve, which over a long run adds up to a
  // resident memory that creeps up by megabytes a minute while the memory in use stays flat.
  mallopt(M_ARENA_MAX, SERVER_HEAPS);
#endif

  // Blocked before any thread starts, so that they reach only the wait below.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  std::optional<testserver::TestServer> server;
  try {
    server.emplace(*options);
  } catch (const std::logic_error& fault) {
    // Two features that claim one message, command or hook: the server would serve one of them only.
    ErrorLog("ostrel-server cannot start:", fault.what());
    return EXIT_FAILURE;
  }
  if (!server->Start()) return EXIT_FAILURE;
  Log(fmt::format("ostrel-server ready: http port {}, game port {}", server->HttpPort(), server->GamePort()));

  int received = 0;
  sigwait(&stop_signals, &received);
  Log("ostrel-server stopping");
  return EXIT_SUCCESS;
}
