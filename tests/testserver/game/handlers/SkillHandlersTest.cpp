#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/SkillStore.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SkillHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr std::string_view WORLD = R"({"scene_rules": {"view_x": 5, "view_y": 5}})";
constexpr Tile HERE{70, 171};
constexpr int MAGE = 2;
constexpr int THUNDER = 7;  // Distance 6, 1000 ms at level 1; level 2 needs 100 proficiency.

class SkillHandlersTest : public testing::Test {
 protected:
  SkillHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.clock.Hold();  // Cooldowns and buffs run on it: they move only when a test moves it.
    rules = AddSceneHandlers(game, control);
    AddSkillHandlers(game, control, rules);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = MAGE});
    EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x, HERE.y));
  }

  void Enter() {
    line.emplace(game, *role);
    line->Enter();
  }

  int64_t Spawn(Tile tile, int hp = 100) {
    return rules->Spawn(1, {.name = "鹿", .tile = tile, .monster_id = 5, .hp = hp}).value();
  }
  const SceneObject* Monster(int64_t obj_id) { return rules->FindScene(1)->Find(obj_id); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> rules;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(SkillHandlersTest, TheListHoldsTheProfessionsSkillsAtLevelOne) {
  Enter();
  line->Send(CSSkillInfoReq{});
  EXPECT_THAT(line->Take(), ElementsAre(SCSkillListInfoAck::MSG_TYPE));
  std::vector<int> ids;
  for (const SkillEntry& entry : line->Last<SCSkillListInfoAck>().skill_list) {
    ids.push_back(entry.skill_id);
    EXPECT_EQ(entry.skill_level, 1);
    EXPECT_EQ(entry.skill_cd.milliseconds, 0);
  }
  EXPECT_THAT(ids, ElementsAre(7, 8, 9, 10, 11));
}

TEST_F(SkillHandlersTest, ACastIsPerformedHurtsTheMonsterAndCoolsDown) {
  Enter();
  const int64_t deer = Spawn({HERE.x + 3, HERE.y});
  line->Take();
  line->Send(CSUseSkillReq{.skill_id = THUNDER, .obj_id = deer, .dir = 2});
  EXPECT_THAT(line->Take(),
              ElementsAre(SCPerformSkill::MSG_TYPE, SCAddEffect::MSG_TYPE, SCEntityBeHit::MSG_TYPE,
                          SCAttackOutput::MSG_TYPE, SCEntityAttrChange::MSG_TYPE, SCSetSkillCD::MSG_TYPE,
                          SCSkillExpChange::MSG_TYPE));
  EXPECT_EQ(line->Last<SCPerformSkill>().obj_id, role->ObjId());
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 20);
  EXPECT_EQ(line->Last<SCAttackOutput>().atk_type, NORMAL);
  EXPECT_EQ(line->Last<SCEntityAttrChange>().attr_list.at(0).value, 80);
  EXPECT_EQ(line->Last<SCSetSkillCD>().skill_cd.milliseconds, 1000);
  EXPECT_EQ(line->Last<SCSkillExpChange>().skill_exp, 10U);
  EXPECT_EQ(Monster(deer)->hp, 80);

  game.clock.MoveOnMs(400);
  line->Send(CSUseSkillReq{.skill_id = THUNDER, .obj_id = deer});  // Still cooling down: only what is left.
  EXPECT_THAT(line->Take(), ElementsAre(SCSetSkillCD::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSetSkillCD>().skill_cd.milliseconds, 600);
  EXPECT_EQ(Monster(deer)->hp, 80);

  game.clock.MoveOnMs(600);  // Cooled down: the next cast hurts again.
  line->Send(CSUseSkillReq{.skill_id = THUNDER, .obj_id = deer});
  EXPECT_THAT(line->Take(), Contains(SCAttackOutput::MSG_TYPE));
  EXPECT_EQ(Monster(deer)->hp, 60);
}

TEST_F(SkillHandlersTest, AMonsterOutOfReachIsNotHurtAndOneWithoutHitPointsDies) {
  Enter();
  const int64_t far = Spawn({HERE.x + 9, HERE.y});
  const int64_t weak = Spawn({HERE.x, HERE.y + 1}, 20);
  line->Take();
  line->Send(CSUseSkillReq{.skill_id = THUNDER, .obj_id = far});
  EXPECT_THAT(line->Take(), Not(Contains(SCAttackOutput::MSG_TYPE)));
  EXPECT_EQ(Monster(far)->hp, 100);
  line->Send(CSUseSkillReq{.skill_id = 9, .obj_id = weak});
  EXPECT_THAT(line->Take(), Contains(SCEntityDie::MSG_TYPE));
  EXPECT_EQ(Monster(weak), nullptr);
}

TEST_F(SkillHandlersTest, ProficiencyRaisesTheLevelAndIsKept) {
  SkillStore store(game.world);
  ASSERT_TRUE(store.SaveSkill(role->id, THUNDER, {.level = 1, .exp = 95}));
  Enter();
  line->Send(CSUseSkillReq{.skill_id = THUNDER});
  EXPECT_THAT(line->Take(), Contains(SCUpSkillResult::MSG_TYPE));
  EXPECT_EQ(line->Last<SCUpSkillResult>().skill_level, 2);
  EXPECT_EQ(line->Last<SCSkillExpChange>().skill_exp, 5U);
  const auto kept = store.Skills(role->id);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->at(THUNDER).level, 2);
  line->Send(CSUseSkillReq{.skill_id = 14});  // Not the role's.
  EXPECT_THAT(line->Take(), ElementsAre());
}

