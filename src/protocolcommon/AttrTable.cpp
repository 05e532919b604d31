/*
 * Picks the default wire type of an attribute slot and carries a whole table to or from a message.
 * AllSlots runs one loop for both directions, so slot order is wire order.
 */
#include "protocolcommon/AttrTable.h"

#include "protocolcommon/CommonReader.h"
#include "engine/base/Text.h"

namespace ostrel {

READ_TYPE GetAttrReadType(int slot) {
  switch (slot) {
    case OBJ_ATTR::ENTITY_X:
    case OBJ_ATTR::ENTITY_Y:
    case OBJ_ATTR::CREATURE_LUCK:
    case OBJ_ATTR::CREATURE_CURSE:
    case OBJ_ATTR::ACTOR_PK_VALUE:
    case OBJ_ATTR::ACTOR_TEAM_ID:
      return READ_TYPE::INT;
    case OBJ_ATTR::CREATURE_HP_RENEW:
      return READ_TYPE::FLOAT;
    default:
      return READ_TYPE::UINT;
  }
}

int64_t AttrTable::GetInt(int slot) const {
  return ToInt64(Get(slot)).value_or(0);
}

void AttrTable::AllSlots(MsgAdapter& io) {
  for (int slot = 0; slot < OBJ_ATTR::MAX; ++slot) {
    double value = Get(slot);
    CommonReader::ReadObjAttr(io, slot, value);
    // When writing, Set would mark absent slots, sent as 0, as present.
    if (io.IsReading()) Set(slot, value);
  }
}

}  // namespace ostrel
