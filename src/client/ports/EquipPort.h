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
  virtual Subscription NotifyDataChangeCallBack(ChangeObserver /*observer*/) { return {}; }
};

}  // namespace ostrel
