#pragma once

namespace ostrel {

// What the buttons of an item's detail window need to know about the cell that opened it.
struct ItemTipParam {
  int fromIndex = 0;
};

}  // namespace ostrel
