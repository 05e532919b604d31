#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "protocolcommon/records/ActivityBlocks.h"
#include "engine/base/Json.h"

namespace ostrel::testserver {

// A role's goods on offer in an event's limited shop: the table rows dealt (by their "index") with the
// purchases of each, the deals so far, which choose the next goods, and the next free deal (server short
// time).
struct GoodsStock {
  int64_t fresh_time = 0;
  int64_t draws = 0;
  std::vector<int64_t> goods;
  std::vector<int64_t> bought;

  // Its fields, kept in a role's record beside the record's own.
  void AddTo(Json& record) const;
  static GoodsStock From(const Json& record);

  // Whether a free deal is due: no goods yet, or their time has come.
  bool IsDue(int64_t short_now) const { return goods.empty() || fresh_time <= short_now; }
  // Deals the next `wanted` rows of the table in turn (after the rows of the deals before), free again
  // `refresh_seconds` from now.
  void DealInTurn(const std::vector<Json>& rows, int64_t wanted, int64_t short_now, int64_t refresh_seconds);
  // The stock as the client is told it.
  LimitShopList Told() const;
  // The table row of the goods at `place` (from 1) when the role may buy it once more; a row without a
  // "limitCount" sells without end. Nothing, logged with `what`, otherwise.
  std::optional<Json> RowToBuy(const std::vector<Json>& rows, uint8_t place, uint32_t role_id,
                               std::string_view what) const;
  // Counts a purchase of the goods at `place` (from 1).
  void CountPurchase(uint8_t place);
};

}  // namespace ostrel::testserver
