/*
 * Checks how health, colour, buffs and effects travel from a change on a character to its record,
 * its bar and its model. The record and the picture are read separately, because some changes are
 * meant to reach only one of them: predicted damage empties the bar but not the record, and a tint
 * during a cutscene reaches the record but not the model. Ports are bound to small local fakes for
 * as long as a scope lasts, to catch what a character reports or to pretend that a story is
 * playing.
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "client/game/common/Colors.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/ports/HpChangePort.h"
#include "client/ports/StoryPort.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "support/LogCapture.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class VitalsTest : public test::SceneObjFixture {
 protected:
  // The message's fields are narrow: ids must fit 16 bits, types and groups 8, or the casts wrap
  // them.
  static SCAddBuff Buff(int id, int type, int group, int value = 0) {
    SCAddBuff buff;
    buff.buff_id = static_cast<uint16_t>(id);
    buff.buff_type = static_cast<uint8_t>(type);
    buff.buff_group = static_cast<uint8_t>(group);
    buff.buff_value = value;
    return buff;
  }
  // Keeps the list's order, so the tests also check which entry stayed. The record's effect_id
  // holds the message's buff_id.
  static std::vector<int> Ids(const Monster& monster) {
    std::vector<int> ids;
    for (const BuffEntry& buff : monster.GetMonsterVo().buff_list) ids.push_back(buff.effect_id);
    return ids;
  }
};

// A character that counts its revivals.
class CountingRole final : public Role {
 public:
  using Role::Role;
  // Replaces the role's own revival, so the return to standing that the test sees must come from
  // the health change itself.
  void ReAlive() override { ++revivals; }
  int revivals = 0;
};

TEST_F(VitalsTest, HealthSetsTheStateAndTheBar) {
  struct Heals final : HpChangePort {
    void OnChangeHp(Vec2, int value, int, bool) override { values.push_back(value); }
    std::vector<int> values;
  } heals;
  // Bound before the role exists, so no report is missed. The fake is declared first and outlives
  // its binding.
  HpChangePort::Binding binding(heals);
  auto& role = scene.Add(std::make_unique<CountingRole>(RoleRecord(), &director.getGameScene()));
  Step();
  HpMpBoard* bar = BarOf(role);
  ASSERT_NE(bar, nullptr);  // A player's bar shows from the start, red and full.
  EXPECT_TRUE(role.IsHpBoardVisible());
  EXPECT_TRUE(IsInLayer(role, bar->GetRootNode(), BoardFactory::NAME_LAYER));
  EXPECT_EQ(bar->GetRootNode()->getPosition().y, role.GetHeight() + BoardFactory::HP_BOARD_OFFY);
  EXPECT_EQ(bar->GetHpWidth(), HpMpBoard::Width);
  EXPECT_EQ(bar->GetHpColor(), COLOR3B::RED);

  role.SetHp(0);
  EXPECT_TRUE(role.IsDead());
  EXPECT_TRUE(role.IsRealDead());
  EXPECT_FALSE(role.IsHpBoardVisible());
  // The bar is falsified on purpose: had the repeated 0 been handled again, it would have been
  // redrawn and the half width lost.
  bar->SetHpPercent(0.5);
  role.SetHp(0);  // The same value: nothing, not even the bar.
  EXPECT_EQ(bar->GetHpWidth(), HpMpBoard::Width * 0.5);
  // Goes through the attribute instead of SetHp and must have the same effects. 50 of 500 is a
  // tenth of the bar.
  role.SetAttr(OBJ_ATTR::CREATURE_HP, 50);
  EXPECT_TRUE(role.IsStand());
  EXPECT_EQ(role.revivals, 1);
  EXPECT_DOUBLE_EQ(bar->GetHpWidth(), HpMpBoard::Width * 0.1);
  EXPECT_TRUE(role.IsHpBoardVisible());
  // Only the rise from 0 to 50 is reported; the fall to 0 was not.
  EXPECT_THAT(heals.values, testing::ElementsAre(50));

  // A maximum of 0 has to give an empty, hidden bar and not a division by zero.
  role.SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 0);
  EXPECT_EQ(bar->GetHpWidth(), 0);
  EXPECT_FALSE(role.IsHpBoardVisible());
  role.SetAttr(OBJ_ATTR::ACTOR_MAX_INNER, 200);
  role.SetAttr(OBJ_ATTR::ACTOR_INNER_VALUE, 50);
  // 50 of 200 is a quarter.
  EXPECT_EQ(bar->GetInnerWidth(), HpMpBoard::Width * 0.25);
}

TEST_F(VitalsTest, APredictedDeathEmptiesTheBarButNotTheRecord) {
  Monster& monster = AddMonster();
  Step();
  monster.OnClick();  // Its bar shows while it is selected.
  ASSERT_TRUE(monster.IsHpBoardVisible());
  // 300 - 500 is below zero, and the bar stops at 0. The monster counts as dead at once, but
  // really dead only when the record's health says so, and that is still 300.
  monster.ChangeHp(-500);
  EXPECT_EQ(BarOf(monster)->GetHpWidth(), 0);
  EXPECT_FALSE(monster.IsHpBoardVisible());
  EXPECT_TRUE(monster.IsDead());
  EXPECT_EQ(monster.GetHp(), 300);
  EXPECT_FALSE(monster.IsRealDead());
}

TEST_F(VitalsTest, ThePoisonColourTintsAndMarksTheCharacter) {
  Monster& monster = AddMonster();
  Step();
  monster.SetAttr(OBJ_ATTR::CREATURE_COLOR, SceneObjConsts::POISON_COLOR);
  // Being poisoned is read off the colour alone, so the other colour below ends it.
  EXPECT_TRUE(monster.IsPoisoning());
  EXPECT_EQ(monster.GetModel().GetColor(), (Color3B{127, 255, 0}));
  EXPECT_EQ(monster.GetAttr(OBJ_ATTR::CREATURE_COLOR), SceneObjConsts::POISON_COLOR);
  monster.SetAttr(OBJ_ATTR::CREATURE_COLOR, 0xA9A9A9);
  EXPECT_FALSE(monster.IsPoisoning());
}

// A cutscene holds the main role's tint back; the record keeps it, and the story's end draws it.
TEST_F(VitalsTest, TheMainRoleTakesNoTintWhileACutscenePlays) {
  // This record stays with the record holder and the main role only refers to it; other characters
  // own theirs.
  MainRoleVo& vo = records.GetMainRoleVo();
  vo.obj_id = 1;
  vo.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, ROLE_RES);
  MainRole& main_role = scene.Add(std::make_unique<MainRole>(vo, &director.getGameScene()));
  Step();
  const Color3B plain = main_role.GetModel().GetColor();
  struct Storing final : StoryPort {
    bool GetIsStoring() const override { return true; }
  } storing;
  {
    // The inner block ends the story: the port is unbound at its brace, before the colour is drawn
    // again.
    StoryPort::Binding binding(storing);
    main_role.SetAttr(OBJ_ATTR::CREATURE_COLOR, SceneObjConsts::POISON_COLOR);
    EXPECT_EQ(main_role.GetModel().GetColor(), plain);
    EXPECT_EQ(main_role.GetAttr(OBJ_ATTR::CREATURE_COLOR), SceneObjConsts::POISON_COLOR);
  }
  // Takes the colour from the record again, and with no story playing it reaches the model.
  main_role.UpdateModelColor();
  EXPECT_EQ(main_role.GetModel().GetColor(), (Color3B{127, 255, 0}));
}

TEST_F(VitalsTest, BuffsAreKeptByTypeAndGroup) {
  Monster& monster = AddMonster();
  monster.AddBuff(Buff(1, 7, 0, 10));
  monster.AddBuff(Buff(2, 7, 0, 20));  // Same type and group: replaces.
  ASSERT_EQ(monster.GetMonsterVo().buff_list.size(), 1u);
  EXPECT_EQ(monster.GetMonsterVo().buff_list[0].buff_value, 20);
  // The id goes with the replaced buff: 1 is gone and 2 is found.
  EXPECT_TRUE(monster.HasBuffById(2));
  EXPECT_FALSE(monster.HasBuffById(1));

  // The same type in another group is a separate buff, so the list now holds ids 2, 3, 4 and 5.
  // Deleting type 7 then takes three of them at once.
  monster.AddBuff(Buff(3, 7, 1));
  monster.AddBuff(Buff(4, 7, 2));
  monster.AddBuff(Buff(5, 8, 0));
  monster.UpdateBuffValue(5, 99);
  EXPECT_EQ(monster.GetMonsterVo().buff_list.back().buff_value, 99);
  monster.DelBuffByType(7);
  EXPECT_THAT(Ids(monster), testing::ElementsAre(5));

  // An enter message may bring two of one kind; one removal takes the first.
  monster.GetMonsterVo().buff_list = {BuffEntry{.effect_id = 6, .buff_type = 9, .buff_group = 3},
                                      BuffEntry{.effect_id = 7, .buff_type = 9, .buff_group = 3}};
  // The list was assigned directly because AddBuff would have replaced the first entry. The
  // removal takes 6 and leaves 7, which still answers for group 3.
  monster.DelBuff(9, 3);
  EXPECT_THAT(Ids(monster), testing::ElementsAre(7));
  EXPECT_TRUE(monster.HasBuffByGroup(3));
  monster.DelBuff(1, 1);  // None such: nothing.
  EXPECT_THAT(Ids(monster), testing::ElementsAre(7));
}

TEST_F(VitalsTest, AHidingBuffMakesTheCharacterTranslucentUntilItGoes) {
  // Nothing on this map is in shadow, so the half opacity can come only from the buff.
  scene.map = std::make_unique<test::FakeMap>();
  Monster& monster = AddMonster();
  monster.AddBuff(Buff(1, 2, BUFF_GROUP::HIDE));
  EXPECT_EQ(monster.GetModel().GetOpacity(), 127);
  monster.DelBuff(2, BUFF_GROUP::HIDE);
  EXPECT_EQ(monster.GetModel().GetOpacity(), 255);
}

TEST_F(VitalsTest, EffectsReplaceTheirKindAndOneShotsRemoveThemselves) {
  Monster& monster = AddMonster();
  Step();
  monster.AddEffect(EFFECT, EffectType::Continue, 5000);
  monster.AddEffect(EFFECT, EffectType::Continue, 5000);
  EXPECT_EQ(monster.GetModel().GetCoreNode(GRQ_SCENE_OBJ)->getChildByTag(L::BuffEffectUp) != nullptr, true);
  monster.AddEffect(EFFECT, EffectType::Continue, 0);  // Replaces the looping one; plays once.
  // The same effect under another kind stands beside the first one and does not replace it.
  monster.AddEffect(EFFECT, EffectType::FootContinue, 5000);
  EXPECT_TRUE(monster.HasEffect(EFFECT, EffectType::Continue));
  Run(1);  // Three frames of 0.1 s.
  EXPECT_FALSE(monster.HasEffect(EFFECT, EffectType::Continue));
  EXPECT_FALSE(monster.HasEffect(EFFECT, EffectType::FootContinue));  // Plays once, whatever its time.

  monster.AddEffect(EFFECT, EffectType::Continue, 5000);
  // The 0.3 s animation has ended several times by now; the effect is still there because it had a
  // time and so loops.
  Run(1);
  EXPECT_TRUE(monster.HasEffect(EFFECT, EffectType::Continue));
  monster.RemoveEffect(EFFECT, EffectType::Continue);
  EXPECT_FALSE(monster.HasEffect(EFFECT, EffectType::Continue));

  test::LogCapture log;
  monster.AddEffect(0, EffectType::Spray, 0);
  EXPECT_TRUE(log.Contains("AddEffect error"));
}

TEST_F(VitalsTest, DirectionalEffectsFollowTheFacingByKind) {
  auto monster_vo = MonsterRecord();
  // Set in the record, so the character faces left from the start.
  monster_vo->dir = GameMath::DirLeft;
  Monster& monster = AddMonster(std::move(monster_vo));
  auto role_vo = RoleRecord();
  role_vo->dir = GameMath::DirLeft;
  Role& role = AddRole(std::move(role_vo));
  Step();
  // Reads the path without asking whether the sprite plays, unlike SheetOf: the fixture writes no
  // sheet for the numbered variants used here.
  const auto sheet = [](Character& obj) {
    const NodePtr layer = obj.GetModel().GetCoreNode(GRQ_SCENE_OBJ)->getChildByTag(L::BuffEffectUp);
    const auto sprite = std::dynamic_pointer_cast<AnimateSprite>(layer);
    return sprite ? std::pair(sprite->getAnimatePath(), sprite->isFlippedX())
                  : std::pair(std::string(), false);
  };
  monster.AddEffect(10000, EffectType::Spray, 0);
  // Left is direction 6. A monster's effect mirrors the sheet of the opposite side, 2, giving
  // 10002 flipped, while a player's uses 10006 as it is.
  EXPECT_EQ(sheet(monster), std::pair(std::string("res/effect/10002.png"), true));
  role.AddEffect(10000, EffectType::Spray, 0);
  EXPECT_EQ(sheet(role), std::pair(std::string("res/effect/10006.png"), false));
  // Removed so that the layer's tag leads to the next effect, which shares the layer.
  monster.RemoveEffect(10000, EffectType::Spray);
  monster.AddEffect(3000, EffectType::Spray, 0);
  // This effect does not turn with the facing: neither the number nor the flip changes.
  EXPECT_EQ(sheet(monster), std::pair(std::string("res/effect/3000.png"), false));
}

TEST_F(VitalsTest, ACharacterEnteringWithEffectsShowsThemFromItsFirstFrame) {
  auto vo = MonsterRecord();
  vo->effect_list = {EffectEntry{EffectType::Continue, EFFECT, 5000},
                     EffectEntry{EffectType::FootContinue, 3001, 5000}};
  Monster& monster = AddMonster(std::move(vo));
  // Entering only brings the list along; the effects are created in the first frame.
  EXPECT_FALSE(monster.HasEffect(EFFECT, EffectType::Continue));
  Step();
  EXPECT_TRUE(monster.HasEffect(EFFECT, EffectType::Continue));
  EXPECT_TRUE(monster.HasEffect(3001, EffectType::FootContinue));
}

}  // namespace
}  // namespace ostrel
