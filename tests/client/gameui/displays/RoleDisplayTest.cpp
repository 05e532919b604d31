/*
 * Dresses a role figure from a record and checks the sheets it stacks up, their order, mirroring
 * and speed, as well as its name board and title. The fixture itself serves as the role and figure
 * ports, so the display gets its title effects and name board from here. Most checks go through
 * Sheets, which flattens the node tree into names from back to front. A monster display is tried
 * with the same record at the end.
 */
#include "client/gameui/displays/RoleDisplay.h"

#include <gmock/gmock.h>

#include "client/game/common/InnerLayerType.h"
#include "client/gameui/displays/MonsterDisplay.h"
#include "client/gameui/displays/Title.h"
#include "client/ports/RolePort.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The animations that show, back to front; a mirrored one ends in "<".
std::vector<std::string> Sheets(const NodePtr& root) {
  std::vector<std::string> names;
  for (const auto& sprite : test::FindAll<AnimateSprite>(root.get())) {
    names.push_back(sprite->getAnimateName() + (sprite->isFlippedX() ? "<" : ""));
  }
  return names;
}

// Body 2 with weapon 1 and wings 1: three layers, to which tests add or from which they take away.
RoleCard Armed() {
  RoleCard vo{.name = "青岚"};
  vo.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 2);
  vo.attr.Set(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, 1);
  vo.attr.Set(OBJ_ATTR::ACTOR_WING_APPEARANCE, 1);
  return vo;
}

class RoleDisplayTest : public testing::Test, RolePort, RoleFigurePort {
 protected:
  struct Board : NameBoard {
    NodePtr GetRootNode() const override { return text; }
    void SetRole(const RoleCard& vo) override { text->setString(vo.name); }
    std::shared_ptr<XText> text = XUI::CreateText(0, 0, 100, 20);
  };

  // Title 9 stands for a title without an effect; the others get 100 + id, so title 2 draws
  // effect_ui_102.
  int GetTitleEffId(int title_id) const override { return title_id == 9 ? 0 : 100 + title_id; }
  std::unique_ptr<NameBoard> CreateRoleNameBoard() override { return std::make_unique<Board>(); }
  AnimateSprite& Body() const {
    return dynamic_cast<AnimateSprite&>(*root->getChildByTag(InnerLayerType::Main));
  }

  test::TestUi ui;
  RolePort::Binding role_binding{*this};
  RoleFigurePort::Binding figure_binding{*this};
  // Declared after the bindings, since members are built in this order and destroyed in reverse:
  // the ports are bound for the display's whole life.
  RoleDisplay display;
  NodePtr root = display.GetRootNode();
};

TEST_F(RoleDisplayTest, EveryLayerOfARecordLoadsAndPlays) {
  RoleCard vo = Armed();
  vo.attr.Set(OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 0x10007);
  vo.attr.Set(OBJ_ATTR::ACTOR_SEX, 1);
  vo.attr.Set(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID, 24);
  display.SetRoleVo(vo);
  EXPECT_THAT(Sheets(root), ElementsAre("big_chibang_1_stand_4", "big_role_2_stand_4",
                                        "douli_1_big_1_stand_4", "big_wuqi_1_stand_4", "effect_ui_24"));
  for (const auto& layer : test::FindAll<AnimateSprite>(root.get())) {
    // The wait also ends when a layer stops playing, so a layer that fails is reported by name
    // below instead of using up the wait.
    ASSERT_TRUE(ui.RunUntil([&] { return layer->getFrameIndex() >= 0 || !layer->isPlaying(); }));
    EXPECT_TRUE(layer->isPlaying()) << layer->getAnimateName();
  }
}

// The placeholder figure has a sheet for every layer in every action and sheet direction.
TEST_F(RoleDisplayTest, EveryActionOfEveryLayerHasItsSheets) {
  RoleCard vo = Armed();
  vo.attr.Set(OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 0x10007);
  for (const std::string_view action :
       {SceneObjState::Stand, SceneObjState::Move, SceneObjState::Atk, std::string_view("atk1"),
        std::string_view("atk2"), SceneObjState::Dead}) {
    for (const int sex : {0, 1}) {
      vo.attr.Set(OBJ_ATTR::ACTOR_SEX, sex);
      display.SetRoleVo(vo);
      // Facing left reuses sheet 2 mirrored, so the loop can stop at DirDown without leaving out a
      // sheet.
      for (int direction = GameMath::DirUp; direction <= GameMath::DirDown; ++direction) {
        display.SetDirectionAction(direction, action);
        for (const auto& layer : test::FindAll<AnimateSprite>(root.get())) {
          ASSERT_TRUE(ui.RunUntil([&] { return layer->getFrameIndex() >= 0 || !layer->isPlaying(); }));
          EXPECT_TRUE(layer->isPlaying()) << layer->getAnimateName();
        }
      }
    }
  }
}

