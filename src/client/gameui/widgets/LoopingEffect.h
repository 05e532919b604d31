#pragma once

#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

// Plays an animation, by default without end, at the pace of the effects on cells, bars and icons.
inline void PlayLoopingEffect(AnimateSprite& sprite, const ResPath::AnimPath& animation,
                              int loops = COMMON_CONSTS::MAX_LOOPS) {
  constexpr double FRAME_SECONDS = 0.17;
  sprite.setAnimate(animation.path, animation.name, loops, FRAME_SECONDS);
}

}  // namespace ostrel
