/*
 * Puts a server entity's looping effect and, if it has a name, its name board into the scene. The
 * entity type picks both the folder of the effect and the treatment of the board.
 */
#include "client/game/scene/sceneobj/SpecialObj.h"

#include "client/config/Language.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"

namespace ostrel {

namespace L = InnerLayerType;

// The base takes the record over first, so special_vo_ refers to the object that the base now
// owns, not to the emptied parameter.
SpecialObj::SpecialObj(std::unique_ptr<SpecialVo> vo, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene), special_vo_(static_cast<SpecialVo&>(GetVo())) {
  obj_type_ = SceneObjType::SpecialObj;
}

// Handles must stop resolving here, before the members of this class are gone.
SpecialObj::~SpecialObj() {
  ExpireHandle();
}

bool SpecialObj::IsInterfaceEffect() const {
  return special_vo_.entity_type == EntityType::Transfer || special_vo_.entity_type == EntityType::Landscape;
}

// An unnamed entity gets no board. Only a teleport point has its offset changed and the prefix put
// before its name.
void SpecialObj::CreateBoard() {
  if (name_.empty()) return;
  std::unique_ptr<NameBoard> board = BoardFactory::CreateNameBoard(name_);
  if (!board) return;
  if (special_vo_.entity_type == EntityType::Transfer) {
    board->SetOffY(TRANSFER_BOARD_OFFY);
    board->SetName(Language::Text("Common", "ChuanSongDian") + name_);
  }
  SetNameBoard(std::move(board));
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
