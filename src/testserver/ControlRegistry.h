#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/base/Json.h"
#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

// Thrown by a command that cannot do what it was asked; the test that sent it fails with the text.
struct ControlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The commands through which a test steers and inspects the server: `POST /control/<name>` with JSON
// arguments, answered with JSON. Every service adds its own.
class ControlRegistry {
 public:
  static constexpr std::string_view PATH_PREFIX = "/control/";

  using Command = std::function<Json(const Json& args)>;

  // A second command of one name would hide the first: a fault of the server's make-up, refused at start-up
  // (std::logic_error).
  void Add(std::string name, Command command) {
    const std::string text = name;
    if (!commands_.emplace(std::move(name), std::move(command)).second)
      throw std::logic_error("a second control command " + text);
  }

  // For a caller that is alone with the state, as a test is.
  HttpResponse Handle(const HttpRequest& request) const;
  // Runs the command with `state_lock` held, and only the command: its arguments are read before.
  HttpResponse Handle(const HttpRequest& request, std::mutex& state_lock) const;

 private:
  std::map<std::string, Command> commands_;
};

}  // namespace ostrel::testserver
