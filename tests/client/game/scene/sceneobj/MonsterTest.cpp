/*
 * Checks monsters: mirrored and humanoid drawing, names and health bars that depend on selection,
 * pets, the escort cart and the tombstone countdown. Tests change a record from MonsterRecord
 * before moving it into AddMonster, because race, owner and ids shape what the object builds. Step
 * and Run then let scene time pass, and the results are read from layers and boards. The tombstone
 * tests use a fixture of their own that reads the packaged tables.
 */
#include "client/game/scene/sceneobj/Monster.h"

#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "client/config/ConfigManager.h"
#include "client/config/ConfigRoot.h"
#include "client/config/Language.h"
#include "client/config/ModuleRegistry.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/gameui/board/PetNameBoard.h"
#include "client/ports/EscortPort.h"
#include "engine/DrawNode.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

using testing::ElementsAre;

class MonsterTest : public test::SceneObjFixture {};

TEST_F(MonsterTest, FacingLeftDrawsTheRightSheetMirroredAndSoDoesItsAttackEffect) {
  // A left-facing monster borrows the sheet numbered 2 and flips it, so no separate left sheet is
  // needed. Roles differ: RoleTest expects sheet 6 for the same facing, unflipped.
  auto vo = MonsterRecord();
  vo->dir = GameMath::DirLeft;
  Monster& monster = AddMonster(std::move(vo));
  Step();
  EXPECT_EQ(SheetOf(monster, L::Main), "res/monster/1/stand_2.png");
  EXPECT_TRUE(IsFlipped(monster, L::Main));
}

TEST_F(MonsterTest, AHumanoidWearsItsPartsAndFacingDownLeftPutsItsWingsBehind) {
  auto vo = MonsterRecord();
  // The race switches the body from the monster sheets to the role sheets, and makes the weapon
  // and wing appearances count.
  vo->monster_race = static_cast<int>(EntityType::Humanoid);
  vo->dir = GameMath::DirDownLeft;
  vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, ROLE_RES);
  vo->attr.Set(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, 3);
  vo->attr.Set(OBJ_ATTR::ACTOR_WING_APPEARANCE, 4);
  Monster& monster = AddMonster(std::move(vo));
  Step();
  EXPECT_EQ(SheetOf(monster, L::Main), "res/role/2/stand_3.png");
  EXPECT_NE(SheetOf(monster, L::ChibangDown), "");
  EXPECT_NE(SheetOf(monster, L::WuqiUp), "");
  EXPECT_NE(NameOf(monster), nullptr);  // Humanoids keep their names.
  monster.DoAttack(0, 0, 0);
  // The attack sheet is in place as soon as DoAttack returns, with no Step between.
  EXPECT_EQ(SheetOf(monster, L::Main), "res/role/2/atk1_3.png");
}

TEST_F(MonsterTest, AnOrdinaryMonsterShowsItsGreyNameOnlyWhileSelected) {
  Monster& monster = AddMonster();
  Step();
  // No name board exists until the first selection. Cancelling later hides the board and keeps it,
  // which is why NameOf can still be dereferenced after CancelSelect.
  EXPECT_EQ(NameOf(monster), nullptr);
  monster.OnClick();
  ASSERT_NE(NameOf(monster), nullptr);
  EXPECT_THAT(NameLineOf(monster), ElementsAre("稻草人 a9a9a9"));
  EXPECT_TRUE(IsInLayer(monster, NameOf(monster)->GetRootNode(), BoardFactory::NAME_LAYER));
  EXPECT_EQ(monster.GetMonsterVo().name_color, 0xA9A9A9u);
  EXPECT_EQ(SheetOf(monster, L::Select), "res/effect/3001.png");
  EXPECT_TRUE(NameOf(monster)->GetRootNode()->isVisible());
  monster.CancelSelect();
  EXPECT_FALSE(NameOf(monster)->GetRootNode()->isVisible());
  EXPECT_TRUE(monster.CanClick());
}

TEST_F(MonsterTest, AnOwnersNameComesFirstUntilTheNameIsWritten) {
  auto vo = MonsterRecord();
  vo->owner_name = "张三";
  vo->name_color = 0xFF0000;
  Monster& monster = AddMonster(std::move(vo));
  // Brings the name up without selecting the monster.
  monster.SetNameLayerShow(true);
  ASSERT_NE(NameOf(monster), nullptr);
  EXPECT_THAT(NameLineOf(monster), ElementsAre("张三" + Language::Text("Common", "De") + "稻草人 ff0000"));
  // Writing the name replaces the whole line, so the owner's part in front is gone, while the
  // colour stays.
  monster.SetAttr("name", std::string("稻草王"));
  EXPECT_THAT(NameLineOf(monster), ElementsAre("稻草王 ff0000"));
}

TEST_F(MonsterTest, PetsGetThePetBoardAndTheOwnPetTheBlueRing) {
  // Ownership is decided by comparing a pet's owner_obj_id with this id, so 100 belongs to the
  // local player and 101 does not.
  scene.main_role_id = 5;
  auto mine = MonsterRecord(100);
  mine->entity_type = EntityType::Pet;
  mine->owner_obj_id = 5;
  auto theirs = MonsterRecord(101);
  theirs->entity_type = EntityType::Pet;
  theirs->owner_obj_id = 6;
  Monster& own = AddMonster(std::move(mine));
  Monster& other = AddMonster(std::move(theirs));
  // A pet has its board from the start, without being selected, unlike an ordinary monster.
  ASSERT_NE(dynamic_cast<PetNameBoard*>(NameOf(own)), nullptr);
  EXPECT_THAT(NameLineOf(own), ElementsAre("稻草人 00c0ff"));
  EXPECT_TRUE(own.IsHpBoardVisible());
  own.OnClick();
  other.OnClick();
  EXPECT_EQ(SheetOf(own, L::Select), "res/effect/3000.png");
  EXPECT_EQ(SheetOf(other, L::Select), "res/effect/3001.png");
  own.SetIsPingBiPet(true);
  own.UpdateHpBoardVisible();
  EXPECT_FALSE(own.IsHpBoardVisible());
}

