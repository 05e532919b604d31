#pragma once

#include <memory>

#include "engine/Geometry.h"

namespace ostrel {

class AnimateSprite;
class Node;

// An interface effect that plays under `parent` while it flies once from `from` to `to` in `seconds`, along a
// curve whose middle lies `bend` points to the left of the straight way (a negative bend: to the right), and
// is removed when it lands. Nothing for an effect id that is not one.
std::shared_ptr<AnimateSprite> PlayOneFlyEffect(Node& parent, int effect_id, Vec2 from, Vec2 to, double seconds,
                                                double bend, int zorder);

}  // namespace ostrel
