// The boss hall's bosses fight by their monster rows (attack, interval, reach and hit points), served in the
// process with the packaged tables: a role of a boss's level that stands where the hall's travel puts it,
// beside the boss, is struck and can fall.

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/RoleAttributes.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::Pair;

class FieldBossFightTest : public VillageFixture {
 protected:
  FieldBossFightTest() {
    AddBossHandlers(game, control, scenes);
    AddAnn();
    scenes->is_wandering = false;
    game.role_killed.Connect([this](uint32_t id, const std::string& by) { killed.emplace_back(id, by); })
        .Detach();
  }

  // Ann as a bare role of the level, at her full hit points.
  void MakeLevel(int level) {
    ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)}}));
    ASSERT_TRUE(RefreshAttributes(game, *role, {}, true));
    ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_HP, role->attr.Get(OBJ_ATTR::CREATURE_MAX_HP)}}));
  }
  const SceneObject* Standing(int monster_id) {
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == monster_id) return &object;
    return nullptr;
  }

  std::vector<std::pair<uint32_t, std::string>> killed;
  int64_t clock_ms = 1000;  // The scene's clock, on through the cases.
};

TEST_F(FieldBossFightTest, ARoleOfTheBossesLevelStandingByItIsStruckAndCanFall) {
  struct Case {
    const char* name;
    int kind;
    int boss_id;
    int level;
  };
  const Case cases[] = {
      {"幽灵船长", 2, 209, 30},
      {"沼泽蛇妖", 1, 76, 50},
      {"魔龙教主", 3, 85, 70},
  };
  constexpr int64_t STANDS_MS = 180'000;  // Three minutes by the boss, with no potion and no blow back.
  constexpr int64_t LOOK_MS = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeLevel(c.level);
    const double full = role->attr.Get(OBJ_ATTR::CREATURE_HP);
    ASSERT_GT(full, 0);
    ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, VILLAGE_START));
    if (c.kind != 2)  // A personal boss always stands; a field boss is made back.
      test::RunControl(
          control, "game/boss/wait",
          Json::Object({{"role", "ann"}, {"boss_type", c.kind}, {"boss_id", c.boss_id}, {"seconds", 0}}));
    line->Send(CSFlyBossScene{.boss_type = static_cast<uint8_t>(c.kind),
                              .boss_id = static_cast<uint16_t>(c.boss_id)});
    line->Take();
    const SceneObject* boss = Standing(c.boss_id);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->name, c.name);
    ASSERT_EQ(boss->level, c.level);
    bool struck = false;
    for (int64_t waited = 0; waited < STANDS_MS && role->attr.Get(OBJ_ATTR::CREATURE_HP) > 0;
         waited += LOOK_MS) {
      clock_ms += LOOK_MS;
      scenes->Tick(clock_ms);
      struck = struck || role->attr.Get(OBJ_ATTR::CREATURE_HP) < full;
    }
    EXPECT_TRUE(struck);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_HP), 0);
    EXPECT_THAT(killed, Contains(Pair(role->id, std::string(c.name))));
  }
}

}  // namespace
}  // namespace ostrel::testserver
