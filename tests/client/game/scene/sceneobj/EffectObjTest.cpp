/*
 * Launches effects from records and follows them until the scene drops them, checking start,
 * flight, rotation, lifetime and the chosen sheet. The effect type and the presence of the caster
 * decide whether an effect flies from the caster's tile or stays where its record puts it. Effects
 * delete themselves during a frame, so the tests keep a handle and ask Holds about it, since a
 * plain reference would dangle by then.
 */
#include "client/game/scene/sceneobj/EffectObj.h"

#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "client/core/RenderUnit.h"
#include "client/systool/FrameClock.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class EffectObjTest : public test::SceneObjFixture {
 protected:
  // Must equal the id of the default monster record, because the tests add that monster and then
  // name it as the caster by this number.
  static constexpr int64_t CASTER = 100;

  EffectObjTest() {
    // These are directions 1 and 7 of the base effect 10000, the two that the facing test ends up
    // with.
    for (const int effect : {10001, 10007}) Sheet(fmt::format("res/effect/{}", effect), fmt::format("effect_{}", effect), 3);
  }

  static std::unique_ptr<EffectObjVo> Record(EffectType type, int remain_time, TilePoint target,
                                             int effect_id = EFFECT, int64_t caster = CASTER) {
    auto vo = std::make_unique<EffectObjVo>();
    vo->obj_id = -1;
    vo->deliverer_obj_id = caster;
    vo->effect_type = type;
    vo->effect_id = effect_id;
    // Differs on purpose of the checks from the caster's tile (10, 10), so the start position
    // shows whether the caster or the record supplied it.
    vo->pos_x = 20;
    vo->pos_y = 20;
    vo->target_pos_x = target.x;
    vo->target_pos_y = target.y;
    // Counted in milliseconds: 500 here is a flight of 0.5 s.
    vo->remain_time = remain_time;
    return vo;
  }
  EffectObj& AddEffect(std::unique_ptr<EffectObjVo> vo) {
    return scene.Add(std::make_unique<EffectObj>(std::move(vo), &director.getGameScene()));
  }
  // Whether the scene still holds the object that the handle names.
  bool Holds(const SceneObjHandle& handle) const { return static_cast<bool>(handle); }
};

// The flight has no length, so arrival comes on the first frame and the 300 ms are not waited for.
// The start is the caster's tile, not the record's (20, 20).
TEST_F(EffectObjTest, AThrowOntoTheCastersOwnTileIsGoneOnItsFirstFrame) {
  AddMonster();
  const SceneObjHandle effect = AddEffect(Record(EffectType::Throw, 300, {10, 10})).GetHandle();
  EXPECT_EQ(effect.GetAs<EffectObj>()->GetLogicPos(), (TilePoint{10, 10}));
  Step();
  EXPECT_FALSE(Holds(effect));
}

TEST_F(EffectObjTest, AFlyStartsRaisedAndArrivesInItsRemainingTime) {
  AddMonster();
  EffectObj& fly = AddEffect(Record(EffectType::Fly, 500, {22, 10}));
  const Vec2 tile_centre = RenderUnit::LogicToWorldXY(10, 10);
  // The flight begins 60 pixels above the tile centre and aims 40 above the target's, so it sinks
  // by 20 pixels on its way.
  EXPECT_EQ(fly.GetRealPos(), (Vec2{tile_centre.x, tile_centre.y + 60}));
  ASSERT_TRUE(fly.GetMoveParam().has_value());
  // A copy of the values at launch, because the effect's own parameters advance with the frames
  // and vanish with it.
  const EffectObj::MoveParam flight = *fly.GetMoveParam();
  const Vec2 target = RenderUnit::LogicToWorldXY(22, 10);
  EXPECT_EQ(flight.target_real_pos, (Vec2{target.x, target.y + 40}));
  EXPECT_DOUBLE_EQ(flight.move_speed, flight.total_distance / 0.5);
  // Arrival ends a flight, so no separate end time is kept.
  EXPECT_FALSE(fly.GetEndTime().has_value());
  const SceneObjHandle handle = fly.GetHandle();
  Run(0.25);
  ASSERT_TRUE(Holds(handle));
  // After 0.25 of 0.5 s half the way is covered, give or take the distance flown in one frame.
  EXPECT_NEAR(fly.GetMoveParam()->pass_distance, flight.total_distance / 2, flight.move_speed * test::FRAME);
  Run(0.3);
  EXPECT_FALSE(Holds(handle));
}