TEST_F(SkillHandlersTest, TheGameOptionsAreKeptPerRoleAndSentOnEntering) {
  Enter();
  EXPECT_TRUE(line->Last<SCGameSetData>().save_list.empty());
  CSGameOptionsSaveReq save;
  save.save_list[0] = {.index = 0, .value = 2000007};
  save.save_list[8] = {.index = 8, .value = 31};
  line->Send(save);
  Enter();
  EXPECT_EQ(line->Last<SCGameSetData>().save_list.size(), 2U);
  EXPECT_EQ(line->Last<SCGameSetData>().save_list[0].value, 2000007);
  EXPECT_EQ(line->Last<SCGameSetData>().save_list[8].value, 31);
}

TEST_F(SkillHandlersTest, AShieldSkillPutsItsBuffOnTheCaster) {
  Enter();
  line->Send(CSUseSkillReq{.skill_id = 9});  // The magic shield, buff group 13.
  EXPECT_THAT(line->Take(), ElementsAre(SCPerformSkill::MSG_TYPE, SCAddEffect::MSG_TYPE, SCAddBuff::MSG_TYPE,
                                        SCSetSkillCD::MSG_TYPE, SCSkillExpChange::MSG_TYPE));
  const SCAddBuff buff = line->Last<SCAddBuff>();
  EXPECT_EQ(buff.obj_id, role->ObjId());
  EXPECT_EQ(buff.buff_group, 13);
  EXPECT_EQ(buff.buff_time.seconds, 60);
  EXPECT_EQ(buff.buff_name, "魔法盾");
}

// Skill 4 of the warrior charges its strike (buff group 15); the next cast is the strike, which ignores the
// cooldown, starts none and spends the charge.
TEST_F(SkillHandlersTest, TheChargedStrikeIgnoresTheCooldownAndSpendsItsCharge) {
  role->attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
  Enter();
  const int64_t deer = Spawn({HERE.x + 1, HERE.y}, 500);
  line->Take();
  line->Send(CSUseSkillReq{.skill_id = 4, .obj_id = deer});
  EXPECT_THAT(line->Take(),
              ElementsAre(SCPerformSkill::MSG_TYPE, SCAddEffect::MSG_TYPE, SCEntityBeHit::MSG_TYPE,
                          SCAttackOutput::MSG_TYPE, SCEntityAttrChange::MSG_TYPE, SCAddBuff::MSG_TYPE,
                          SCSetSkillCD::MSG_TYPE, SCSkillExpChange::MSG_TYPE));
  EXPECT_EQ(line->Last<SCAddBuff>().buff_group, 15);
  EXPECT_EQ(line->Last<SCAddEffect>().obj_id, role->ObjId());  // The charge glows on the caster ...
  line->Send(CSUseSkillReq{.skill_id = 4, .obj_id = deer});
  EXPECT_THAT(line->Take(),
              ElementsAre(SCPerformSkill::MSG_TYPE, SCEntityBeHit::MSG_TYPE, SCAttackOutput::MSG_TYPE,
                          SCEntityAttrChange::MSG_TYPE, SCDelBuff::MSG_TYPE, SCRemoveEffect::MSG_TYPE,
                          SCSkillExpChange::MSG_TYPE));
  EXPECT_EQ(line->Last<SCDelBuff>().buff_group, 15);
  EXPECT_EQ(line->Last<SCRemoveEffect>().obj_id, role->ObjId());  // ... until the strike spends it.
  EXPECT_EQ(line->Last<SCRemoveEffect>().effect_id, 203);
  EXPECT_EQ(line->Last<SCRemoveEffect>().effect_type, EffectType::Continue);
  line->Send(CSUseSkillReq{.skill_id = 4, .obj_id = deer});  // Uncharged and cooling.
  EXPECT_THAT(line->Take(), ElementsAre(SCSetSkillCD::MSG_TYPE));
  EXPECT_EQ(Monster(deer)->hp, 460);
}

