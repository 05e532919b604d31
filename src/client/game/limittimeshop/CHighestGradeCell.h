#pragma once

#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// A showcase item of the flash sale: the item cell with the item's quality effect and no selection frame.
class CHighestGradeCell : public BaseCell {
 public:
  CHighestGradeCell() { SetIsShowEffect(true); }

 protected:
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
