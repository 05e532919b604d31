/*
 * Switches the main interface into dungeon mode on entry and back on leaving. Both directions run
 * the base first, then talk to the dungeon port, the main view and the event system. The managers
 * may be absent, in which case their step is skipped, but the port is used without a test.
 */
#include "client/game/scenelogic/FbSceneLogic.h"

#include <optional>

#include "client/events/MainUIEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/FubenPort.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

void FlushMainUi(std::string_view key, const FlushValues& values = {}) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, key, values);
}

void FireTaskShowType(int show_type) {
  if (GlobalEventSystem != nullptr)
    GlobalEventSystem->Fire(MainUIEventType::TASK_SHOW_TYPE_CHANGE, show_type);
}

void RemindDailyActivity() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::DailyActivity);
}

}  // namespace

void FbSceneLogic::Enter(int old_scene_type, int new_scene_type) {
  BaseFbLogic::Enter(old_scene_type, new_scene_type);
  if (ViewManager::Instance != nullptr) ViewManager::Instance->CloseAllView();
  FubenPort& fuben = FubenPort::Get();
  fuben.SetTaskFollow();
  fuben.GetFubenEnterInfo();
  FlushMainUi("act_skillbar_auto_fight_effect");
  // The lookup needs the dungeon type, so SetFubenType must have run before Enter. A type without
  // a guide entry leaves the panel's page alone.
  if (const std::optional<FubenPort::GuideShowType> guide = fuben.GetGuideShowType(GetFubenType())) {
    FireTaskShowType(guide->enter);
  }
  RemindDailyActivity();
}

void FbSceneLogic::Out(int old_scene_type, int new_scene_type) {
  BaseFbLogic::Out(old_scene_type, new_scene_type);
  FubenPort& fuben = FubenPort::Get();
  fuben.CloseTaskFollow();
  FlushMainUi("cancel_skillbar_auto_fight_effect");
  FireTaskShowType(TASK_SHOW_TYPE_LEFT);
  // This event follows the general one, so a guide's own page for leaving has the last word.
  if (const std::optional<FubenPort::GuideShowType> guide = fuben.GetGuideShowType(GetFubenType())) {
    FireTaskShowType(guide->out);
  }
  // The type may be cleared only after the guide lookup above, which reads it.
  SetFubenType(0);
  RemindDailyActivity();
}

}  // namespace ostrel
