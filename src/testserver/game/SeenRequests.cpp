/*
 * Keeps a queue of recent requests for each message type: Add drops the oldest when one is full,
 * and Of lists it in order of arrival.
 */
#include "testserver/game/SeenRequests.h"

#include "engine/base/Digest.h"

namespace ostrel::testserver {

void SeenRequests::Add(uint32_t account_id, uint16_t msg_type, std::string_view body) {
  std::deque<Seen>& kept = seen_[msg_type];
  // Each call adds one entry at most, so testing for equality is enough: the 1001st request of a
  // type pushes out the first.
  if (kept.size() == KEPT_PER_TYPE) kept.pop_front();
  kept.push_back({.account_id = account_id, .body = std::string(body)});
}

Json SeenRequests::Of(uint16_t msg_type) const {
  Json list = Json::Array();
  const auto kept = seen_.find(msg_type);
  if (kept == seen_.end()) return list;
  for (const Seen& seen : kept->second)
    list.Push(Json::Object({{"account_id", seen.account_id}, {"body", Base64Encode(seen.body)}}));
  return list;
}

}  // namespace ostrel::testserver
