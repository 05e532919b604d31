#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "protocolcommon/AttrTable.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {

// The numbered attribute slots of a record, 0 to OBJ_ATTR::MAX included. A slot is absent until it is set,
// unless the record declares all of them.
class VoSlots {
 public:
  static constexpr int COUNT = OBJ_ATTR::MAX + 1;

  static constexpr bool IsSlot(int slot) { return slot >= 0 && slot < COUNT; }

  bool Has(int slot) const { return IsSlot(slot) && present_[slot]; }
  double Get(int slot) const { return Has(slot) ? values_[slot] : 0; }
  int64_t GetInt(int slot) const;

  // A slot that does not exist is ignored.
  void Set(int slot, double value) {
    if (!IsSlot(slot)) return;
    values_[slot] = value;
    present_[slot] = true;
  }
  // Every slot present, at 0.
  void DeclareAll() {
    values_ = {};
    present_.set();
  }
  // Copies the slots that the table holds; the others keep their values.
  void SetFrom(const AttrTable& table);
  // The slots that a message can carry (all but the last), for code that reads them as a message gives them.
  explicit operator AttrTable() const;

 private:
  std::array<double, COUNT> values_{};
  std::bitset<COUNT> present_;
};

}  // namespace ostrel
