/*
 * Keeps JSON copies of answered requests in a bounded queue, which Add fills and two control
 * commands filter or empty, under one mutex.
 */
#include "testserver/http/RequestRecord.h"

#include "testserver/ControlRegistry.h"

namespace ostrel::testserver {

RequestRecord::RequestRecord(ControlRegistry& control) {
  control.Add("http_requests", [this](const Json& args) {
    // Without a prefix this is empty, and every path starts with the empty string, so the whole
    // record is returned.
    const std::string prefix = args["prefix"].AsString();
    const std::lock_guard lock(mutex_);
    Json found = Json::Array();
    for (const Json& request : requests_) {
      if (request["path"].AsString().starts_with(prefix)) found.Push(request);
    }
    return found;
  });
  control.Add("http_clear_requests", [this](const Json&) {
    const std::lock_guard lock(mutex_);
    requests_.clear();
    return Json();
  });
}

// The copy is built before the lock is taken, so a large body does not hold up other threads.
void RequestRecord::Add(const HttpRequest& request, int status) {
  Json kept = Json::Object({{"method", request.method},
                            {"path", request.path},
                            {"target", request.target},
                            {"query", request.query},
                            {"body", request.body},
                            {"status", status}});
  const std::lock_guard lock(mutex_);
  if (requests_.size() == KEPT) requests_.pop_front();
  requests_.push_back(std::move(kept));
}

}  // namespace ostrel::testserver
