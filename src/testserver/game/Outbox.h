#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testserver {

struct Session;

// The tip of a request the store did not keep: nothing of it was done.
inline constexpr const char* TIP_TRY_AGAIN = "操作失败，请稍后再试";

// What the sessions are sent while a request is served, held until the request's changes are kept: a request
// that the store could not keep takes back all it said, to every session, so that no client is told of a
// change that did not happen. Outside a request a message goes out at once.
class Outbox {
 public:
  // A request begins; one begun inside another ends with it.
  void Begin() { ++depth_; }
  // The request ends: at the outermost end, what was held goes out when `keep`, in the order sent, and is
  // dropped otherwise.
  void End(bool keep);

  bool IsHolding() const { return depth_ > 0; }
  // Holds a message for `session`, or its close after what it was sent before (`msg_type` unused).
  void Hold(Session& session, uint16_t msg_type, std::string_view body);
  void HoldClose(Session& session);

 private:
  struct Held {
    Session* session;
    uint16_t msg_type;
    std::string body;
    bool closes;
  };

  int depth_ = 0;
  std::vector<Held> held_;  // Emptied at each request's end; its room is kept for the next.
};

}  // namespace ostrel::testserver
