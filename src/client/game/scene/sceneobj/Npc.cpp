/*
 * Shows an NPC from its record: a standing sprite, a name board and a quest mark above the head.
 * FlushTaskState does all drawing of the mark and runs again whenever the quest state or the
 * height changes. The board is made on the first SetHeight call that finds a name.
 */
#include "client/game/scene/sceneobj/Npc.h"

#include "client/gameui/board/BoardFactory.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"

namespace ostrel {

namespace L = InnerLayerType;

Npc::Npc(std::unique_ptr<NpcVo> vo, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene), npc_vo_(static_cast<NpcVo&>(GetVo())) {
  obj_type_ = SceneObjType::Npc;
}

Npc::~Npc() {
  ExpireHandle();
}

void Npc::LoadInfoFromVo() {
  SceneObj::LoadInfoFromVo();
  res_id_ = static_cast<int>(GetAttr(OBJ_ATTR::ENTITY_MODEL_ID));
}

void Npc::InitAnimation() {
  const ResPath::AnimPath sheet = ResPath::GetNpcAnimPath(res_id_, SceneObjState::Stand, 0);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Main, sheet.path, sheet.name,
                                     {.is_flip_x = false, .delay_per_unit = FrameTime::Stand});
  CreateShadow();
  FlushTaskState();
}

void Npc::SetHeight(double height) {
  // An NPC without a name gets no board. The board is made before the base call so that it already
  // exists when the height is applied.
  if (GetNameBoard() == nullptr && !name_.empty()) {
    SetNameBoard(BoardFactory::CreateNameBoard(name_, COLOR3B::GREEN));
  }
  SceneObj::SetHeight(height);
  // The mark's position depends on height_, so it is redrawn after a change. State 0 has no mark
  // to move.
  if (npc_vo_.task_state != 0) FlushTaskState();
}

void Npc::SetTaskState(int task_state) {
  npc_vo_.task_state = task_state;
  FlushTaskState();
}

void Npc::FlushTaskState() {
  int mark = 0;
  switch (npc_vo_.task_state) {
    case TASK_STATUS_CAN_ACCEPT: mark = ResPath::ScrollOff; break;
    case TASK_STATUS_COMMIT: mark = ResPath::ScrollOn; break;
    case TASK_STATUS_ACCEPT_PROCESS: mark = ResPath::ScrollGray; break;
    // State 0 and unknown values leave mark at 0, which empties the layer below.
    default: break;
  }
  if (mark == 0) {
    GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::TaskMark, "", "");
    return;
  }
  const ResPath::AnimPath sheet = ResPath::GetEffectAnimPath(mark);
  // At a height of 100 the mark sits at y 175.
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::TaskMark, sheet.path, sheet.name,
                                     {.position = Vec2{0, height_ + TASK_MARK_OFFY}});
}

int Npc::GetNpcId() const {
  return npc_vo_.npc_id;
}

void Npc::OnClick() {
  const ResPath::AnimPath ring = ResPath::GetEffectAnimPath(ResPath::SelectBlue);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Select, ring.path, ring.name);
}

}  // namespace ostrel
