#pragma once

#include "engine/Node.h"

namespace ostrel::SceneParticle {

// Resource ids above this one name particle systems; those up to it, frame animations.
inline constexpr int PARTICLE_RES_BEGIN = 10000;

inline bool IsParticleSystem(int res_id) {
  return res_id > PARTICLE_RES_BEGIN;
}

// The particle system "res/ps/<id>.plist" as a node, drawn from the picture beside the file; null, with the
// picture's error logged, when it is missing.
NodePtr Create(int res_id);

}  // namespace ostrel::SceneParticle
