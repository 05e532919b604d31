/*
 * Extends the dungeon logic with a checkpoint count, taken once on entry and kept unchanged until
 * the next entry, and with the closing steps on leaving.
 */
#include "client/game/scenelogic/CgFbLogic.h"

#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/ports/FubenPort.h"

namespace ostrel {

void CgFbLogic::Enter(int old_scene_type, int new_scene_type) {
  FbSceneLogic::Enter(old_scene_type, new_scene_type);
  fb_start_level_ = FubenPort::Get().GetCheckPointCount();
}

void CgFbLogic::Out(int old_scene_type, int new_scene_type) {
  FbSceneLogic::Out(old_scene_type, new_scene_type);
  FubenPort::Get().OpenStrengthRV();
  if (UiInstanceMgr::Instance != nullptr) {
    // The countdown views are removed by key, so these strings must match the ones they were
    // created under.
    UiInstanceMgr::Instance->DelOneCountDownView("tafang_right_top");
    UiInstanceMgr::Instance->DelOneCountDownView("tafang_middle");
  }
}

}  // namespace ostrel
