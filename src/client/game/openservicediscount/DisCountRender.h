#pragma once

#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// A gift item of a discount pack: the shared item cell without a selection frame. The revelry discount lists
// its gifts with it too.
class DisCountRender : public BaseCell {
 protected:
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
