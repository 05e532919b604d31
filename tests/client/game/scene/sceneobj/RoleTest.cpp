/*
 * Checks the player figure: its layered parts and their order by facing, the mount, the boards
 * above the head, the big emotes, and an attack without a body sheet. Most tests start from
 * AddDressed, which gives a role weapon, wings and hat and steps once so that the layers are
 * drawn. They then write an attribute or turn the role and read the layers again. Attribute writes
 * take effect at once, but a turn shows only after RefreshAnimation.
 */
#include "client/game/scene/sceneobj/Role.h"

#include <gmock/gmock.h>

#include "engine/AnimateSprite.h"

#include "SceneFixture.h"
#include "client/game/common/FrameTime.h"
#include "client/game/scene/sceneobj/RoleWuqiLayer.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/scenelogic/CommonSceneLogic.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/ports/SceneLogicPort.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;
namespace S = SceneObjState;

using testing::ElementsAre;

class RoleTest : public test::SceneObjFixture {
 protected:
  Role& AddDressed(int dir, int prof = GameEnum::ROLE_PROF_1) {
    auto vo = RoleRecord();
    vo->dir = dir;
    vo->attr.Set(OBJ_ATTR::ACTOR_PROF, prof);
    vo->attr.Set(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, 3);
    vo->attr.Set(OBJ_ATTR::ACTOR_WING_APPEARANCE, 4);
    // One number carries two ids: 7 in the high 16 bits and 3 in the low ones, 458755 in all. The
    // hat test reads back the 7.
    vo->attr.Set(OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 7 << 16 | 3);
    Role& role = AddRole(std::move(vo));
    Step();
    return role;
  }
  // A layer that was never created counts as hidden, just like one whose node is invisible.
  static bool IsShown(Role& role, int layer) {
    const NodePtr node = role.GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer);
    return node && node->isVisible();
  }
};

TEST_F(RoleTest, DrawsEveryPartFromItsOwnSheetOfTheFacingUnmirrored) {
  // Roles have a sheet for left itself, number 6, for body, weapon, wings and hat alike, so
  // nothing is flipped.
  Role& role = AddDressed(GameMath::DirLeft);
  EXPECT_EQ(role.GetDouliResId(), 7);
  EXPECT_EQ(SheetOf(role, L::Main), "res/role/2/stand_6.png");
  EXPECT_FALSE(IsFlipped(role, L::Main));
  EXPECT_THAT(SheetOf(role, L::WuqiUp), testing::HasSubstr("/3/stand_6"));
  EXPECT_THAT(SheetOf(role, L::ChibangUp), testing::HasSubstr("/4/stand_6"));
  EXPECT_THAT(SheetOf(role, L::DouLi), testing::HasSubstr("/7/stand_6"));
}

TEST_F(RoleTest, TheWeaponGoesOverTheBodyOrBehindItByFacing) {
  struct Row {
    int dir;
    bool in_front;
  };
  // The weapon is in front when facing right, down or left, and behind the body in the three
  // upward facings.
  for (const Row row :
       {Row{GameMath::DirUp, false}, Row{GameMath::DirUpRight, false}, Row{GameMath::DirRight, true},
        Row{GameMath::DirDown, true}, Row{GameMath::DirLeft, true}, Row{GameMath::DirUpLeft, false}}) {
    SCOPED_TRACE(row.dir);
    EXPECT_EQ(RoleWuqiLayer(GameEnum::ROLE_PROF_1, S::Stand, row.dir), row.in_front);
  }
  // Adding 10 to the profession must not hide which profession it is: this one keeps the weapon in
  // front in an attack up-right, where the first profession puts it behind.
  EXPECT_TRUE(RoleWuqiLayer(GameEnum::ROLE_PROF_2 + 10, S::Atk, GameMath::DirUpRight));  // A caster, stage 1.
  EXPECT_FALSE(RoleWuqiLayer(GameEnum::ROLE_PROF_1, S::Atk, GameMath::DirUpRight));
  // A facing outside the known directions gives the answer for behind.
  EXPECT_FALSE(RoleWuqiLayer(GameEnum::ROLE_PROF_1, S::Stand, 9));

  Role& role = AddDressed(GameMath::DirUp);
  EXPECT_NE(SheetOf(role, L::WuqiDown), "");
  // After the turn the weapon moves to the other layer, and the one it left must be emptied and
  // hidden, or the weapon would be seen twice.
  role.SetDirNumber(GameMath::DirDown);
  role.RefreshAnimation();
  EXPECT_EQ(SheetOf(role, L::WuqiDown), "");
  EXPECT_FALSE(IsShown(role, L::WuqiDown));
  EXPECT_NE(SheetOf(role, L::WuqiUp), "");
  EXPECT_TRUE(IsShown(role, L::WuqiUp));
}

