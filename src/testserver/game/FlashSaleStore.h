#pragma once

#include <cstdint>
#include <optional>

#include "protocolcommon/records/ActivityBlocks.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// The goods a role is offered in a flash sale, with its purchases of each and the next free refresh; kept for
// the sale that began at `sale_start` (server short time) and drawn anew for a later one.
struct StoredFlashSale {
  uint32_t sale_start = 0;
  LimitShopList goods;
};

// The roles' flash-sale goods in the world's store, so that a restart keeps what each role was offered and
// has bought. A read that fails, or a row that cannot be read, is logged and answers nothing; a write
// answers false, with the reason logged and nothing of it kept, when the store fails.
class FlashSaleStore {
 public:
  explicit FlashSaleStore(World& world) : world_(world) {}

  std::optional<StoredFlashSale> Goods(uint32_t role_id);
  bool Save(uint32_t role_id, const StoredFlashSale& sale);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
