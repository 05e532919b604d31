#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/game/common/ItemConfig.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The configurations of the item kinds, fetched from the server the first time somebody asks for one. Every
// item id has a place in a dense table, so a lookup costs one index. An id that is asked for is queued; one
// zero-delay timer sends all that are queued in batches, after which they count as requested until their
// configuration arrives. Known configurations stay until the client stops.
class ItemConfigCache {
 public:
  enum class State : uint8_t { UNKNOWN, QUEUED, REQUESTED, KNOWN };

  static constexpr size_t BATCH_SIZE = 25;  // Item ids per request.
  static constexpr int ID_COUNT = 65536;    // Item ids are 16-bit on the wire.

  // Sends one request for these ids.
  using Sender = std::function<void(const std::vector<uint16_t>& item_ids)>;

  explicit ItemConfigCache(Sender sender);
  ItemConfigCache(const ItemConfigCache&) = delete;
  ItemConfigCache& operator=(const ItemConfigCache&) = delete;
  ~ItemConfigCache();

  // The configuration, or null while it is unknown, in which case it is fetched once. An id of 0 or one that
  // the wire cannot carry is never fetched.
  const ItemConfig* Get(int item_id);
  // The same without fetching.
  const ItemConfig* Find(int item_id) const;
  State GetState(int item_id) const;

  // Stores a configuration that arrived, asked for or not, in place of an earlier one.
  void Add(const ItemConfigRecord& record);

  // The connection is gone, and the requests with it: whatever is queued or requested becomes unknown, so
  // that the next question after a reconnect asks again.
  void ForgetRequests();

  // Sends whatever is queued now; the batch timer calls it.
  void SendQueued();

 private:
  static bool IsValidId(int item_id) { return item_id > 0 && item_id < ID_COUNT; }

  Sender sender_;
  std::vector<State> states_;
  std::vector<std::unique_ptr<ItemConfig>> configs_;
  std::vector<uint16_t> queued_;     // Ids marked QUEUED, in the order they were asked for.
  std::vector<uint16_t> requested_;  // Ids sent, some of which may have arrived since.
  Subscription batch_timer_;
};

}  // namespace ostrel
