#include <csignal>
#include <cstdlib>

#include "engine/base/Log.h"
#include "testserver/TestServer.h"

int main(int argc, char** argv) {
  using namespace ostrel;

  const auto options = testserver::ServerOptions::Parse({argv + 1, argv + argc});
  if (!options) {
    Log(testserver::USAGE);
    return EXIT_FAILURE;
  }

  // Blocked before any thread starts, so that they reach only the wait below.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  testserver::TestServer server(*options);
  if (!server.Start()) return EXIT_FAILURE;
  Log(fmt::format("ostrel-server ready: http port {}, game port {}", server.HttpPort(), server.GamePort()));

  int received = 0;
  sigwait(&stop_signals, &received);
  Log("ostrel-server stopping");
  return EXIT_SUCCESS;
}
