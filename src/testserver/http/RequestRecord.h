#pragma once

#include <vector>

#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

class ControlRegistry;

// The requests that the server has answered, for tests to look at.
//
//   http_requests {prefix} -> [{method, path, target, query: {...}, body, status}], oldest first
//   http_clear_requests
class RequestRecord {
 public:
  explicit RequestRecord(ControlRegistry& control);

  void Add(const HttpRequest& request, int status);

 private:
  std::vector<Json> requests_;
};

}  // namespace ostrel::testserver
