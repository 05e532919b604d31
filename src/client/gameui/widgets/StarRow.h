#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class Node;

// A row of grade stars over their locked pictures: a lit star glows (interface effect 911). When fewer stars
// are to be lit, the highest goes out first and the rest follow a share of a second apart, each falling
// (interface effect 910, once) as it goes out.
class StarRow {
 public:
  static constexpr int LIT_EFFECT = 911;
  static constexpr int FALL_EFFECT = 910;

  StarRow() = default;
  StarRow(const StarRow&) = delete;  // Its timers hold it.
  StarRow& operator=(const StarRow&) = delete;

  // Makes one star at each of `places` on `parent`, all unlit; the glows and falls at `zorder`.
  void Create(Node& parent, const std::vector<Vec2>& places, int zorder);
  // Lights the first `lit` stars at once and puts the other lit ones out, the highest first.
  void Show(int lit);
  int LitCount() const;
  void Reset();  // Once the parent's nodes are released.

  // Seconds before star k (from 1) of `count` goes out: (count − k) / count, so the highest goes at once.
  static double PutOutDelay(int k, int count);

 private:
  struct Star {
    std::shared_ptr<AnimateSprite> light;
    std::shared_ptr<AnimateSprite> fall;
    Subscription put_out;
  };

  void PutOut(size_t k);

  std::vector<Star> stars_;
  int zorder_ = 0;
};

}  // namespace ostrel
