#pragma once

#include <functional>
#include <map>
#include <optional>

#include "client/gameui/AnyValue.h"
#include "client/ports/Port.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A role's equipment by EquipIndex slot, in records that an item cell reads.
using WornItems = std::map<int, AnyValue>;

// What the main role wears.
class EquipPort : public Port<EquipPort> {
 public:
  // Hears the slot that has changed, or none when the whole list has.
  using ChangeObserver = std::function<void(std::optional<int> slot)>;

  virtual WornItems GetDataList() const { return {}; }
  virtual AnyValue GetGridData(int /*slot*/) const { return {}; }
  // The position of one hand (0 or 1) of an item type: bracelets and rings have two; -1 for a type that is
  // not worn.
  virtual int GetEquipIndexByType(int /*item_type*/, int /*hand*/) const { return -1; }
  virtual Subscription NotifyDataChangeCallBack(ChangeObserver /*observer*/) { return {}; }
};

}  // namespace ostrel