TEST_F(RoleTest, WingsGoBehindWhileFacingDownAndHidingClearsTheLayerLastUsed) {
  Role& role = AddDressed(GameMath::DirDown);
  EXPECT_NE(SheetOf(role, L::ChibangDown), "");
  EXPECT_EQ(SheetOf(role, L::ChibangUp), "");
  role.SetDirNumber(GameMath::DirUp);
  role.RefreshAnimation();
  EXPECT_EQ(SheetOf(role, L::ChibangDown), "");
  EXPECT_NE(SheetOf(role, L::ChibangUp), "");
  // The wings still sit in the upper layer, though the new facing would choose the lower. Hiding
  // has to clear the layer they were last drawn on, not the one computed from the present facing.
  role.SetDirNumber(GameMath::DirDownLeft);  // Turned without a redraw.
  role.SetIsPingbiChibang(true);
  EXPECT_EQ(SheetOf(role, L::ChibangUp), "");
  EXPECT_EQ(SheetOf(role, L::ChibangDown), "");
  role.SetIsPingbiDouli(true);
  EXPECT_EQ(SheetOf(role, L::DouLi), "");
}

TEST_F(RoleTest, AppearanceWritesRedrawAndLevelWritesCelebrateOnlyARise) {
  Role& role = AddDressed(GameMath::DirDown);
  role.SetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, 0);
  EXPECT_EQ(SheetOf(role, L::WuqiUp), "");
  EXPECT_EQ(role.GetWuQiResId(), 0);

  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 10);
  EXPECT_NE(SheetOf(role, L::UpLevel), "");
  // Clears the effect by hand, so that the check below can tell whether the next two writes start
  // it again.
  role.GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::UpLevel, "", "");
  // Writing the same level, 10 again, and then a lower one, 9, must show no effect, though the
  // value 9 is still stored.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 10);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 9);
  EXPECT_EQ(SheetOf(role, L::UpLevel), "");
  EXPECT_EQ(role.GetAttr(OBJ_ATTR::CREATURE_LEVEL), 9);
}

