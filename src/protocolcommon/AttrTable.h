#pragma once

#include <array>
#include <cstdint>

#include "protocolcommon/MsgAdapter.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {

enum class READ_TYPE { UINT, INT, FLOAT };

// How a slot travels where a message gives it no width of its own.
READ_TYPE GetAttrReadType(int slot);

// The attribute slots that a message carries, each present or not. A double holds all three wire types
// exactly; values that come from the wire are finite and fit an int64_t.
class AttrTable {
 public:
  bool Has(int slot) const { return slot >= 0 && slot < OBJ_ATTR::MAX && present_[slot]; }
  double Get(int slot) const { return Has(slot) ? values_[slot] : 0; }
  int64_t GetInt(int slot) const;

  // A slot that does not exist is ignored.
  void Set(int slot, double value) {
    if (slot < 0 || slot >= OBJ_ATTR::MAX) return;
    values_[slot] = value;
    present_[slot] = true;
  }
  void Clear() { present_ = {}; }

  // Calls `visit(slot, value)` for each slot that is present, in rising order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int slot = 0; slot < OBJ_ATTR::MAX; ++slot) {
      if (present_[slot]) visit(static_cast<OBJ_ATTR::Slot>(slot), values_[slot]);
    }
  }

  // For `Fields`: the given slots in turn, each as an integer of type `Wire`.
  template <class Wire, class... Slot>
  void Slots(MsgAdapter& io, Slot... slots) {
    (OneSlot<Wire>(io, slots), ...);
  }

  // For `Fields`: every slot in rising order, each by its own read type.
  void AllSlots(MsgAdapter& io);

 private:
  template <class Wire>
  void OneSlot(MsgAdapter& io, int slot) {
    if (io.IsReading()) {
      Set(slot, Value<Wire>(io, 0));
    } else {
      Value<Wire>(io, static_cast<Wire>(GetInt(slot)));
    }
  }

  std::array<double, OBJ_ATTR::MAX> values_{};
  std::array<bool, OBJ_ATTR::MAX> present_{};
};

}  // namespace ostrel