TEST_F(SkillHandlersTest, ABotPlayerIsSeenAsARedNamedPlayerAndTakesHurt) {
  Enter();
  const int64_t bot = rules
                          ->Spawn(1, {.entity_type = EntityType::Role,
                                      .name = "血刀客",
                                      .tile = {HERE.x + 2, HERE.y},
                                      .prof = 1,
                                      .level = 60,
                                      .hp = 30})
                          .value();
  EXPECT_THAT(line->Take(), ElementsAre(SCVisibleObjEnterRole::MSG_TYPE));
  const SCVisibleObjEnterRole seen = line->Last<SCVisibleObjEnterRole>();
  EXPECT_EQ(seen.obj_id, bot);
  EXPECT_EQ(seen.all_name, "血刀客");
  EXPECT_EQ(seen.name_color, 0xFFFF0000U);
  EXPECT_EQ(seen.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 60);
  EXPECT_EQ(seen.attr.GetInt(OBJ_ATTR::ACTOR_PROF), 1);
  line->Send(CSUseSkillReq{.skill_id = THUNDER, .obj_id = bot});
  EXPECT_THAT(line->Take(), Contains(SCAttackOutput::MSG_TYPE));
  EXPECT_EQ(line->Last<SCAttackOutput>().obj_id, bot);
  EXPECT_EQ(Monster(bot)->hp, 10);
}

// What a cast shows beside its performance reaches the caster and whoever sees it, not one out of sight.
TEST_F(SkillHandlersTest, ACastsEffectIsShownWhereItsTableSays) {
  Enter();
  Role* near_role = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = MAGE});
  Role* far_role = game.world.AddRole(game.world.AccountId("cy").value(), {.name = "cy", .prof = MAGE});
  ASSERT_TRUE(game.world.SetPlace(*near_role, 1, HERE.x + 2, HERE.y));
  ASSERT_TRUE(game.world.SetPlace(*far_role, 1, HERE.x + 20, HERE.y));
  test::RoleLine near_line(game, *near_role, 2);
  test::RoleLine far_line(game, *far_role, 3);
  near_line.Enter();
  far_line.Enter();
  const int64_t deer = Spawn({HERE.x + 3, HERE.y});
  line->Take();
  near_line.Take();
  far_line.Take();

  struct Case {
    int skill_id;
    uint16_t effect_id;
    EffectType type;
    uint32_t remain_time;
    bool on_tile;
    int64_t on;  // The target of an effect on an object.
  };
  const Case cases[] = {
      {THUNDER, 206, EffectType::Explode, 0, false, deer},  // A spark on the target.
      {9, 210, EffectType::Continue, 60000, false, 0},      // The shield round the caster.
      {8, 209, EffectType::Continue, 5000, true, 0},        // The fire wall on the cast's tile.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill_id);
    line->Send(CSUseSkillReq{.skill_id = static_cast<uint16_t>(c.skill_id),
                             .obj_id = c.on_tile ? 0 : c.on,
                             .pos_x = static_cast<uint16_t>(HERE.x + 1),
                             .pos_y = static_cast<uint16_t>(HERE.y)});
    const std::vector<uint16_t> own = line->Take();
    const std::vector<uint16_t> seen = near_line.Take();
    EXPECT_THAT(far_line.Take(),
                Not(Contains(c.on_tile ? SCAddSceneEffect::MSG_TYPE : SCAddEffect::MSG_TYPE)));
    if (c.on_tile) {
      ASSERT_THAT(own, Contains(SCAddSceneEffect::MSG_TYPE));
      ASSERT_THAT(seen, Contains(SCAddSceneEffect::MSG_TYPE));
      for (const SCAddSceneEffect& effect :
           {line->Last<SCAddSceneEffect>(), near_line.Last<SCAddSceneEffect>()}) {
        EXPECT_EQ(effect.obj_id, role->ObjId());
        EXPECT_EQ(effect.effect_id, c.effect_id);
        EXPECT_EQ(effect.effect_type, c.type);
        EXPECT_EQ(effect.remain_time, c.remain_time);
        EXPECT_EQ(effect.pos_x, HERE.x + 1);
        EXPECT_EQ(effect.pos_y, HERE.y);
      }
      continue;
    }
    ASSERT_THAT(own, Contains(SCAddEffect::MSG_TYPE));
    ASSERT_THAT(seen, Contains(SCAddEffect::MSG_TYPE));
    for (const SCAddEffect& effect : {line->Last<SCAddEffect>(), near_line.Last<SCAddEffect>()}) {
      EXPECT_EQ(effect.deliverer_obj_id, role->ObjId());
      EXPECT_EQ(effect.obj_id, c.on != 0 ? c.on : role->ObjId());
      EXPECT_EQ(effect.effect_id, c.effect_id);
      EXPECT_EQ(effect.effect_type, c.type);
      EXPECT_EQ(effect.remain_time, c.remain_time);
    }
  }
}

