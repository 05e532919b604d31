/*
 * Converts slots to whole numbers and to and from an AttrTable, passing on just the slots that are
 * present.
 */
#include "client/game/vo/VoSlots.h"

#include "engine/base/Text.h"

namespace ostrel {

int64_t VoSlots::GetInt(int slot) const {
  // An absent slot gives 0.
  return ToInt64(Get(slot)).value_or(0);
}

VoSlots::operator AttrTable() const {
  AttrTable table;
  for (int slot = 0; slot < OBJ_ATTR::MAX; ++slot) {
    if (present_[slot]) table.Set(slot, values_[slot]);
  }
  return table;
}

void VoSlots::SetFrom(const AttrTable& table) {
  table.ForEach([this](int slot, double value) { Set(slot, value); });
}

}  // namespace ostrel
