#pragma once

#include <memory>

#include "engine/widgets/XImage.h"

namespace ostrel {

// The dial's common attack button: attacks on a tap, picks targets on a vertical swipe. It never cools down.
class MainuiSkillCommonItem {
 public:
  static constexpr double SIZE = 113;
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr double RING_SECONDS = 0.3;
  static constexpr double RING_SCALE = 0.83;

  MainuiSkillCommonItem();

  const std::shared_ptr<Widget>& GetView() const { return view_; }
  bool IsInCD() const { return false; }

  void PlayUpEffect();
  void PlayDownEffect();
  void PlayInsideEffect();
  void StopInsideEffect();
  void PlayExteriorEffect();

 private:
  void PlaySwipe(bool is_up);

  std::shared_ptr<Widget> view_;
  std::shared_ptr<XImage> inside_effect_;
};

}  // namespace ostrel
