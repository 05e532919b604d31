#pragma once

#include <mutex>
#include <string>

#include "engine/base/Json.h"
#include "testserver/ControlRegistry.h"
#include "testserver/ServerOptions.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {

// What the services of one server share.
struct ServerContext {
  // "http://127.0.0.1:<http_port>"
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(http_port); }

  ServerOptions options;
  Json settings;
  HttpRouter http;
  ControlRegistry control;

  // The ports in use, which differ from the options' when those ask for free ones.
  int http_port = 0;
  int game_port = 0;

  // The one lock on all state. HTTP handlers and control commands are called with it held; a service with
  // a thread of its own takes it around each piece of work.
  std::mutex mutex;
};

// One job of the server. It adds its routes and commands to the context when it is constructed.
class Service {
 public:
  virtual ~Service() = default;

  // Loads files and opens ports, before the first request. False, with the reason logged, ends the program.
  virtual bool Start() { return true; }
};

}  // namespace ostrel::testserver
