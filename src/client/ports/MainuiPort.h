#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The main screen.
class MainuiPort : public Port<MainuiPort> {
 public:
  // Whether the main screen's layout is built.
  virtual bool IsViewLoaded() const { return false; }
  // Releases what there is of it and builds it anew, without opening the window.
  virtual void ReloadView() {}

  // The device's network has changed; a state of 0 reports the game connection as lost.
  virtual void NetStateChanged(int /*net_state*/) {}

  // Shows or hides the hint that other players can be hidden while the frame rate is low.
  // Brings back the main screen's normal layout.
  virtual void ShowMainuiNormalView() {}
  virtual void SetIsLowFpsWarn(bool /*is_warn*/) {}
  // Lets the experience dungeon's button that calls up new monsters be pressed, or not.
  virtual void SetStartSummonMageBtnTouch(bool /*enabled*/) {}
  // The experience dungeon's count of summoning tokens.
  virtual void SetExpFbSummonMageCount(int /*count*/) {}
  // The quest tracker sorts and shows its rows again.
  virtual void OnTaskChange() {}
};

}  // namespace ostrel
