/*
 * Mounts the skill dial on a layered root and checks it from outside. Events fired on the global
 * event system have to reach the dial's bar, a layout move has to carry the skill cells but not
 * the auto-fight button, and the attack button has to keep the fight controller's pace. The game
 * clock is set by hand, so cooldown ends come out as exact numbers.
 */
#include "client/game/skill/dial/MainuiSkillDial.h"

#include <gmock/gmock.h>

#include "SkillFakes.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/role/RoleData.h"
#include "client/game/skill/SkillData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// The dial as the main screen mounts it: on the window's layered root, following the events it is handed.
class MainuiSkillDialTest : public testing::Test {
 protected:
  // The profession and the skill list must be in place before Init: the first test expects the bar
  // to show skill 2 right after mounting, with no event fired.
  MainuiSkillDialTest() {
    Status.NowTime = 10;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    root->SetContentSize({1136, 640});
    data.SetSkillList({{.skill_id = 2, .skill_level = 1}, {.skill_id = 6, .skill_level = 1}});
    part.Init(*root);
  }
  // The clock and the last attack time are globals that outlive the fixture, so they are put back
  // for whatever test runs next.
  ~MainuiSkillDialTest() override {
    Status.NowTime = 0;
    GlobalData.last_atk_time = 0;
  }

  MainuiSkillBar& bar() { return part.GetBar(); }

  TestUi ui;
  FakeRole role;
  FakeSettings settings;
  FakeCast cast;
  SkillData data;
  NodePtr holder = Node::create();
  std::shared_ptr<MainuiMultiLayout> root = MainuiMultiLayout::CreateByParent(*holder);
  // Declared last, so the dial is taken down while its root, the skill data and the fakes still
  // exist.
  MainuiSkillDial part;
};

TEST_F(MainuiSkillDialTest, TheMountedDialTakesTheBarTheCastsTheModesAndTheArmedAreaSkill) {
  EXPECT_EQ(bar().GetCell(1).GetData(), (SkillBarEntry{2, 2}));  // Placed by the list before the mount.
  // Settings slots count from 0 and bar cells from 1, so slot 2 is cell 3. The bar takes up the
  // change when the event is fired.
  settings.bar[2] = SkillBarEntry{2, 6};
  GlobalEventSystem->Fire(SettingEventType::SKILL_BAR_CHANGE);
  EXPECT_EQ(bar().GetCell(3).GetData(), (SkillBarEntry{2, 6}));

  GlobalEventSystem->Fire(ObjectEventType::MAIN_ROLE_USE_SKILL, 6);
  // Skill 6 cools down for 12 seconds from the clock's 10, hence 22.
  EXPECT_DOUBLE_EQ(data.GetSkillCD(6), 22);
  EXPECT_TRUE(bar().GetCell(3).GetMask()->isVisible());
  EXPECT_TRUE(bar().GetCell(1).GetMask()->isVisible());  // The global cooldown.

  GlobalEventSystem->Fire(OtherEventType::GUAJI_TYPE_CHANGE, static_cast<int>(GuajiType::Auto));
  EXPECT_TRUE(bar().GetAutoFightEffect()->isVisible());
  // Puts out the effect without changing the mode; the next mode change lights it again.
  GlobalEventSystem->Fire(OtherEventType::GUAJI_EFFECT_CHANGE, false);
  EXPECT_FALSE(bar().GetAutoFightEffect()->isVisible());
  GlobalEventSystem->Fire(OtherEventType::GUAJI_TYPE_CHANGE, static_cast<int>(GuajiType::Monster));
  EXPECT_TRUE(bar().GetAutoFightEffect()->isVisible());

  // While an area skill is armed, the cells of other skills turn grey and its own stays bright. An
  // id of 0 means none is armed.
  GlobalEventSystem->Fire(OtherEventType::AREA_SKILL_ID_CHANGE, 6);
  EXPECT_TRUE(bar().GetCell(1).GetContent()->isGrey());
  EXPECT_FALSE(bar().GetCell(3).GetContent()->isGrey());
  GlobalEventSystem->Fire(OtherEventType::AREA_SKILL_ID_CHANGE, 0);
  EXPECT_FALSE(bar().GetCell(1).GetContent()->isGrey());
}

TEST_F(MainuiSkillDialTest, TheLayoutSwitchAndTheTowerDefenceMoveAndHideTheDialButNotTheAutoFightButton) {
  Widget* button = bar().GetAutoFightButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(part.OnGetUiNode("AutoFightBtn").node, button);
  EXPECT_EQ(part.OnGetUiNode("other").node, nullptr);
  // Taken in world space: the move shifts a parent, so positions relative to the parent would not
  // change.
  const Vec2 cell_at = bar().GetCell(1).GetView()->convertToWorldSpace({0, 0});
  const Vec2 button_at = button->convertToWorldSpace({0, 0});

  MainuiMultiLayout* moving = part.GetNeedAnimUiLayout();
  ASSERT_NE(moving, nullptr);
  moving->SetPositionX(moving->GetPosition().x + 300);
  EXPECT_DOUBLE_EQ(bar().GetCell(1).GetView()->convertToWorldSpace({0, 0}).x, cell_at.x + 300);
  EXPECT_DOUBLE_EQ(button->convertToWorldSpace({0, 0}).x, button_at.x);

  part.SetVisible(false);
  // Hiding the dial is seen by asking the whole chain of parents. The button hangs outside that
  // chain and stays visible.
  EXPECT_FALSE(bar().GetCell(1).GetView()->isVisibleInTree());
  EXPECT_TRUE(button->isVisibleInTree());
}

// The attack button waits out the role's attack speed from the last attack, as the fight controller paces it.
TEST_F(MainuiSkillDialTest, TheAttackButtonKeepsThePaceOfTheFightController) {
  GameVoManager records;
  RoleData role_data(records);
  records.GetMainRoleVo().SetAttr(OBJ_ATTR::CREATURE_ATTACK_SPEED, 1000);  // 1.1 s between attacks.
  GlobalData.last_atk_time = 10;
  cast.enemy = 5;
  const double ready = FightCtrl::NextAttackTime();
  EXPECT_DOUBLE_EQ(ready, 10 + 1.1 + FightCtrl::ATTACK_PACE_EXTRA);
  // A press 0.05 seconds early is dropped, not kept for later: after the second press there is
  // exactly one attack. The ready moment itself already counts as ready.
  Status.NowTime = ready - 0.05;
  bar().OnClickCommonCell();
  EXPECT_THAT(cast.attacks, testing::IsEmpty());
  Status.NowTime = ready;
  bar().OnClickCommonCell();
  ASSERT_EQ(cast.attacks.size(), 1U);
  EXPECT_EQ(cast.attacks[0].target, 5);
}

}  // namespace
}  // namespace ostrel::test
