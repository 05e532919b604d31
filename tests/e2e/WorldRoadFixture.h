#pragma once

// A new role of the whole client in the world of the real server: where the roads of the world start.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/game/bag/ItemData.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel::test {

class WorldRoadFixture : public testing::Test {
 protected:
  // Ends the test, naming the line of the road that got stuck.
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds) {
      throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                               std::to_string(where.line()));
    }
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }

  // Creates the role and waits until its first scene is in, its bag has come and the login's loading
  // screen, which covers the world and takes its touches, has closed. `with_tutorial` keeps the tutorial, the
  // welcome, the auto-quest loop and the unlock rules on.
  void EnterWithNewRole(std::string_view role = "Hero", bool with_tutorial = false,
                        std::source_location where = std::source_location::current()) {
    client.emplace(TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, role, with_tutorial), where);
    Await(
        [] {
          return Scene::Instance != nullptr && Scene::Instance->GetSceneId() != 0 &&
                 !Scene::Instance->IsSceneLoading();
        },
        where);
    Await([] { return !ItemData::Instance->GetBagItemDataList().empty(); }, where);
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); }, where);
  }

  ServerProcess server;
  std::optional<TestClient> client;
};

}  // namespace ostrel::test
