#pragma once

// A game served in the process with the packaged tables, an empty world file and a store in memory, its
// scene rules in place: the fixture of a feature whose handlers move a role through the scenes. A test adds
// its feature's handlers, then ann, a new role at the village's start, with her line to the game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {

class VillageFixture : public testing::Test {
 public:
  static constexpr int VILLAGE = 1;
  static constexpr Tile VILLAGE_START{70, 171};

 protected:
  VillageFixture() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    // Held at today's noon: times are told to the second, the clock moves only when set, and the minutes
    // a test moves it on stay inside the day.
    EXPECT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 12 * 3600));
    game.world.HoldClock();
    scenes = AddSceneHandlers(game, control);
  }

  // Ann and her line, after the feature's handlers; she enters the world unless `enters` is false.
  void AddAnn(bool enters = true) {
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
    line.emplace(game, *role);
    if (enters) line->Enter();
  }

  // Ann strikes down up to `count` monsters of her scene, the first called up first, each with one blow
  // that no monster outlasts; answers how many fell.
  int Slay(int count) {
    std::vector<int64_t> monsters;
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      if (object.entity_type == EntityType::Monster) monsters.push_back(object.obj_id);
    int slain = 0;
    for (const int64_t id : monsters) {
      if (slain == count) break;
      if (scenes->Fight().Strike(*role, id, DEADLY_BLOW, FAR_REACH)) ++slain;
    }
    return slain;
  }
  static constexpr int DEADLY_BLOW = 1'000'000;
  static constexpr int FAR_REACH = 50;

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

// One run of the server on a store file, the feature's handlers added by `add` and ann (new at the village's
// start the first time) in the world; a second run on the file is the server restarted. A run ends as a
// killed server's does, with nothing written at the end.
struct VillageRun {
  using AddHandlers = std::function<void(Game&, ControlRegistry&, std::shared_ptr<SceneRules>)>;

  VillageRun(const std::string& db_file, const AddHandlers& add) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();  // Held again after each restart, where the kept clock stands.
    scenes = AddSceneHandlers(game, control);
    add(game, control, scenes);
    role = game.world.FindRole("ann");
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetPlace(*role, VillageFixture::VILLAGE, VillageFixture::VILLAGE_START.x,
                                      VillageFixture::VILLAGE_START.y));
    }
    line.emplace(game, *role);
    line->Enter();
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

}  // namespace ostrel::testserver