// A role with a mount appearance rides it: the mount's sheet of the action, of the facing, under the rider,
// whose layers stand on its back; getting off clears the mount and sets the rider down.
TEST_F(RoleTest, ARoleWithAMountRidesItUnderItsLayersWhichStandOnItsBack) {
  Role& role = AddDressed(GameMath::DirLeft);
  // Returns -1 for a layer without a node, which sets it apart from a layer standing on the ground
  // at 0.
  const auto lift = [&role](int layer) {
    const NodePtr node = role.GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer);
    return node ? node->getPositionY() : -1;
  };
  // Gives an empty name when the mount has no sprite or the sprite is not playing.
  const auto animation = [&role] {
    const auto sprite =
        std::dynamic_pointer_cast<AnimateSprite>(role.GetModel().GetLayerNode(GRQ_SCENE_OBJ, L::Mount));
    return sprite && sprite->isPlaying() ? sprite->getAnimateName() : "";
  };
  EXPECT_EQ(SheetOf(role, L::Mount), "");
  EXPECT_EQ(lift(L::Main), 0);

  role.SetAttr(OBJ_ATTR::ACTOR_MOUNT_APPEARANCE, 2);
  EXPECT_EQ(role.GetRiddenMountId(), 2);
  // A mount has one sheet per action, and the facing appears only in the animation's name, here 6
  // for left. The body has a separate sheet for each facing.
  EXPECT_EQ(SheetOf(role, L::Mount), "res/mount/2/stand.png");
  EXPECT_EQ(animation(), "mount_2_stand_6");
  EXPECT_LT(L::Mount, L::ChibangDown);  // Under every layer of the rider.
  for (const int layer : {L::Main, L::WuqiUp, L::ChibangUp, L::DouLi}) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(lift(layer), Role::RIDER_LIFT);
  }
  // The mount stays on the ground; the rider's layers alone are raised.
  EXPECT_EQ(lift(L::Mount), 0);
  EXPECT_EQ(role.GetHeight(), SceneObjConsts::ROLE_HEIGHT + Role::RIDER_LIFT);  // The boards over the rider.

  // It runs with its rider, and stands while the rider does anything else.
  role.PlayAnimation(S::Run, 0.1);
  EXPECT_EQ(SheetOf(role, L::Mount), "res/mount/2/run.png");
  // The turn must keep the running action and change just the facing, from 6 to 2.
  role.SetDirNumber(GameMath::DirRight);
  role.RefreshAnimation();
  EXPECT_EQ(animation(), "mount_2_run_2");
  role.PlayAnimation(S::Idle, 0.1);
  EXPECT_EQ(animation(), "mount_2_stand_2");

  // Getting off has to undo everything the mount changed: its sheet, the lift of the layers and
  // the added height.
  role.SetAttr(OBJ_ATTR::ACTOR_MOUNT_APPEARANCE, 0);
  EXPECT_EQ(SheetOf(role, L::Mount), "");
  EXPECT_EQ(lift(L::Main), 0);
  EXPECT_EQ(lift(L::WuqiUp), 0);
  EXPECT_EQ(role.GetHeight(), SceneObjConsts::ROLE_HEIGHT);
}

TEST_F(RoleTest, BoardsExistFromTheStartAndFollowTheirWrites) {
  struct Logic final : SceneLogicPort {
    const BaseSceneLogic* GetSceneLogic() const override { return &logic; }
    CommonSceneLogic logic;
  } scene_logic;
  // Bound before the role is made, so that a scene logic is already there while the role builds
  // its boards.
  SceneLogicPort::Binding logic_binding(scene_logic);
  Role& role = AddDressed(GameMath::DirDown);
  RoleTitleBoard* title = role.GetTitleBoard();
  RoleGodEquipBoard* god = role.GetGodEquipBoard();
  ASSERT_TRUE(title && god);
  ASSERT_NE(role.GetRoleNameBoard(), nullptr);
  EXPECT_THAT(NameLineOf(role), testing::Contains(testing::StartsWith("无名侠客 ")));
  EXPECT_TRUE(IsInLayer(role, role.GetRoleNameBoard()->GetRootNode(), BoardFactory::NAME_LAYER));
  EXPECT_TRUE(IsInLayer(role, title->GetRootNode(), BoardFactory::TITLE_LAYER));
  EXPECT_TRUE(IsInLayer(role, god->GetView(), BoardFactory::GOD_EQUIP_LAYER));
  EXPECT_FALSE(god->GetView()->isVisible());  // No god equipment.

  // A guild name shows on its line, and the titles make room for it.
  ASSERT_NE(title->GetSlot(0), nullptr);
  // Taken before the guild name is written, as the starting point for the rise of exactly one line
  // that is expected next.
  const double title_y = title->GetSlot(0)->GetView()->getPosition().y;
  role.SetAttr("guild_name", std::string("青龙会"));
  EXPECT_EQ(role.GetRoleVo().guild_name, "青龙会");
  EXPECT_THAT(test::LineContent(*role.GetRoleNameBoard()->GetGuildLine()), ElementsAre("青龙会 ffffff"));
  const double guild_title_y = title->GetSlot(0)->GetView()->getPosition().y;
  EXPECT_EQ(guild_title_y, title_y + RoleTitleBoard::LINE_ROOM);

  role.SetAttr(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID, EFFECT);
  EXPECT_TRUE(god->GetView()->isVisible());
  EXPECT_EQ(god->GetView()->getChildrenCount(), 1u);
  EXPECT_EQ(role.GetGodEquipResId(), EFFECT);
  // An effect id of 0 hides the view again; the board itself stays and its pointer remains usable.
  role.SetAttr(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID, 0);
  EXPECT_FALSE(god->GetView()->isVisible());

  role.SetScale(0.5);
  EXPECT_EQ(role.GetHeight(), SceneObjConsts::ROLE_HEIGHT * 0.5);
  // Halving the scale lowers the title by half the role height and no more, so the room made for
  // the guild line is not scaled.
  EXPECT_EQ(title->GetSlot(0)->GetView()->getPosition().y, guild_title_y - SceneObjConsts::ROLE_HEIGHT * 0.5);
}

