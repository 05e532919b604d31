#pragma once

#include <optional>

#include "client/game/specialring/SpecialRingData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/game/role/RoleData.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A step row of the ring list with the row the window shows, which decides the lit stars.
struct RingListEntry {
  SpecialRingRow row;
  int currIndex = 0;
};

// One listed step: the ring (bound, count 1), its name and five stars. A name not yet known is shown when its
// item configuration arrives.
class RingCellRender : public RenderOf<RingListEntry> {
 public:
  static constexpr int STARS = 5;

  int LitStars() const { return lit_stars_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  void ShowName();

  std::optional<BaseCell> cell_;
  Subscription config_listener_;
  int lit_stars_ = 0;
};

// One attribute line: its name, a full-width colon and its value text.
class RingAttrItem : public RenderOf<AttrRow> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
