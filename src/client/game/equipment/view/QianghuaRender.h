#pragma once

#include "client/game/equipment/EquipmentConsts.h"
#include "client/gameui/BaseRender.h"

namespace ostrel {

// A strengthen slot: the position's icon and, from level 1, its level as "+N". It takes the layout of the
// page's large cell.
class QianghuaRender : public RenderOf<StrengthenRecord> {
 public:
  static constexpr double LEVEL_FONT_SIZE = 18;

  // The slot it shows, or none while it has no record.
  std::optional<int> GetSlot() const;

 protected:
  void OnFlush() override;
};

}  // namespace ostrel
