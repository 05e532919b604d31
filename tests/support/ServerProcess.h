#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "support/ChildProcess.h"

namespace ostrel::test {

// The server program the tests start: `ostrel-server` beside the test program, or the one the variable
// OSTREL_TEST_SERVER names (an absolute path: the ThreadSanitizer build's server, say).
std::string ServerProgram();

// The settings file with the fixture keys, which the client and the server both read.
std::string TestSettingsPath();

// The real ostrel-server on free loopback ports, with test control on, the fixture keys and a store in memory
// unless the arguments name a --db file.
// Its output is printed when the test fails, and a crash or a leak of the server fails the test.
class ServerProcess {
 public:
  static constexpr int FOR_GOOD = -1;

  // Returns once the server is ready; throws when it does not get there.
  explicit ServerProcess(std::vector<std::string> extra_args = {});
  ~ServerProcess();

  int HttpPort() const { return http_port_; }
  int GamePort() const { return game_port_; }
  std::string Url(std::string_view path = {}) const;

  // Runs a control command and answers its result. A refusal fails the test.
  Json Control(std::string_view command, const Json& args = Json::Object()) const;

  // A GET of one of the server's paths, or a POST with `post`; answers the status, 0 without a reply.
  long Fetch(std::string_view path, std::string& reply, std::optional<std::string> post = std::nullopt) const;

  // The HTTP requests seen below a path prefix: {method, path, target, query, body, status}.
  std::vector<Json> Requests(std::string_view prefix = {}) const;

  // Spoils the next `times` answers below a path prefix; HttpFaults.h lists the kinds and their details.
  void InjectFault(std::string_view prefix, std::string_view kind, int times = 1, Json details = {}) const;

  std::string Output() const { return process_.Output(); }
  int Pid() const { return process_.Pid(); }

  // Ends the server early, for a test of what its clients do then.
  void Stop();
  // Ends it with SIGKILL, which it cannot notice, for a test of what it kept.
  void Kill();

 private:
  void KeepClearOfMidnight() const;
  bool is_new_store_;  // Set before the process starts, which makes the store's file.
  ChildProcess process_;
  int http_port_ = 0;
  int game_port_ = 0;
  bool is_killed_ = false;
};

}  // namespace ostrel::test