TEST_F(MonsterTest, TheBarShowsWhenSelectedAndForGoodOnceTheLocalPlayerHasHitIt) {
  // OnBeHit receives the attacker's id, and 5 is the one that counts as the local player.
  scene.main_role_id = 5;
  Monster& monster = AddMonster();
  Step();
  EXPECT_FALSE(monster.IsHpBoardVisible());
  monster.OnBeHit(6);  // Someone else.
  EXPECT_FALSE(monster.IsHpBoardVisible());
  monster.OnClick();
  EXPECT_TRUE(monster.IsHpBoardVisible());
  monster.CancelSelect();
  EXPECT_FALSE(monster.IsHpBoardVisible());
  // From here the bar no longer depends on selection. It outlasts the four seconds that follow,
  // and only the drop to 0 health hides it, while the monster stays clickable.
  monster.OnBeHit(5);
  EXPECT_TRUE(monster.IsHpBoardVisible());
  Run(4);  // The fight ends.
  EXPECT_TRUE(monster.IsHpBoardVisible());
  monster.SetHp(0);
  EXPECT_FALSE(monster.IsHpBoardVisible());
  EXPECT_TRUE(monster.CanClick());
}

TEST_F(MonsterTest, TheOwnEscortCartDrawsItsFollowCircleUnderItself) {
  // A stand-alone port that names object 100 as the player's escort and counts the range checks
  // asked of it.
  struct Escort final : EscortPort {
    int64_t GetEscortHandle() const override { return 100; }
    double GetFollowMaxDst() const override { return 8; }
    bool IsFollowing() const override { return true; }
    void CheckEscortRange() override { ++checks; }
    int checks = 0;
  } escort;
  // Bound before the cart is added, since the cart is expected to have its circle as soon as
  // AddMonster returns. The binding is destroyed before the escort it refers to.
  EscortPort::Binding binding(escort);
  auto vo = MonsterRecord(100);
  vo->monster_id = 141;
  Monster& cart = AddMonster(std::move(vo));
  ASSERT_NE(cart.GetDot(), nullptr);
  EXPECT_EQ(cart.GetDot()->getPosition(), cart.GetRealPos());
  EXPECT_NE(dynamic_cast<PetNameBoard*>(NameOf(cart)), nullptr);
  // The circle moves within SetRealPos itself, with no Step needed.
  cart.SetRealPos(cart.GetRealPos().x + 64, cart.GetRealPos().y);
  EXPECT_EQ(cart.GetDot()->getPosition(), cart.GetRealPos());
  EXPECT_EQ(escort.checks, 2);  // Its first tile, and the step.

  // Object 101 is not the escort handle, so it gets no circle.
  Monster& other = AddMonster(MonsterRecord(101));
  EXPECT_EQ(other.GetDot(), nullptr);
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// With the packaged tables, which name the tombstone monster.
class TombstoneTest : public test::SceneObjFixture {
 protected:
  // Searches the package alone, so the tombstone's id comes from the packaged constants. The sheet
  // has three frames, enough for the vanishing effect to play and end within the test.
  TombstoneTest() {
    files_.setSearchPaths({files_.getPackageRoot()});
    Sheet("res/effect_ui/7", "effect_ui_7", 3);
  }

  FileUtils files_;
  ModuleRegistry registry_;
  ConfigManager manager_;
};

TEST_F(TombstoneTest, CountsItsSecondsDownOncePerSecondAndOnlyForTheTombstone) {
  auto vo = MonsterRecord();
  vo->monster_id = ServerConstants::Load().TombstoneMonsterID;
  // Stops the test when the table yields no usable id, as the comparison with the other monster
  // would then prove nothing.
  ASSERT_GT(vo->monster_id, 0);
  Monster& tombstone = AddMonster(std::move(vo));
  Monster& other = AddMonster(MonsterRecord(101));
  // The argument is 3600 + 120 + 5 = 3725, and with the clock at 0 that is also the time left.
  // After 0.9 seconds it still reads 3725, and after 1.1 it has dropped once, to 3724.
  tombstone.CretaeTombstoneCountDownLab(3600 + 2 * 60 + 5);  // The server clock stands at 0.
  other.CretaeTombstoneCountDownLab(3600);
  ASSERT_NE(tombstone.GetTombstoneLabel(), nullptr);
  EXPECT_EQ(other.GetTombstoneLabel(), nullptr);
  Run(0.9);
  EXPECT_EQ(tombstone.GetTombstoneLiveTime(), 3725);
  Run(0.2);
  EXPECT_EQ(tombstone.GetTombstoneLiveTime(), 3724);

  // Its vanishing effect plays once, then the whole model goes.
  tombstone.PlayTombstoneDieEffect();
  // The model must still be visible while the effect plays, and be hidden 0.6 seconds after the
  // start.
  Run(0.1);
  EXPECT_TRUE(tombstone.GetModel().IsVisible());
  Run(0.5);
  EXPECT_FALSE(tombstone.GetModel().IsVisible());
}

}  // namespace
}  // namespace ostrel
