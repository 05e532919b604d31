#include "client/game/scene/sceneobj/MainRole.h"

namespace ostrel {

MainRole::MainRole(MainRoleVo& vo, GameScene* scene) : Role(vo, scene) {
  obj_type_ = SceneObjType::MainRole;
}

MainRole::~MainRole() {
  ExpireHandle();
}

void MainRole::StopMove(bool /*is_scene_change*/) {
  if (IsMove() || IsRun()) ClearMoveInfo();
}

void MainRole::ResetPos(int x, int y) {
  SetLogicPos(x, y);
  ClearMoveInfo();
  ChangeToCommonState();
}

}  // namespace ostrel
