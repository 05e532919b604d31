/*
 * Maps a price's money type to the attribute slot of its balance; an unknown type gives nothing,
 * which callers must test before reading a slot.
 */
#include "testserver/game/PriceMoney.h"

#include "protocolcommon/ObjAttr.h"

namespace ostrel::testserver {

std::optional<uint8_t> PriceSlot(int money_type) {
  switch (money_type) {
    case 0:
      return OBJ_ATTR::ACTOR_BIND_COIN;
    case 1:
      return OBJ_ATTR::ACTOR_COIN;
    case 2:
      return OBJ_ATTR::ACTOR_BIND_GOLD;
    case 3:
      return OBJ_ATTR::ACTOR_GOLD;
    default:
      return std::nullopt;
  }
}

}  // namespace ostrel::testserver
