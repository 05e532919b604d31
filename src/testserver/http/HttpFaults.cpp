/*
 * Spoils HTTP answers on demand: control commands fill and clear a list of faults, and Apply runs
 * at most one of them on a response. The mutex guards the list between the two.
 */
#include "testserver/http/HttpFaults.h"

#include <algorithm>

#include "testserver/ControlRegistry.h"

namespace ostrel::testserver {
namespace {

constexpr int HTTP_SERVER_ERROR = 500;
constexpr double MAX_DELAY = 3600;

// Overwrites the whole response, not just status and body, so nothing set on it earlier remains.
std::function<void(HttpResponse&)> Replace(int status, std::string body) {
  return [replacement = HttpResponse{status, std::move(body)}](HttpResponse& r) { r = replacement; };
}

// Arguments are read when the fault is registered, so an unknown kind fails the command.
std::function<void(HttpResponse&)> MakeSpoiler(const Json& args) {
  const std::string kind = args["kind"].AsString();
  if (kind == "error") return Replace(args["status"].AsInt(HTTP_SERVER_ERROR), "injected error");
  if (kind == "body") return Replace(HTTP_OK, args["body"].AsString());
  if (kind == "empty") return Replace(HTTP_OK, "");
  if (kind == "broken_json") return Replace(HTTP_OK, R"({"ret": [0,)");
  if (kind == "truncate") return [](HttpResponse& r) { r.truncate = true; };
  if (kind == "corrupt") {
    return [](HttpResponse& r) {
      // Flips the lowest bit, so 'a' (0x61) becomes '`' (0x60) and the length stays.
      for (char& byte : r.body) byte ^= 1;
    };
  }
  if (kind == "delay") {
    return [delay = std::min(args["seconds"].AsDouble(), MAX_DELAY)](HttpResponse& r) { r.delay = delay; };
  }
  throw ControlError("unknown kind of fault: " + kind);
}

}  // namespace

HttpFaults::HttpFaults(ControlRegistry& control) {
  control.Add("http_fault", [this](const Json& args) {
    // Built before it is added, so a throw leaves the list unchanged.
    Fault fault{args["prefix"].AsString(), args["times"].AsInt(1), MakeSpoiler(args)};
    const std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
    return Json();
  });
  control.Add("http_clear_faults", [this](const Json&) {
    const std::lock_guard lock(mutex_);
    faults_.clear();
    return Json();
  });
}

void HttpFaults::Apply(const std::string& path, HttpResponse& response) {
  const std::lock_guard lock(mutex_);
  // Used-up faults stay in the list with times at 0 and are passed over.
  const auto fault = std::ranges::find_if(
      faults_, [&](const Fault& each) { return each.times != 0 && path.starts_with(each.prefix); });
  if (fault == faults_.end()) return;
  fault->spoil(response);
  // A negative count is not lowered, so that fault lasts until cleared.
  if (fault->times > 0) --fault->times;
}

}  // namespace ostrel::testserver