TEST_F(RoleDisplayTest, AnIdOfZeroEmptiesItsLayerButLeavesTheBody) {
  display.SetRoleVo(Armed());
  display.Reset({});
  display.Reset(RoleLook{.wuqi_res_id = 5});
  // Neither reset removes a layer: wings, body and weapon are still there, although the second
  // look names just a weapon.
  EXPECT_EQ(Sheets(root).size(), 3);
  display.SetRoleVo({});
  EXPECT_THAT(Sheets(root), ElementsAre("big_role_2_stand_4"));

  // The setters by themselves change nothing on screen; Show draws what they have stored. Body 13
  // then appears as sheet 3, while weapon 7 keeps its number.
  display.SetRoleResId(13);
  display.SetWuQiResId(7, true);
  EXPECT_THAT(Sheets(root), ElementsAre("big_role_2_stand_4"));
  display.Show();
  EXPECT_THAT(Sheets(root), ElementsAre("big_role_3_stand_4", "big_wuqi_7_stand_4"));
}

TEST_F(RoleDisplayTest, WingsCoverTheBodyOnlyFromBehindAndTurningSkipsUpLeft) {
  display.SetRoleVo(Armed());
  display.SetDirectionAction(GameMath::DirUp);
  // Facing up, the wings come last and so cover the body; facing left, they are first and lie
  // behind it.
  EXPECT_THAT(Sheets(root), ElementsAre("big_role_2_stand_0", "big_wuqi_1_stand_0", "big_chibang_1_stand_0"));
  display.TurnLeft();
  EXPECT_THAT(Sheets(root),
              ElementsAre("big_chibang_1_stand_2<", "big_role_2_stand_2<", "big_wuqi_1_stand_2<"));
  // One step right undoes one step left, so up-left is skipped both ways.
  display.TurnRight();
  EXPECT_EQ(display.GetDirection(), GameMath::DirUp);
}

TEST_F(RoleDisplayTest, TheActionChoosesTheSpeed) {
  display.SetRoleModel(1);
  // The row order matters: atk3 is expected at the Dead interval, which the row before it has just
  // set.
  const std::pair<const char*, double> steps[] = {{"atk2", FrameTime::Atk},  {"dead", FrameTime::Dead},
                                                  {"atk3", FrameTime::Dead}, {"walk", FrameTime::Move},
                                                  {"atk", FrameTime::Atk},   {"stand", FrameTime::RoleStand}};
  for (const auto& [action, interval] : steps) {
    display.SetDirectionAction(GameMath::DirDown, action);
    EXPECT_EQ(Body().getFrameInterval(), interval) << action;
  }
}

TEST_F(RoleDisplayTest, PartsAddTheNameBoardAndLeaveGearOut) {
  RoleDisplay statue(nullptr, 0, {.name_board = true, .weapon = false, .wings = false});
  RoleCard vo = Armed();
  statue.SetRoleVo(vo);
  vo.name = "白露";
  statue.SetRoleVo(vo);
  EXPECT_THAT(Sheets(statue.GetRootNode()), ElementsAre("big_role_2_stand_4"));
  // The second record changes the text on the board; a second board would add another entry here.
  EXPECT_THAT(test::VisibleTexts(statue.GetRootNode().get()), ElementsAre("白露"));
}

TEST_F(RoleDisplayTest, OneTitleShowsAboveTheFigure) {
  display.SetTitleId(1);
  display.SetTitleId(2);
  // Title 2 takes the place of title 1, so a single effect is left.
  EXPECT_THAT(Sheets(root), ElementsAre("effect_ui_102"));
  EXPECT_EQ(test::FindAll<AnimateSprite>(root.get())[0]->getParent()->convertToWorldSpace({80, 35}),
            Vec2(0, 213));
  display.SetTitleId(0);
  EXPECT_THAT(Sheets(root), IsEmpty());
}

TEST_F(RoleDisplayTest, ATitleIsRedrawnOnlyForAnotherId) {
  Title title;
  // A reference, so that the later checks see the current children rather than a copy from before
  // the first title.
  const auto& effects = title.GetView()->getChildren();
  title.SetTitleId(1);
  title.MakeGray(true);
  title.SetTitleId(1);
  // Grey serves as a mark on the drawn effect. It survives setting the same id again, so nothing
  // was redrawn; RemoveAll forgets the id, and the next effect comes up without the mark.
  EXPECT_TRUE(effects.at(0)->isGrey());
  title.RemoveAll();
  title.SetTitleId(1);
  EXPECT_FALSE(effects.at(0)->isGrey());

  title.SetTitleId(0);
  EXPECT_FALSE(title.GetView()->isVisible());
  title.SetTitleId(9);
  EXPECT_TRUE(title.GetView()->isVisible());
  // Effect id 0 draws nothing, but the view still counts as visible because the title id is not
  // zero.
  EXPECT_THAT(effects, IsEmpty());
}

TEST_F(RoleDisplayTest, OnlyHumanoidMonstersHaveDiagonalSheets) {
  MonsterDisplay monster;
  monster.SetMonsterVo(Armed().attr);
  monster.SetChiBangResId(0);
  monster.TurnRight();
  // The facing is the same in both checks. An ordinary monster draws it with side sheet 2
  // mirrored, a humanoid one with diagonal sheet 3 mirrored and the role's body sheets.
  EXPECT_THAT(Sheets(monster.GetRootNode()), ElementsAre("monster_2_stand_2<", "big_wuqi_1_stand_2<"));

  monster.SetEntityType(EntityType::Humanoid);
  // The new entity type shows once Reset has drawn the figure again.
  monster.Reset({});
  EXPECT_THAT(Sheets(monster.GetRootNode()), ElementsAre("big_role_2_stand_3<", "big_wuqi_1_stand_3<"));
}

}  // namespace
}  // namespace ostrel
