#pragma once

#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// The item cell of reward lists: it never shows a selection.
class CommonCell : public BaseCell {
 public:
  using BaseCell::BaseCell;

 protected:
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
