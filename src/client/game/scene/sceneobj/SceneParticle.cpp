/*
 * Builds a particle node from a resource id; the sprite shows the PNG, while the node's name keeps
 * the plist path.
 */
#include "client/game/scene/sceneobj/SceneParticle.h"

#include "client/game/common/ResPath.h"
#include "engine/Sprite.h"

namespace ostrel::SceneParticle {

NodePtr Create(int res_id) {
  const std::string path = ResPath::GetParticleSystemPath(res_id);
  NodePtr node = Sprite::create(ResPath::PlistToPngPath(path), false);
  if (node) node->setName(path);
  return node;
}

}  // namespace ostrel::SceneParticle
