#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

// Finds the handler of a request by its path, whatever the method.
class HttpRouter {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // A path that ends in "/" also takes everything below it; the longest match wins.
  // Its handler is called with the lock on the server's state held.
  void Add(std::string path, Handler handler) { routes_[std::move(path)] = {std::move(handler), true}; }
  // Its handler guards what it touches itself, and is called without that lock: for slow work that touches
  // no shared state, such as reading or painting files.
  void AddOwnLocked(std::string path, Handler handler) {
    routes_[std::move(path)] = {std::move(handler), false};
  }

  HttpResponse Handle(const HttpRequest& request, std::mutex& state_lock) const;

 private:
  struct Route {
    Handler handler;
    bool takes_state_lock = true;
  };

  // Descending, so that a path comes before its own prefixes.
  std::map<std::string, Route, std::greater<>> routes_;
};

}  // namespace ostrel::testserver