// The warrior's charge dashes the caster forward in the cast's direction by the table's three tiles; a
// tile it cannot stand on stops it short. The server's place moves and whoever sees it is told.
TEST_F(SkillHandlersTest, TheChargeDashesTheCasterForwardUntilABlockedTile) {
  role->attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
  Enter();
  Role* other = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = MAGE});
  ASSERT_TRUE(game.world.SetPlace(*other, 1, HERE.x, HERE.y + 2));
  test::RoleLine other_line(game, *other, 2);
  other_line.Enter();
  line->Take();
  const auto tile = [this] {
    return Tile{static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  };
  line->Send(CSUseSkillReq{.skill_id = 5, .dir = 2});  // Rightwards.
  EXPECT_EQ(tile(), (Tile{HERE.x + 3, HERE.y}));
  EXPECT_THAT(line->Take(), Contains(SCObjMoveForward::MSG_TYPE));
  EXPECT_EQ(line->Last<SCObjMoveForward>().obj_id, role->ObjId());
  EXPECT_EQ(line->Last<SCObjMoveForward>().pos_x, HERE.x + 3);
  EXPECT_EQ(line->Last<SCObjMoveForward>().move_speed, 100);
  EXPECT_THAT(other_line.Take(), Contains(SCObjMoveForward::MSG_TYPE));
  EXPECT_EQ(other_line.Last<SCObjMoveForward>().pos_x, HERE.x + 3);

  rules->FindScene(1)->SetBlocked({HERE.x + 5, HERE.y}, true);
  game.clock.MoveOnMs(5000);  // Cooled down.
  line->Send(CSUseSkillReq{.skill_id = 5, .dir = 2});
  EXPECT_EQ(tile(), (Tile{HERE.x + 4, HERE.y}));
  EXPECT_THAT(line->Take(), Contains(SCObjMoveForward::MSG_TYPE));
  EXPECT_EQ(line->Last<SCObjMoveForward>().pos_x, HERE.x + 4);
}

// The mage's fire ring drives the monsters next to the caster two tiles away from it and no farther than
// an open tile goes; one farther off stays.
TEST_F(SkillHandlersTest, TheFireRingDrivesTheMonstersNextToTheCasterBack) {
  Enter();
  const int64_t east = Spawn({HERE.x + 1, HERE.y});
  const int64_t north = Spawn({HERE.x, HERE.y + 1});
  const int64_t far = Spawn({HERE.x + 3, HERE.y + 3});
  rules->FindScene(1)->SetBlocked({HERE.x, HERE.y + 3}, true);
  line->Take();
  line->Send(CSUseSkillReq{.skill_id = 10, .dir = 2});
  EXPECT_EQ(Monster(east)->tile, (Tile{HERE.x + 3, HERE.y}));
  EXPECT_EQ(Monster(north)->tile, (Tile{HERE.x, HERE.y + 2}));
  EXPECT_EQ(Monster(far)->tile, (Tile{HERE.x + 3, HERE.y + 3}));
  EXPECT_THAT(line->Take(), Contains(SCObjMoveBack::MSG_TYPE));
  EXPECT_EQ(line->Last<SCObjMoveBack>().move_speed, 100);
}

}  // namespace
}  // namespace ostrel::testserver
