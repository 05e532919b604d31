/*
 * Adds the tower panel and the tower table's data to the dungeon logic. Enter and Out mirror each
 * other, each after the base's own part.
 */
#include "client/game/scenelogic/TafangFbLogic.h"

#include "client/game/common/ViewName.h"
#include "client/gameui/FlushParams.h"
#include "client/manager/ViewManager.h"
#include "client/ports/FubenPort.h"

namespace ostrel {
namespace {

constexpr FlushField<bool> IS_SHOW{"is_show"};
constexpr FlushField<bool> VISIBLE{"visible"};

// The icon bar gives way to the item panel, and the skill bar hides, while tower defence runs.
void ShowTowerPanel(bool is_shown) {
  // One flag drives both parts in opposite directions: true shows the panel and hides the skill
  // bar, false does the reverse.
  if (ViewManager::Instance == nullptr) return;
  ViewManager::Instance->FlushView(ViewName::MainUi, 0, "passive_change_iconbar", {IS_SHOW(is_shown)});
  ViewManager::Instance->FlushView(ViewName::MainUi, 0, "skillbar_visible", {VISIBLE(!is_shown)});
}

}  // namespace

void TafangFbLogic::Enter(int old_scene_type, int new_scene_type) {
  FbSceneLogic::Enter(old_scene_type, new_scene_type);
  // The placement points and the guide are fetched before the view opens, so that it finds them
  // filled.
  auto_place_pos_t_ = FubenPort::Get().GetTafangPlacePosT();
  guide_t_ = FubenPort::Get().GetTafangGuide();
  ShowTowerPanel(true);
  FubenPort::Get().OpenTfOptView();
}

void TafangFbLogic::Out(int old_scene_type, int new_scene_type) {
  FbSceneLogic::Out(old_scene_type, new_scene_type);
  // After leaving, the getters return empty values until the next entry.
  auto_place_pos_t_ = Json();
  guide_t_ = Json();
  ShowTowerPanel(false);
  FubenPort::Get().CloseTfOptView();
}

}  // namespace ostrel
