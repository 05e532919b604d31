#pragma once

// A new role of the whole client in the world of the real server, for the roads of the bag.

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "e2e/WorldRoadFixture.h"
#include "support/GameControl.h"

namespace ostrel::test {

class BagRoadFixture : public WorldRoadFixture {
 protected:
  static constexpr size_t STARTING_ITEMS = 5;  // The world file's new_role.items.
  static constexpr int SWORD = 1001;

  static ItemData& items() { return *ItemData::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }
};

}  // namespace ostrel::test
