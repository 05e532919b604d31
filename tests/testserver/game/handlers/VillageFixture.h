#pragma once

// A game served in the process with the packaged tables, an empty world file and a store in memory, its
// scene rules in place: the fixture of a feature whose handlers move a role through the scenes. A test adds
// its feature's handlers, then ann, a new role at the village's start, with her line to the game.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {

class VillageFixture : public testing::Test {
 protected:
  static constexpr int VILLAGE = 1;
  static constexpr Tile VILLAGE_START{70, 171};

  VillageFixture() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    scenes = AddSceneHandlers(game, control);
  }

  // Ann and her line, after the feature's handlers; she enters the world unless `enters` is false.
  void AddAnn(bool enters = true) {
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
    line.emplace(game, *role);
    if (enters) line->Enter();
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

}  // namespace ostrel::testserver
