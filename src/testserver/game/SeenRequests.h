#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel::testserver {

// The requests that the game has received, for tests to look at: of each message type the last
// `KEPT_PER_TYPE`, so that a server that runs for hours (a soak moves and strikes thousands of times a
// minute) keeps a record of bounded size. A test looks at a few requests, long before that many come.
class SeenRequests {
 public:
  static constexpr size_t KEPT_PER_TYPE = 1000;

  void Add(uint32_t account_id, uint16_t msg_type, std::string_view body);
  // [{account_id, body}] with the body in base64, oldest first; empty for a type never received.
  Json Of(uint16_t msg_type) const;

 private:
  struct Seen {
    uint32_t account_id = 0;
    std::string body;
  };

  std::map<uint16_t, std::deque<Seen>> seen_;  // By message type.
};

}  // namespace ostrel::testserver
