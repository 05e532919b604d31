#pragma once

#include <memory>

namespace ostrel {

class AnimateSprite;
class Node;

// The glow that marks a button with something to claim or buy (interface effect 24, by default a little wider
// and higher than the button), made the first time it shows and then shown or hidden.
class ButtonGlow {
 public:
  static constexpr int EFFECT = 24;
  static constexpr double SCALE_X = 1.1;
  static constexpr double SCALE_Y = 1.2;
  static constexpr int ZORDER = 10;

  ButtonGlow() = default;
  ButtonGlow(double scale_x, double scale_y) : scale_x_(scale_x), scale_y_(scale_y) {}

  void Show(Node& button, bool shown);
  bool IsShown() const;
  void Reset() { glow_.reset(); }  // Once the button's nodes are released.

 private:
  std::shared_ptr<AnimateSprite> glow_;
  double scale_x_ = SCALE_X;
  double scale_y_ = SCALE_Y;
};

}  // namespace ostrel
