#pragma once

#include "client/game/mainui/MainuiCtrl.h"

namespace ostrel {

// Shows or hides the main screen's tracker and top icon row, which the dungeon panels take the place of.
inline void SetFubenShieldVisible(bool visible) {
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->SetFubenShieldVisible(visible);
}

}  // namespace ostrel
