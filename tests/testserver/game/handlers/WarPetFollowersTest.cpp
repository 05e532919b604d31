// The war pet that fights for a role, served in the process with the packaged pet table: it stands beside
// its role as the role's pet, steps after it, goes when it rests, gives the role its row's attr, and comes
// back with the role after a restart.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "testserver/game/RoleAttributes.h"
#include "testserver/game/handlers/MarsHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/handlers/WarPetFollowers.h"

namespace ostrel::testserver {
namespace {

constexpr int WOLF = 9001;  // The first pet: level 50 activates it; it gives a warrior 500 hit points.
constexpr double WOLF_HIT_POINTS = 500;

void AddPets(Game& game, ControlRegistry&, std::shared_ptr<SceneRules> scenes) {
  AddMarsHandlers(game);
  AddWarPetFollowers(game, std::move(scenes));
}

// The pets standing in a scene.
std::vector<SceneObject> PetsOf(const Scene& scene) {
  std::vector<SceneObject> pets;
  for (const SceneObject& object : scene.Objects())
    if (object.entity_type == EntityType::Pet) pets.push_back(object);
  return pets;
}

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_Y))};
}

double HitPointsGiven(Game& game, const Role& role) {
  return StrengthOf(game, role, {})[GAME_ATTRIBUTE_TYPE::MAX_HP_ADD];
}

class WarPetFollowersTest : public VillageFixture {
 protected:
  WarPetFollowersTest() {
    AddPets(game, control, scenes);
    AddAnn();
    EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 50}}));
  }
  void Turns(int count) {
    for (int i = 0; i < count; ++i) game.ticked.Emit(now_ms_ += 500);
  }
  const Scene& Village() { return *scenes->FindScene(VILLAGE); }

  int64_t now_ms_ = 0;
};

TEST_F(WarPetFollowersTest, AFightingPetStandsBesideItsRoleFollowsItAndGivesItsAttributes) {
  line->Send(CSSetMarsState{.id = 0});  // Activated: it rests, and nothing stands in the scene.
  EXPECT_THAT(PetsOf(Village()), testing::IsEmpty());
  EXPECT_EQ(HitPointsGiven(game, *role), 0);

  line->Take();
  line->Send(CSSetMarsState{.id = 0});  // It fights.
  line->Take();
  ASSERT_EQ(PetsOf(Village()).size(), 1u);
  const SceneObject pet = PetsOf(Village()).front();
  EXPECT_EQ(pet.monster_id, WOLF);
  EXPECT_LE(StepsApart(pet.tile, TileOf(*role)), 1);
  const SCVisibleObjEnter told = line->Last<SCVisibleObjEnter>();
  EXPECT_EQ(told.entity_type, EntityType::Pet);
  EXPECT_EQ(told.obj_id, pet.obj_id);
  EXPECT_EQ(told.monster_id, WOLF);
  EXPECT_EQ(told.owner_obj_id, role->ObjId());
  EXPECT_EQ(HitPointsGiven(game, *role), WOLF_HIT_POINTS);

  // The role runs five tiles on; its pet steps after it.
  const Tile start = TileOf(*role);
  ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, {start.x + 5, start.y}));
  Turns(10);
  ASSERT_EQ(PetsOf(Village()).size(), 1u);
  EXPECT_EQ(PetsOf(Village()).front().obj_id, pet.obj_id);
  EXPECT_LE(StepsApart(PetsOf(Village()).front().tile, TileOf(*role)), 2);

  line->Take();
  line->Send(CSSetMarsState{.id = 0});  // It rests.
  line->Take();
  EXPECT_THAT(PetsOf(Village()), testing::IsEmpty());
  EXPECT_EQ(line->Last<SCVisibleObjLeave>().obj_id, pet.obj_id);
  EXPECT_EQ(HitPointsGiven(game, *role), 0);
}

TEST(WarPetFollowersRestartTest, TheFightingPetAndWhatItGivesComeBackAfterARestart) {
  test::TempDir folder;
  const std::string file = folder.path() + "world.db";
  {
    VillageRun run(file, AddPets);
    ASSERT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::CREATURE_LEVEL, 50}}));
    run.line->Send(CSSetMarsState{.id = 0});
    run.line->Send(CSSetMarsState{.id = 0});
    ASSERT_EQ(PetsOf(*run.scenes->FindScene(VillageFixture::VILLAGE)).size(), 1u);
  }
  VillageRun run(file, AddPets);
  const std::vector<SceneObject> pets = PetsOf(*run.scenes->FindScene(VillageFixture::VILLAGE));
  ASSERT_EQ(pets.size(), 1u);
  EXPECT_EQ(pets.front().monster_id, WOLF);
  EXPECT_EQ(HitPointsGiven(run.game, *run.role), WOLF_HIT_POINTS);
}

}  // namespace
}  // namespace ostrel::testserver
