/*
 * Chooses the rule object for a scene and gives the rest of the client access to the current one.
 * Create only builds and labels the logic; entering it is left to the caller.
 */
#include "client/game/scenelogic/SceneLogic.h"

#include "client/game/scenelogic/CgFbLogic.h"
#include "client/game/scenelogic/CommonSceneLogic.h"
#include "client/game/scenelogic/TafangFbLogic.h"
#include "client/ports/FubenPort.h"
#include "client/ports/SceneLogicPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/records/FubenType.h"

namespace ostrel::SceneLogic {

std::unique_ptr<BaseSceneLogic> Create(int scene_type, int fb_id) {
  int fuben_type = 0;
  std::unique_ptr<BaseSceneLogic> logic;
  // A dungeon id takes precedence over the scene type, which is then only stored.
  if (fb_id > 0) {
    fuben_type = FubenPort::Get().GetFubenTypeById(fb_id);
    if (fuben_type == FubenType::Strength) {
      logic = std::make_unique<CgFbLogic>();
    } else if (fuben_type == FubenType::Tafang) {
      logic = std::make_unique<TafangFbLogic>();
    } else {
      logic = std::make_unique<FbSceneLogic>();
    }
  } else if (scene_type == static_cast<int>(SceneType::Common)) {
    logic = std::make_unique<CommonSceneLogic>();
  } else {
    logic = std::make_unique<BaseSceneLogic>();
  }
  // Both types are set before the logic is handed out, because the dungeon logics read theirs in
  // Enter. Outside dungeons it is 0.
  logic->SetSceneType(scene_type);
  logic->SetFubenType(fuben_type);
  return logic;
}

const BaseSceneLogic& Current() {
  // Being static, the fallback outlives the call, so the returned reference stays valid.
  static const CommonSceneLogic no_scene;
  const BaseSceneLogic* logic = SceneLogicPort::Get().GetSceneLogic();
  return logic != nullptr ? *logic : no_scene;
}

}  // namespace ostrel::SceneLogic
