#pragma once

#include "engine/Percent.h"
#include "engine/Sprite.h"

namespace ostrel {

// Shows a sector of a sprite's picture, swept clockwise from twelve o'clock: a cooldown mask. It is anchored
// at its centre and starts at 0 percent.
class ProgressTimer : public Node {
 public:
  // Null for a null sprite.
  static std::shared_ptr<ProgressTimer> create(const std::shared_ptr<Sprite>& sprite);

  void setPercentage(double percent) { percent_ = ClampPercent(percent); }
  double getPercentage() const { return percent_; }
  void setReverseDirection(bool reverse) { is_reverse_ = reverse; }
  bool isReverseDirection() const { return is_reverse_; }

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image image_;
  double percent_ = 0;
  bool is_reverse_ = false;
};

}  // namespace ostrel
