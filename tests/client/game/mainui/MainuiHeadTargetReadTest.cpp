/*
 * Checks which scene objects are read as a head target and which values are taken from them.
 * Monsters are made from a record and read straight after being added, while the role comes ready
 * from the scene fixture.
 */
#include <gmock/gmock.h>

#include "client/game/mainui/MainuiTargetHead.h"
#include "client/game/scene/sceneobj/SceneFixture.h"

namespace ostrel {
namespace {

using Kind = HeadTarget::Kind;

class MainuiHeadTargetReadTest : public test::SceneObjFixture {};

TEST_F(MainuiHeadTargetReadTest, OnlyRolesAndBossesThatAreNoPetsHaveAHead) {
  struct Case {
    EntityType entity;
    int monster_type;
    Kind kind;
  };
  int64_t obj_id = 100;
  // The kind needs both fields: the pet has the boss type too and still reads as `Other`.
  for (const Case& c : {Case{EntityType::Monster, MONSTER_TYPE::BOSS, Kind::Boss},
                        Case{EntityType::Monster, MONSTER_TYPE::COMMON, Kind::Other},
                        Case{EntityType::Pet, MONSTER_TYPE::BOSS, Kind::Other}}) {
    // Each object gets its own id, 101 to 103, as the earlier ones stay in the scene.
    auto vo = MonsterRecord(++obj_id);
    vo->entity_type = c.entity;
    vo->monster_type = c.monster_type;
    vo->monster_id = 2001;
    vo->SetAttr("ascription", std::string("甲"));
    // The record is given away here, so every field has to be set before this line.
    const HeadTarget target = HeadTarget::Read(AddMonster(std::move(vo)));
    EXPECT_EQ(target.kind, c.kind) << c.monster_type;
    EXPECT_EQ(target.obj_id, obj_id);
    if (c.kind == Kind::Boss) {
      EXPECT_EQ(target.name, "稻草人");
      EXPECT_EQ(target.monster_id, 2001);
      EXPECT_EQ(target.ascription, "甲");
      EXPECT_EQ(target.max_hp, 300);
    }
  }
  const HeadTarget role = HeadTarget::Read(AddRole());
  EXPECT_EQ(role.kind, Kind::Role);
  EXPECT_EQ(role.name, "无名侠客");
  EXPECT_EQ(role.prof, GameEnum::ROLE_PROF_1);
  EXPECT_EQ(role.hp, 500);
}

}  // namespace
}  // namespace ostrel
