#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "testserver/store/Database.h"

namespace ostrel::testserver {

// An item on the consignment market: its seller's item (by series, on the market page of the seller's
// items), the price in the money of `money_type`, and when the listing ends (unix time).
struct StoredListing {
  uint32_t handle = 0;
  uint32_t role_id = 0;
  uint64_t series = 0;
  uint32_t price = 0;
  uint8_t money_type = 0;
  int64_t end_time = 0;
};

// The consignment market's listings in the store. A read that fails is logged and answers nothing; a write
// answers false, with the reason logged and nothing of it kept, when the store fails. Inside another's
// transaction a write is part of it.
class ConsignStore {
 public:
  explicit ConsignStore(Database& database) : database_(database) {}

  // Every listing, or the role's own, oldest first (by handle).
  std::vector<StoredListing> All(std::optional<uint32_t> role_id = std::nullopt);
  std::optional<StoredListing> Find(uint32_t handle);

  // The listing gets the next handle; `listing.handle` is not read.
  bool Add(const StoredListing& listing);
  // False for a handle that is not listed.
  bool Drop(uint32_t handle);
  // Every listing of the role ends at `end_time`.
  bool EndAll(uint32_t role_id, int64_t end_time);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
