#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

class ControlRegistry;

// Spoils the answers below a path prefix when a test asks for it.
//
//   http_fault {prefix, kind, times = 1 (-1: for good)}, where kind is one of
//       "delay" {seconds}, "error" {status = 500}, "body" {body}, "empty", "broken_json",
//       "corrupt" (same size, other bytes), "truncate" (the connection drops halfway)
//   http_clear_faults
class HttpFaults {
 public:
  explicit HttpFaults(ControlRegistry& control);

  // Applies the oldest fault that is left for the path. Safe to call from any thread.
  void Apply(const std::string& path, HttpResponse& response);

 private:
  struct Fault {
    std::string prefix;
    int times = 1;
    std::function<void(HttpResponse&)> spoil;
  };

  std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace ostrel::testserver
