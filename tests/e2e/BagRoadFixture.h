#pragma once

// A new role of the whole client in the world of the real server, for the roads of the bag.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "client/game/bag/BagCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel::test {

class BagRoadFixture : public testing::Test {
 protected:
  static constexpr size_t STARTING_ITEMS = 5;  // The world file's new_role.items.
  static constexpr int SWORD = 1001;

  static ItemData& items() { return *ItemData::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }

  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the bag road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

}  // namespace ostrel::test