// The art points up at rotation 0 and angles grow clockwise, measured from the caster on (10, 10).
// A remaining time of 0 gives nothing to divide the distance by, so the default speed is used.
TEST_F(EffectObjTest, AProjectileTurnsItsUpwardArtAlongItsFlight) {
  AddMonster();
  const std::vector<std::pair<TilePoint, double>> cases = {
      {{10, 15}, 0},   // Straight up.
      {{15, 10}, 90},  // To the right.
      {{10, 5}, 180},  // Straight down.
  };
  for (const auto& [target, rotation] : cases) {
    EffectObj& effect = AddEffect(Record(EffectType::Throw, 0, target));
    EXPECT_NEAR(effect.GetModel().GetRotation(), rotation, 1e-9) << target.x << "," << target.y;
    EXPECT_DOUBLE_EQ(effect.GetMoveParam()->move_speed, EffectObj::DEFAULT_SPEED);
  }
}

TEST_F(EffectObjTest, ALastingEffectOfZeroTimeGoesAtOnceWithItsCasterAndStaysWithout) {
  AddMonster();
  const SceneObjHandle with_caster = AddEffect(Record(EffectType::Continue, 0, {20, 20})).GetHandle();
  // No object has the id 999. Without a caster, a time of zero does not end the effect, and it is
  // still on its tile after five seconds.
  const SceneObjHandle without = AddEffect(Record(EffectType::Continue, 0, {20, 20}, EFFECT, 999)).GetHandle();
  Step();
  EXPECT_FALSE(Holds(with_caster));
  Run(5);
  ASSERT_TRUE(Holds(without));
  EXPECT_EQ(without.Get()->GetLogicPos(), (TilePoint{20, 20}));
}

// No monster is added, so caster 100 does not exist. The throw never leaves (20, 20) and its 1000
// ms act as a plain timer: present at 0.9 s, gone at 1.1 s.
TEST_F(EffectObjTest, WithoutItsCasterAnEffectWaitsAtItsStartForItsRemainingTime) {
  EffectObj& throw_effect = AddEffect(Record(EffectType::Throw, 1000, {30, 30}));
  const SceneObjHandle handle = throw_effect.GetHandle();
  Run(0.9);
  ASSERT_TRUE(Holds(handle));
  EXPECT_EQ(throw_effect.GetRealPos(), RenderUnit::LogicToWorldXY(20, 20));
  Run(0.2);
  EXPECT_FALSE(Holds(handle));
}

TEST_F(EffectObjTest, ASprayPlaysOnceAndDeletesItselfFromItsOwnCallback) {
  AddMonster();
  EffectObj& spray = AddEffect(Record(EffectType::Spray, 0, {20, 20}));
  EXPECT_EQ(spray.GetLoops(), 1);
  // Taken while the effect still lives. Once its single loop has ended, the reference to the spray
  // may no longer be used.
  const SceneObjHandle handle = spray.GetHandle();
  Run(0.2);
  ASSERT_TRUE(Holds(handle));
  EXPECT_EQ(SheetOf(spray, L::Main), "res/effect/3000.png");
  Run(1);
  EXPECT_FALSE(Holds(handle));
}

// Up-left is direction 7. For the monster it is mirrored to 8 - 7 = 1, giving 10001 with a flip,
// while the role uses 10000 + 7 = 10007 unflipped.
TEST_F(EffectObjTest, ADirectionalEffectTakesTheCastersFacingAndMirror) {
  auto monster = MonsterRecord();
  monster->dir = GameMath::DirUpLeft;
  AddMonster(std::move(monster));
  auto role = RoleRecord(200);
  role->dir = GameMath::DirUpLeft;
  AddRole(std::move(role));
  EffectObj& by_monster = AddEffect(Record(EffectType::Explode, 0, {20, 20}, 10000, CASTER));
  EffectObj& by_role = AddEffect(Record(EffectType::Explode, 0, {20, 20}, 10000, 200));
  Step();
  EXPECT_EQ(by_monster.GetRealEffectId(), 10001);
  EXPECT_TRUE(by_monster.GetIsFlipX());
  EXPECT_TRUE(IsFlipped(by_monster, L::Main));
  EXPECT_EQ(by_role.GetRealEffectId(), 10007);
  EXPECT_FALSE(by_role.GetIsFlipX());
  EXPECT_EQ(SheetOf(by_role, L::Main), "res/effect/10007.png");
  EXPECT_FALSE(by_role.CanClick());
}

}  // namespace
}  // namespace ostrel
