#include "client/game/scene/sceneobj/SpecialObj.h"

#include "client/config/Language.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"

namespace ostrel {

namespace L = InnerLayerType;

SpecialObj::SpecialObj(std::unique_ptr<SpecialVo> vo, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene), special_vo_(static_cast<SpecialVo&>(GetVo())) {
  obj_type_ = SceneObjType::SpecialObj;
}

SpecialObj::~SpecialObj() {
  ExpireHandle();
  name_board_.reset();
}

bool SpecialObj::IsInterfaceEffect() const {
  return special_vo_.entity_type == EntityType::Transfer || special_vo_.entity_type == EntityType::Landscape;
}

void SpecialObj::CreateBoard() {
  if (name_.empty()) return;
  name_board_ = ObjNameBoard::CreatePlain(name_);
  if (!name_board_) return;
  GetModel().AttachNode(name_board_->GetRootNode(), Vec2{}, GRQ_SCENE_OBJ, L::Name);
  if (special_vo_.entity_type == EntityType::Transfer) {
    name_board_->SetOffY(TRANSFER_BOARD_OFFY);
    name_board_->SetName(Language::Text("Common", "ChuanSongDian") + name_);
  }
  name_board_->SetHeight(height_ + BoardFactory::NAME_BOARD_OFFY);
}

void SpecialObj::SetHeight(double height) {
  SceneObj::SetHeight(height);
  if (name_board_) name_board_->SetHeight(height + BoardFactory::NAME_BOARD_OFFY);
}

void SpecialObj::InitAnimation() {
  const ResPath::AnimPath sheet = IsInterfaceEffect() ? ResPath::GetEffectUiAnimPath(special_vo_.model_id)
                                                      : ResPath::GetEffectAnimPath(special_vo_.model_id);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Main, sheet.path, sheet.name,
                                     {.is_flip_x = false,
                                      .delay_per_unit = FrameTime::Effect,
                                      .loops = COMMON_CONSTS::MAX_LOOPS,
                                      .is_pause_last_frame = false});
}

}  // namespace ostrel