TEST_F(RoleTest, ABigFaceShowsForFiveSeconds) {
  for (const int sheet : {100, 133})
    Sheet(fmt::format("res/face/{}", sheet), fmt::format("face_{}", sheet), 2);
  Role& role = AddDressed(GameMath::DirDown);
  // The sheet the face layer plays.
  const auto face_sheet = [&] {
    for (const auto& child : role.GetModel().GetCoreNode(GRQ_SCENE_OBJ)->getChildren()) {
      const auto sprite = std::dynamic_pointer_cast<AnimateSprite>(child);
      if (sprite && child->getLocalZOrder() == L::Face && sprite->isPlaying())
        return sprite->getAnimatePath();
    }
    return std::string();
  };
  // One past the last valid id is ignored, and no face appears.
  role.ShowBigFace(COMMON_CONSTS::BIG_FACE_ID_LAST + 1);
  EXPECT_FALSE(role.IsBigFaceShown());
  role.ShowBigFace(COMMON_CONSTS::BIG_FACE_ID_FIRST);
  EXPECT_EQ(face_sheet(), "res/face/100.png");  // The picker's first big emote.
  Run(4);
  // Four seconds of the first face have passed, so without a fresh start this one would end after
  // one more. It is still there 4.9 seconds later and gone at 5.1.
  role.ShowBigFace(COMMON_CONSTS::BIG_FACE_ID_LAST);  // Starts the time again.
  EXPECT_EQ(face_sheet(), "res/face/133.png");
  Run(4.9);
  EXPECT_TRUE(role.IsBigFaceShown());
  Run(0.2);
  EXPECT_FALSE(role.IsBigFaceShown());
}

TEST_F(RoleTest, ARoleWithoutABodySheetLeavesItsAttackPoseByTime) {
  auto vo = RoleRecord();
  vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 0);  // No body sheet whose end of play could end the attack.
  Role& bare = AddRole(std::move(vo));
  Step();
  ASSERT_TRUE(bare.DoAttack(0, 0, 0));
  EXPECT_TRUE(bare.IsAtk());
  // The pose lasts a fixed number of attack frames when no animation can signal its end. The extra
  // 0.1 seconds carries the run safely past that moment.
  Run(Role::MODELLESS_ATTACK_FRAMES * FrameTime::Atk + 0.1);
  EXPECT_FALSE(bare.IsAtk());
}

TEST_F(RoleTest, ASelectedRoleWearsTheRedRing) {
  Role& role = AddDressed(GameMath::DirDown);
  // Other players get ring 3001, the one monsters get, whereas NPCs and the player's own pet get
  // 3000. Cancelling empties the layer at once.
  role.OnClick();
  EXPECT_EQ(SheetOf(role, L::Select), "res/effect/3001.png");
  EXPECT_TRUE(role.IsSelect());
  role.CancelSelect();
  EXPECT_EQ(SheetOf(role, L::Select), "");
}

}  // namespace
}  // namespace ostrel
