/*
 * Turns a decoration's configuration row into the one visual on its model. Loading copies the
 * row's ids, and InitAnimation then chooses by them, so loading has to come first. A particle
 * system wins over the rest; otherwise a nonzero effect id selects the effect's sheet, and zero
 * the decoration's own.
 */
#include "client/game/scene/sceneobj/Decoration.h"

#include <fmt/format.h>

#include "client/config/Config.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/sceneobj/SceneParticle.h"
#include "engine/base/Log.h"

namespace ostrel {

namespace L = InnerLayerType;

// The record moves into the base, so decoration_vo_ binds to what GetVo() returns, not to the
// emptied parameter.
Decoration::Decoration(std::unique_ptr<DecorationVo> vo, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene),
      decoration_vo_(static_cast<DecorationVo&>(GetVo())) {
  obj_type_ = SceneObjType::Decoration;
}

Decoration::~Decoration() {
  ExpireHandle();
}

void Decoration::LoadInfoFromVo() {
  SceneObj::LoadInfoFromVo();
  // The configuration logs a missing or faulty row and answers look 1 for it.
  const Config::Decoration row = Config::decoration(decoration_vo_.decoration_id);
  res_id_ = row.id;
  effect_id_ = row.effect_id;
  name_ = row.name;
  // The row's scale is for sheet animations; a particle system ignores it.
  if (row.scale != 1 && !SceneParticle::IsParticleSystem(res_id_)) SetScale(row.scale);
}

void Decoration::InitAnimation() {
  if (SceneParticle::IsParticleSystem(res_id_)) {
    NodePtr particle = SceneParticle::Create(res_id_);
    if (!particle) {
      ErrorLog(fmt::format("Decoration:LoadInfoFromVo ps not find. res_id:{}", res_id_));
      return;
    }
    GetModel().AttachNode(std::move(particle), Vec2{}, GRQ_SCENE_OBJ, 0);
    return;
  }
  const ResPath::AnimPath sheet =
      effect_id_ != 0 ? ResPath::GetEffectAnimPath(effect_id_) : ResPath::GetDecorationAnimPath(res_id_);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Main, sheet.path, sheet.name,
                                     {.is_flip_x = false, .delay_per_unit = FrameTime::Decoration});
}

}  // namespace ostrel
