#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

class ControlRegistry;

// The requests that the server has answered, for tests to look at: the last `KEPT`, so that a server that
// runs for long (fifty players of a soak fetch some twenty thousand map pictures) keeps a record of bounded
// size. A test looks at a few requests, long before that many come.
//
//   http_requests {prefix} -> [{method, path, target, query: {...}, body, status}], oldest first
//   http_clear_requests
class RequestRecord {
 public:
  explicit RequestRecord(ControlRegistry& control);

  static constexpr size_t KEPT = 5000;

  // Safe to call from any thread.
  void Add(const HttpRequest& request, int status);

 private:
  std::mutex mutex_;
  std::deque<Json> requests_;
};

}  // namespace ostrel::testserver
