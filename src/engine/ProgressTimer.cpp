/*
 * Draws the part of an image that a turning hand has swept, as a fan of points in fractions of the
 * box. The image and size are copied at creation, so a later setSpriteFrame on the sprite does not
 * reach the timer.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel {

std::shared_ptr<ProgressTimer> ProgressTimer::create(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return nullptr;
  auto timer = std::make_shared<ProgressTimer>();
  timer->image_ = sprite->getImage();
  timer->setContentSize(sprite->getContentSize());
  timer->setAnchorPoint(ANCHOR_CENTER);
  return timer;
}

void ProgressTimer::draw(Canvas& canvas, const DrawState& state) {
  if (percent_ == 0) return;
  // Where the hand meets the edge of the box after this share of a turn.
  const auto edge_at = [this](double turns) {
    const double angle = 2 * std::numbers::pi * (is_reverse_ ? -turns : turns);
    const Vec2 hand{std::sin(angle), std::cos(angle)};
    // Stretched until its longer side is half a box, the hand ends on the edge.
    return ANCHOR_CENTER + hand / (2 * std::max(std::abs(hand.x), std::abs(hand.y)));
  };
  const double swept = percent_ / FULL_PERCENT;
  std::vector<Vec2> fan{ANCHOR_CENTER, edge_at(0)};
  // Without a point at each corner passed, the fan would cut straight across it; 30 percent passes
  // just the one at 0.125.
  for (const double corner : {0.125, 0.375, 0.625, 0.875}) {
    if (corner < swept) fan.push_back(edge_at(corner));
  }
  fan.push_back(edge_at(swept));
  image_.drawFan(canvas, state, getContentSize(), getColor(), fan);
}

}  // namespace ostrel
