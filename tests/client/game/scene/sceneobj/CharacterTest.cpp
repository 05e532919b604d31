/*
 * Puts monsters and roles into a test scene, gives them orders, lets scene time pass with Step and
 * Run, and checks the resulting state, place, speed and pictures. An object has no state before
 * its first frame, so the tests that give orders step once after adding it. State changes show
 * right after an order, while walking, the stop delay and the end of the fight state need frames
 * to pass. The transition table feeds animation events in by hand instead of waiting for the
 * animations to play.
 */
#include "client/game/scene/sceneobj/Character.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "SceneFixture.h"
#include "client/config/Config.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/SceneObjState.h"
#include "client/ports/SkillPort.h"

namespace ostrel {
namespace {

namespace S = SceneObjState;

// A monster that counts the entries of its walking state and of its fight state.
class CountingMonster final : public Monster {
 public:
  using Monster::Monster;
  int move_enters = 0;
  int fight_enters = 0;

 protected:
  // Counts and then hands over to the base, so the monster behaves as usual while a repeated entry
  // becomes visible to the test.
  void EnterStateMove(bool is_init) override {
    ++move_enters;
    Monster::EnterStateMove(is_init);
  }
  void EnterFightState() override {
    ++fight_enters;
    Monster::EnterFightState();
  }
};

class CharacterTest : public test::SceneObjFixture {
 protected:
  // The scene takes ownership, so the returned reference is good only while the object stays in
  // the scene.
  CountingMonster& AddCounting(std::unique_ptr<MonsterVo> vo = MonsterRecord()) {
    return scene.Add(std::make_unique<CountingMonster>(std::move(vo), &director.getGameScene()));
  }
  static Vec2 TileCentre(int x, int y) { return RenderUnit::LogicToWorldXY(x, y); }
};

// Health of zero means death only when a maximum is known: 0 of 300 starts dead, but 0 of 0 starts
// standing like any living monster.
TEST_F(CharacterTest, TakesItsFirstStateOnTheFirstFrame) {
  struct Row {
    const char* what;
    double hp, max_hp;
    std::string_view state;
  };
  const Row rows[] = {{"alive", 300, 300, S::Stand},
                      {"dead on arrival", 0, 300, S::Dead},
                      {"no health known", 0, 0, S::Stand}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto vo = MonsterRecord();
    vo->attr.Set(OBJ_ATTR::CREATURE_HP, row.hp);
    vo->attr.Set(OBJ_ATTR::CREATURE_MAX_HP, row.max_hp);
    Monster& monster = AddMonster(std::move(vo));
    // The state is empty until a frame has run, even though the health was already set in the
    // record.
    EXPECT_FALSE(monster.GetStateName());
    Step();
    EXPECT_EQ(monster.GetStateName(), row.state);
    // Destroys this row's monster, so the next row starts with an empty scene. The reference above
    // is dangling from here on.
    scene.objects.clear();
  }
}

// Each row puts a character in a state, gives it an order, and names the state it is in after that.
TEST_F(CharacterTest, StateTransitions) {
  const Vec2 east = TileCentre(11, 10);
  using Act = std::function<void(Character&)>;
  const auto walk = [&](Character& obj) { obj.DoMove(east); };
  const auto run = [&](Character& obj) { obj.DoRun(east); };
  const auto attack = [](Character& obj) { obj.DoAttack(0, 0, 0); };
  const auto die = [](Character& obj) { obj.SetHp(0); };
  // A Stop with no Start before it stands for an older animation that was still playing when the
  // attack began. The attack must outlast it.
  const auto stop_animation = [](Character& obj) {
    obj.OnMainAnimateCallback(nullptr, AnimateEventType::Stop, 0);
  };
  // An attack ends only on a Stop whose Start came after the attack, so both events are sent in
  // that order.
  const auto start_then_stop = [](Character& obj) {
    obj.OnMainAnimateCallback(nullptr, AnimateEventType::Start, 0);
    obj.OnMainAnimateCallback(nullptr, AnimateEventType::Stop, 0);
  };
  struct Row {
    const char* what;
    bool is_role;
    // May be empty, for rows that begin from plain standing. The loop tests it first, because
    // calling an empty std::function throws.
    Act setup;
    Act act;
    std::string_view state;
  };
  // The row that calls DoHit casts to Role without a check, so its is_role must stay true. The
  // pose row needs two animation ends: the first turns the attack into the pose, the second turns
  // the pose into standing.
  const Row rows[] = {
      {"walk from standing", false, {}, walk, S::Move},
      {"run while walking", false, walk, run, S::Run},
      {"walk while running", false, run, walk, S::Move},
      {"walk while dead is ignored", false, die, walk, S::Dead},
      {"run while dead is ignored", false, die, run, S::Dead},
      {"attack", false, {}, attack, S::Atk},
      {"a monster's attack ends in standing", false, attack, start_then_stop, S::Stand},
      {"an animation begun before the attack does not end it", false, attack, stop_animation, S::Atk},
      {"a player's attack ends in the after-cast pose", true, attack, start_then_stop, S::Idle},
      {"the pose ends in standing", true,
       [&](Character& obj) {
         attack(obj);
         start_then_stop(obj);
       },
       start_then_stop, S::Stand},
      {"health gone", false, {}, die, S::Dead},
      {"health back", false, die, [](Character& obj) { obj.SetHp(50); }, S::Stand},
      {"a predicted death", false, {}, [](Character& obj) { obj.ChangeHp(-500); }, S::Dead},
      {"a player's hit ends in standing", true, [](Character& obj) { static_cast<Role&>(obj).DoHit(); },
       start_then_stop, S::Stand},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // One branch is cast to Character because Role and Monster references have no common type for
    // the conditional operator to pick.
    Character& obj = row.is_role ? static_cast<Character&>(AddRole()) : AddMonster();
    // Brings the object into its first state, so that setup and act begin from standing.
    Step();
    if (row.setup) row.setup(obj);
    row.act(obj);
    EXPECT_EQ(obj.GetStateName(), row.state);
    scene.objects.clear();
  }
}

TEST_F(CharacterTest, AWalkTakesTheTimeItsSpeedGivesAndEndsExactlyOnTheTile) {
  Role& role = AddRole();  // 250 ms a tile: four tiles a second.
  Step();
  const Vec2 end = TileCentre(11, 10);
  role.DoMove(end);
  // The facing and the speed are already right before any frame has run, since the order itself
  // sets them. Moving sideways, the speed counts in tile widths.
  EXPECT_EQ(role.GetDirNumber(), GameMath::DirRight);
  EXPECT_DOUBLE_EQ(role.GetMoveSpeed(), 4 * Config::SCENE_TILE_WIDTH);

  // At 4 * 64 = 256 pixels a second, 0.1 s covers 25.6 pixels and leaves 38.4. The logic tile is
  // still the old one, as the border lies at 32 pixels.
  Run(0.1, 0.05);  // 25.6 of 64 pixels.
  EXPECT_NEAR(role.GetRealPos().x, end.x - 38.4, 1e-9);
  EXPECT_EQ(role.GetLogicPos(), (TilePoint{10, 10}));
  // Now 51.2 pixels are covered, which is beyond the border at 32, so the logic tile changes
  // before the role has arrived.
  Run(0.1, 0.05);  // Past the tiles' border.
  EXPECT_EQ(role.GetLogicPos(), (TilePoint{11, 10}));
  // A free step would reach 76.8 pixels, 12.8 too far. The position must be cut to the target
  // exactly, which is why it is compared without a tolerance.
  Step(0.1);  // Overshoots: lands on the centre.
  EXPECT_EQ(role.GetRealPos(), end);
  EXPECT_EQ(role.GetLogicPos(), (TilePoint{11, 10}));
  EXPECT_EQ(role.GetFightPos(), (TilePoint{11, 10}));

  // The walk shows 0.2 s longer, then the role stands.
  Run(0.15, 0.05);
  EXPECT_TRUE(role.IsMove());
  Run(0.1, 0.05);
  EXPECT_TRUE(role.IsStand());
}

// Vertical walks count in tile heights and running doubles the speed. Tile y grows upwards, so
// going from row 10 to row 11 faces up.
TEST_F(CharacterTest, SpeedsByKindAndGait) {
  Monster& monster = AddMonster();
  Role& role = AddRole();
  Step();
  EXPECT_DOUBLE_EQ(monster.GetMoveSpeed(), 5 * Config::SCENE_TILE_HEIGHT);  // Facing down; one tile more.
  role.DoRun(TileCentre(10, 11));
  EXPECT_EQ(role.GetDirNumber(), GameMath::DirUp);
  EXPECT_DOUBLE_EQ(role.GetMoveSpeed(), 2 * 4 * Config::SCENE_TILE_HEIGHT);
  // The special speed lifts the base from 4 to 8 tiles a second, and the doubling for running
  // still applies on top, giving 16 tile heights.
  role.SetSpecialMoveSpeed(250);
  EXPECT_DOUBLE_EQ(role.GetMoveSpeed(), 2 * 8 * Config::SCENE_TILE_HEIGHT);
  // The value is a time per tile, so zero cannot be divided by. It yields a speed of zero, without
  // the monster's extra tile.
  monster.SetMoveSpeed(0);
  EXPECT_EQ(monster.GetMoveSpeed(), 0);
}

TEST_F(CharacterTest, AStepOrderWithinTheStopDelayKeepsWalkingWithoutReenteringTheState) {
  CountingMonster& monster = AddCounting();
  Step();
  monster.DoMove(TileCentre(11, 10));
  Run(0.25, 0.05);  // Arrived; in the stop delay.
  ASSERT_EQ(monster.GetLogicPos(), (TilePoint{11, 10}));
  // The monster has arrived but is still in its walking state, so this order only gives it a new
  // target. A second entry would raise move_enters to 2.
  monster.DoMove(TileCentre(12, 10));
  Run(0.1, 0.05);
  EXPECT_TRUE(monster.IsMove());
  EXPECT_EQ(monster.move_enters, 1);
}

// A walk of no length has no direction of its own, and facing right is the defined result. It
// still passes through the walking state and its 0.2 s stop delay, so one frame later the monster
// is not yet standing.
TEST_F(CharacterTest, AWalkToItsOwnPlaceFacesRightAndEndsOnTheNextFrame) {
  Monster& monster = AddMonster();
  Step();
  monster.DoMove(monster.GetRealPos());
  EXPECT_EQ(monster.GetDirNumber(), GameMath::DirRight);
  Step();
  EXPECT_TRUE(monster.IsMove());
  Run(0.25);
  EXPECT_TRUE(monster.IsStand());
}

// The knock-back is marked as running from the moment it is ordered, but the position is held
// until the pose is over. The pose would last 0.36 s, so 0.2 s falls within it, and DoStand then
// ends it early and releases the movement.
TEST_F(CharacterTest, AKnockBackWaitsWhileThePoseLasts) {
  Role& role = AddRole();
  Step();
  role.DoIdle();
  const Vec2 start = role.GetRealPos();
  role.DoSpecialMove(8, 10, 100);
  EXPECT_TRUE(role.IsSpecialMove());
  Run(0.2);  // The pose lasts three frames of 0.12 s.
  EXPECT_EQ(role.GetRealPos(), start);
  role.DoStand();
  Run(0.5);
  EXPECT_EQ(role.GetRealPos(), TileCentre(8, 10));
  EXPECT_FALSE(role.IsSpecialMove());
  EXPECT_TRUE(role.IsStand());
}

// The hit at 0.5 s restarts the time. After another 2.9 s, 3.4 s since the attack, the monster
// still fights, and at 3.1 s after the hit it no longer does. The hit prolongs the state without
// entering it again, so the count stays 1.
TEST_F(CharacterTest, TheFightStateLastsAfterTheLastBlowAndIsEnteredOnce) {
  CountingMonster& monster = AddCounting();
  Step();
  monster.DoAttack(0, 0, 0);
  Run(0.5);
  monster.OnBeHit(7);
  Run(2.9);
  EXPECT_TRUE(monster.IsFightState());
  Run(0.2);
  EXPECT_FALSE(monster.IsFightState());
  EXPECT_EQ(monster.fight_enters, 1);
}

TEST_F(CharacterTest, DyingOnArrivalShowsTheLastFrameOfTheDeathAtOnce) {
  auto vo = MonsterRecord();
  vo->attr.Set(OBJ_ATTR::CREATURE_HP, 0);
  Monster& monster = AddMonster(std::move(vo));
  Step();
  Step();
  const auto body = monster.GetModel().GetMainAnimate();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->getAnimatePath(), "res/monster/1/dead_4.png");
  // Frames count from zero. The index is already at the end after two steps, so the fall is not
  // played for a monster that arrives dead.
  EXPECT_EQ(body->getFrameIndex(), 2);
}

TEST_F(CharacterTest, ASkillsFirstActionChoosesTheSecondSwingItsEffectAndSound) {
  struct Skills final : SkillPort {
    std::optional<SkillAction> GetSkillFirstAction(int skill_id, int level) const override {
      // Only skill 5 at level 1 is known. Anything else returns nothing, which the last attack
      // below relies on.
      if (skill_id != 5 || level != 1) return std::nullopt;
      return SkillAction{.effect = 10010, .act = 1, .delay = 200, .full_dir = 0, .sex_sound = {31, 32}};
    }
  } skills;
  // Declared after the table it refers to, so it is destroyed first and the port never points at a
  // dead object.
  SkillPort::Binding binding(skills);
  auto vo = RoleRecord();
  vo->attr.Set(OBJ_ATTR::ACTOR_SEX, 1);
  vo->dir = GameMath::DirLeft;
  Role& role = AddRole(std::move(vo));
  Step();
  ASSERT_TRUE(role.DoAttack(5, 1, 0));
  // The act of 1 selects the second swing, atk2. The body has its own sheet for facing left,
  // number 6, while the effect uses the mirrored direction, 8 - 6 = 2, so 10010 becomes 10012 and
  // is flipped.
  EXPECT_EQ(role.GetModel().GetMainAnimate()->getAnimatePath(), "res/role/2/atk2_6.png");
  EXPECT_EQ(SheetOf(role, InnerLayerType::AttackEffect), "res/effect/10012.png");
  EXPECT_TRUE(IsFlipped(role, InnerLayerType::AttackEffect));

  // Hiding skill effects draws none; a skill without configuration swings the first action.
  scene.is_shield_skill_effect = true;
  role.DoAttack(5, 1, 0);
  // The port has no entry for skill 6, so the body goes from atk2 back to atk1.
  role.DoAttack(6, 1, 0);
  EXPECT_EQ(role.GetModel().GetMainAnimate()->getAnimatePath(), "res/role/2/atk1_6.png");
}

}  // namespace
}  // namespace ostrel
