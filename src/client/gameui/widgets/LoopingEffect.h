#pragma once

#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

// Plays an animation without end, at the pace of the effects on cells and bars.
inline void PlayLoopingEffect(AnimateSprite& sprite, const ResPath::AnimPath& animation) {
  constexpr double FRAME_SECONDS = 0.17;
  sprite.setAnimate(animation.path, animation.name, COMMON_CONSTS::MAX_LOOPS, FRAME_SECONDS);
}

}  // namespace ostrel
