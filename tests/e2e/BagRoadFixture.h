#pragma once

// A new role of the whole client in the world of the real server, for the roads of the bag.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/BagCtrl.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XImage.h"
#include "support/GameControl.h"

namespace ostrel::test {

class BagRoadFixture : public WorldRoadFixture {
 protected:
  static constexpr size_t STARTING_ITEMS = 5;  // The world file's new_role.items.
  static constexpr int SWORD = 1001;

  static ItemData& items() { return *ItemData::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }

  // Opens the bag window as a player does, by the main screen's bag icon.
  void OpenBagByItsIcon(std::source_location where = std::source_location::current()) {
    test::OpenBagByItsIcon(*client, where);
  }
};

}  // namespace ostrel::test
