#pragma once

#include "client/ports/Port.h"

namespace ostrel {

struct ItemRecord;

// Where a detail window was opened from, which decides its buttons.
namespace EquipTip {
inline constexpr int FROME_BROWSE_ROLE = 6;  // Another role's item.
}  // namespace EquipTip

// Items, the bag and the item detail windows.
class ItemPort : public Port<ItemPort> {
 public:
  // Opens the item's detail window, once its configuration has arrived.
  virtual void OpenItem(const ItemRecord& /*item*/, int /*origin*/) {}
};

}  // namespace ostrel
