/*
 * Asks the view manager whether a view outside a fixed list of exempt ones is open.
 */
#include "client/game/common/PlayerWindows.h"

#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

bool IsPlayerWindowOpen() {
  // No view manager means no open window. A new view counts as the player's until it is listed
  // here.
  return ViewManager::Instance != nullptr &&
         ViewManager::Instance->IsAnyOpenBut(
             {ViewName::MainUi, ViewName::FuBenLeftView, ViewName::RefreshBossView,
              ViewName::WorldBossLeftView, ViewName::CommonLeftView, ViewName::NpcDialog,
              ViewName::SpecialNpcDialog, ViewName::SpecialSpecialDialog, ViewName::TransmitNpcDialog,
              ViewName::BookTaskNpcDialog, ViewName::KeyEquip, ViewName::ItemUse});
}

}  // namespace ostrel
