#pragma once

#include <string>

#include "client/game/welfare/WelfareData.h"
#include "client/gameui/BaseRender.h"

namespace ostrel {

// One online chest: the time still to wait, "claimable" or "claimed", and a chest that claims when it can
// and otherwise previews its rewards.
class OnlineDrawRender : public RenderOf<OnlineDraw> {
 public:
  // Hours, minutes and seconds as "%02d:%02d:%02d".
  static std::string Clock(int64_t seconds);
  void OnClickChest();
  bool TakesTaps() const { return takes_taps_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  bool takes_taps_ = true;
};

}  // namespace ostrel
