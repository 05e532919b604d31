/*
 * Plays particle effects from JSON configurations and checks what the system emits, keeps and
 * removes as simulated time passes. PlayEffect turns a configuration into emitters under a name;
 * these add particles that the system holds and counts until they end or an effect is stopped with
 * its particles. The host's frames step the kernel, so nothing moves or ends unless a test runs
 * the host. The last tests drive single Particle objects, either handed to the system or owned by
 * the test itself.
 */
#include "client/game/effect/ParticleEffectSys.h"

#include <gmock/gmock.h>

#include "client/config/ConfigManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/effect/Particle.h"
#include "client/game/effect/ParticleEmitter.h"
#include "engine/AnimateSprite.h"
#include "engine/GameScene.h"
#include "native/HostAdapter.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

// Still flowers that do not move, so that only the emitter and the cap decide how many live.
Json StillFlowers(std::string_view extra = {}) {
  // The extra text lands inside the emitter's record, after p_move_type, so it has to begin with a
  // comma. Braces of the template are doubled for fmt; those in the extra text are not, since it
  // is an argument.
  return *Json::Parse(fmt::format(R"({{"name": "Still", "effect_path": "res/ps/flower.png",
    "emit_list": [{{"seed_list": [{{"frame": "res/ps/flower/rose.png"}}], "p_move_type": "none" {}}}]}})",
                                  extra));
}

class ParticleEffectSysTest : public testing::Test {
 protected:
  // The stage becomes the main one before the system is made. The system is optional for that
  // reason, and so that a test can destroy it while the host runs on.
  ParticleEffectSysTest() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    stage.InitAsMainStage();
    sys.emplace();
  }
  // The handler captures this fixture, so it is taken off before the kernel and the other members
  // go.
  ~ParticleEffectSysTest() override { HostAdapter::Instance->setUpdateHandler(nullptr); }

  // Counts the sprites in the scene's upper UI group, while Free counts the particles the system
  // holds. Sprites put into a window are therefore in Free but not in Shown.
  int Shown() { return HandleRenderUnit->GetCoreScene()->getRenderGroup(GRQ_UI_UP).getChildrenCount(); }
  int Free() const { return sys->GetFreeParticleCount(); }
  // Plays without a window. The stop name is that of a running effect to be stopped by this start;
  // empty stops none.
  void Play(const Json& cfg, std::string_view name, std::string_view stop = {}) {
    sys->PlayEffect(cfg, name, nullptr, stop);
  }

  test::LogCapture log;
  test::TestHost host;
  test::Kernel kernel;
  ConfigManager configs;
  RenderUnit stage;
  std::optional<ParticleEffectSys> sys;
};

TEST_F(ParticleEffectSysTest, EmitsItsBurstsOnTimeGrowingToTheirMaximumUntilItsTimeIsUp) {
  // Bursts at 0.5, 1.5, 2.5 and 3.5 s of 2, 3, 3 and 3 particles; the one at 4.5 s would be past 3.5 s.
  Play(StillFlowers(R"(, "emit_start_time": 0.5, "emit_frequency": 1, "emit_num_dynamic": [2, 1, 3],
                        "emit_keep_time": 3.5)"),
       "still");
  // Time and running total, as still flowers outlive the test: 2, then 2 + 3 = 5, 8 and 11. The
  // checks from 1 to 4 s lie half a second after a burst, clear of frame rounding, and the one at
  // 6 s shows that no fifth burst came.
  const std::pair<double, int> expected[] = {{0.25, 0}, {1, 2}, {2, 5}, {3, 8}, {4, 11}, {6, 11}};
  double time = 0;
  for (const auto& [at, count] : expected) {
    host.RunFor(at - time);
    time = at;
    EXPECT_EQ(Free(), count) << "at " << at;
  }
  EXPECT_EQ(Shown(), 11);
  EXPECT_FALSE(sys->GetEmitters("still").at(0)->IsEmitting());
}

TEST_F(ParticleEffectSysTest, KeepsNoMoreOfAnEmittersParticlesAliveThanItsRectAllows) {
  // Bursts of 3 every 0.1 s would pass the cap at the second one. A total of 4 shows that a burst
  // is cut short, 3 + 1, and not dropped whole.
  Play(StillFlowers(R"(, "emit_frequency": 0.1, "emit_num_dynamic": [3, 0, 3], "max_num_in_rect": 4)"),
       "still");
  host.RunFor(1);
  EXPECT_EQ(Free(), 4);
  sys->StopEffect("still", true);
  EXPECT_EQ(Free(), 0);
}

TEST_F(ParticleEffectSysTest, ReadsTheEmittingAreaFromFormulasOfTheScreenSizeAndSurvivesABadOne) {
  const double w = stage.GetWidth();
  const double h = stage.GetHeight();
  // The area's y is an offset from the top of the screen, so "0 - 10" gives h - 10. Formulas and
  // plain numbers may be mixed in one list.
  Play(StillFlowers(R"(, "emit_offest_area": ["screen_w / 4", "0 - 10", "screen_w / 2", 10])"), "formula");
  const Rect area = sys->GetEmitters("formula").at(0)->GetEmitArea();
  EXPECT_EQ(area, Rect(w / 4, h - 10, w / 2, 10));
  EXPECT_EQ(sys->GetEmitters("formula").at(0)->GetMoveArea(), Rect(0, 0, w, h));

  // The unknown name and the nested list each log once and count as 0, which puts the area at x 0
  // and y h. The absent fourth value falls back to the screen height without a log line.
  Play(StillFlowers(R"(, "emit_offest_area": ["screen_x * 2", [1], 100])"), "bad");
  EXPECT_EQ(sys->GetEmitters("bad").at(0)->GetEmitArea(), Rect(0, h, 100, h));
  EXPECT_EQ(log.Count("an area value without a value"), 2);

  host.RunFor(0.2);
  for (const NodePtr& sprite : HandleRenderUnit->GetCoreScene()->getRenderGroup(GRQ_UI_UP).getChildren()) {
    // Both effects share this group, but the second one emits from h upwards, so the height tells
    // their sprites apart.
    if (sprite->getPosition().y >= h) continue;  // Of "bad".
    EXPECT_GE(sprite->getPosition().x, w / 4);
    EXPECT_LE(sprite->getPosition().x, w * 3 / 4);
    EXPECT_GE(sprite->getPosition().y, h - 10);
  }
}

TEST_F(ParticleEffectSysTest, EmitsIntoAWindowOrAtItsPlaceOnTheSceneAndStopsWhenTheWindowGoes) {
  NodePtr window = Node::create();
  window->setContentSize({200, 100});
  window->setPosition(300, 200);
  stage.AddUi(window);
  const std::string every_frame = R"(, "emit_frequency": 0.05)";
  // The first effect adds its sprites to the window, in the window's own coordinates. The second
  // adds them to the scene, so its positions are shifted by the window's place: x runs from 300 to
  // 300 + 200.
  sys->PlayEffect(StillFlowers(every_frame), "inside", window);
  sys->PlayEffect(StillFlowers(every_frame + R"(, "emit_to_scene": 1)"), "over", window);
  EXPECT_EQ(sys->GetEmitters("inside").at(0)->GetEmitArea(), Rect(0, 0, 200, 100));
  host.RunFor(0.2);
  ASSERT_GT(window->getChildrenCount(), 0);
  for (const NodePtr& sprite : window->getChildren()) {
    EXPECT_LE(sprite->getPosition().x, 200);
    EXPECT_LE(sprite->getPosition().y, 100);
  }
  ASSERT_GT(Shown(), 0);
  for (const NodePtr& sprite : HandleRenderUnit->GetCoreScene()->getRenderGroup(GRQ_UI_UP).getChildren()) {
    EXPECT_GE(sprite->getPosition().x, 300);
    EXPECT_LE(sprite->getPosition().x, 500);
    EXPECT_GE(sprite->getPosition().y, 200);
  }

  // Taken off the stage and released by the test, the window must end both emitters, even the one
  // whose sprites are on the scene. Flowers already there remain until StopAllEffect removes them.
  window->removeFromParent();
  window.reset();
  host.RunFor(0.2);
  EXPECT_FALSE(sys->GetEmitters("inside").at(0)->IsEmitting());
  EXPECT_FALSE(sys->GetEmitters("over").at(0)->IsEmitting());
  sys->StopAllEffect(true);
  EXPECT_EQ(Free(), 0);
}

TEST_F(ParticleEffectSysTest, TrimsFreeParticlesToTwoHundredFourAFrame) {
  Play(StillFlowers(R"(, "emit_start_time": 0.1, "emit_num_dynamic": [210, 0, 0])"), "burst");
  // Stepping frame by frame stops on the very frame of the burst, before any trimming, so the
  // first count is the full 210. The last trim takes only 2, because it stops at 200.
  ASSERT_TRUE(host.RunUntil([&] { return Free() > 0; }, test::FRAME));
  std::vector<int> counts{Free()};
  for (int frame = 0; frame < 4; ++frame) {
    host.Step();
    counts.push_back(Free());
  }
  EXPECT_THAT(counts, testing::ElementsAre(210, 206, 202, 200, 200));
  EXPECT_EQ(Shown(), 200);
}

TEST_F(ParticleEffectSysTest, LimitsTheRedFlowersToTwoInTwentySecondsFromTheLastStart) {
  const Json red = ParticleEffectSys::GetEffectConfig("Effect_Red_Flower");
  ASSERT_TRUE(red.IsObject());
  host.Step();
  const double start = NOW_TIME;
  // Runs up to a moment measured from the start, not by a fixed length, so that frame rounding
  // does not add up over the test.
  auto run_to = [&](double at) { host.RunFor(start + at - NOW_TIME); };
  Play(red, "red1");
  run_to(5);
  Play(red, "red2");
  // The second start, at 5 s, moved the end of the wait to 25 s. The refused tries at 10 and 24.9
  // s must not move it again, or the start at 25.1 s would fail.
  run_to(10);
  Play(red, "red3");
  EXPECT_EQ(sys->GetEmitters("red3").size(), 0u);
  run_to(24.9);
  Play(red, "red3");
  EXPECT_EQ(sys->GetEmitters("red3").size(), 0u);
  run_to(25.1);
  // Once the wait is over, one start is given back and not both: the count reads 1, which leaves
  // room for red4.
  EXPECT_EQ(sys->GetEffectLimit("Effect_Red_Flower")->cur_num, 1);
  Play(red, "red4");
  EXPECT_EQ(sys->GetEmitters("red4").size(), 1u);
  EXPECT_NEAR(sys->GetEffectLimit("Effect_Red_Flower")->invalid_time, start + 45.1,
              0.02);  // 20 s after its own start.
  // The blue flowers count on their own.
  Play(ParticleEffectSys::GetEffectConfig("Effect_Blue_Flower"), "blue");
  EXPECT_EQ(sys->GetEmitters("blue").size(), 1u);
}

TEST_F(ParticleEffectSysTest, WaitsTwelveSecondsBetweenTwoSingleFlowers) {
  const Json one = ParticleEffectSys::GetEffectConfig("Effect_One_Flower");
  const double start = NOW_TIME;
  Play(one, "one1");
  host.RunFor(11);
  Play(one, "one2");
  EXPECT_EQ(sys->GetEmitters("one2").size(), 0u);
  // The extra 0.01 s puts the clock past the 12 s edge. The refused try at 11 s does not restart
  // the wait.
  host.RunFor(start + 12 - NOW_TIME + 0.01);
  Play(one, "one2");
  EXPECT_EQ(sys->GetEmitters("one2").size(), 1u);
}

TEST_F(ParticleEffectSysTest, ASecondFlyingFlowerStopsTheFirstsEmittersWhileItsFlowersFlyOn) {
  const Json fly = ParticleEffectSys::GetEffectConfig("Effect_Fly_Flower");
  Play(fly, "Effect_Fly_Flower", "Effect_Fly_Flower");
  host.RunFor(0.5);
  ASSERT_EQ(sys->GetEmitters("Effect_Fly_Flower").size(), 2u);
  const int flying = Free();
  ASSERT_GT(flying, 0);

  // The stop name equals the effect's own, so the old emitters are replaced: two are listed, not
  // four. The flowers in the air are untouched, and Free stays the same.
  Play(fly, "Effect_Fly_Flower", "Effect_Fly_Flower");
  EXPECT_EQ(sys->GetEffectCount(), 1u);
  EXPECT_EQ(sys->GetEmitters("Effect_Fly_Flower").size(), 2u);
  EXPECT_EQ(Free(), flying);

  Play(StillFlowers(), "other");
  host.RunFor(0.5);
  const int still = sys->GetEmitters("other").at(0)->GetAliveCount();
  ASSERT_EQ(still, 1);
  EXPECT_GT(Free(), flying + still);
  // Takes the flowers of both plays, including those whose emitters were stopped earlier and are
  // no longer listed. Only the other effect's single flower is left.
  sys->StopEffect("Effect_Fly_Flower", true);
  EXPECT_EQ(Free(), still);
  EXPECT_EQ(Shown(), still);
  EXPECT_EQ(sys->GetEffectCount(), 1u);
  // Without the flag the emitters go but the flower lives on.
  sys->StopAllEffect(false);
  EXPECT_EQ(sys->GetEffectCount(), 0u);
  EXPECT_EQ(Free(), still);
}

TEST_F(ParticleEffectSysTest, HiddenFlowersStartNothingWhileOtherEffectsStillPlay) {
  sys->SetPingbiFlower(true);
  // The flag holds back the flower effect by its configuration; the plain one, though it shows
  // flowers too, is not covered.
  Play(ParticleEffectSys::GetEffectConfig("Effect_Fly_Flower"), "fly");
  Play(StillFlowers(), "still");
  EXPECT_TRUE(sys->GetEmitters("fly").empty());
  EXPECT_EQ(sys->GetEmitters("still").size(), 1u);
}

TEST_F(ParticleEffectSysTest, DropsStartsWithoutAUsableConfigurationOrName) {
  EXPECT_TRUE(ParticleEffectSys::GetEffectConfig("Effect_No_Such").IsNull());
  EXPECT_TRUE(log.Contains("no effect configuration named\tEffect_No_Such"));
  // Each start fails at another check: no record at all, an empty name, an emitter list that is an
  // object, and an emitter that is a number. Each must log and leave nothing that emits later.
  Play(Json(), "none");
  Play(Json(3.0), "number");
  Play(StillFlowers(), "");
  Play(*Json::Parse(R"({"name": "x", "emit_list": {"a": 1}})"), "not_a_list");
  Play(*Json::Parse(R"({"name": "x", "emit_list": [7]})"), "not_a_record");
  EXPECT_TRUE(log.Contains("请指定特效名字，以便可控制停止"));
  EXPECT_TRUE(log.Contains("an effect configuration that is no record"));
  EXPECT_TRUE(log.Contains("has no emitter list"));
  EXPECT_TRUE(log.Contains("has an emitter that is no record"));
  EXPECT_TRUE(sys->GetEmitters("").empty());
  host.RunFor(0.5);
  EXPECT_EQ(Free(), 0);
}

TEST_F(ParticleEffectSysTest, TeardownWithLiveParticlesAndAPendingLoadLeavesNothingBehind) {
  Play(ParticleEffectSys::GetEffectConfig("Effect_Fly_Flower"), "fly");
  host.RunFor(0.5);
  ASSERT_GT(Shown(), 0);
  Play(StillFlowers(), "loading");  // Its atlas answers in a later frame.
  // Destroys the system while the second effect still waits for its atlas. The frames run
  // afterwards let that answer arrive, and it must neither reach the destroyed system nor add a
  // sprite.
  sys.reset();
  EXPECT_EQ(Shown(), 0);
  host.RunFor(0.5);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(ParticleEffectSysTest, AHeldParticleThatEndsByItsLifeTimerIsCountedOutAndDeleted) {
  auto owned = std::make_unique<Particle>();
  owned->SetParticleId(sys->NewParticleId());
  owned->SetAnimation("res/ps/petal_red.png", "ps_petal_red");
  // Ownership passes to the system, which deletes the particle when it ends. The reference is
  // valid only until then, so the checks after 10 s use the counts alone.
  Particle& particle = sys->AddFreeParticle(std::move(owned));
  stage.GetUiRoot()->addChild(particle.GetSprite());
  particle.Emited(50, 50);  // It does not move, so only its life ends it.
  host.RunFor(9.9);
  EXPECT_EQ(Free(), 1);
  host.RunFor(0.3);
  EXPECT_EQ(Free(), 0);
  EXPECT_EQ(stage.GetUiRoot()->getChildrenCount(), 0);
}

// A particle on its own, as an emitter makes it.
class ParticleTest : public ParticleEffectSysTest {};

TEST_F(ParticleTest, AFallingParticleEndsOnTheFirstFrameBelowItsArea) {
  auto owned = std::make_unique<Particle>();
  owned->SetParticleId(sys->NewParticleId());
  owned->SetMoveType("liney", 5, 3);
  // The speed is applied once a frame and its sign gives the direction: 7 falls to -2 in three
  // steps. The callback must run exactly once for that end.
  owned->SetMoveSpeed(-3);
  owned->SetMoveRect(Rect(0, 0, 100, 100));
  int ends = 0;
  owned->SetLiefEndCallback([&](Particle&) { ++ends; });
  Particle& particle = sys->AddFreeParticle(std::move(owned));
  stage.GetUiRoot()->addChild(particle.GetSprite());
  particle.Emited(10, 7);
  host.Step();  // 4
  host.Step();  // 1
  host.Step();  // -2: gone.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Free(), 0);
}

TEST_F(ParticleTest, ARisingParticleEndsAboveTheTopOfItsAreaNotAboveItsHeight) {
  Particle particle;
  // The particle is a local variable, so it must not be deleted on its end.
  particle.SetIsAutoDestory(false);
  particle.SetMoveType("fly", 1, 3);
  particle.SetMoveSpeed(10);
  particle.SetMoveRect(Rect(0, 50, 100, 100));  // Its top is at 150.
  particle.Emited(0, 95);
  // Five frames of 10 lift it from 95 to 145 and move it 1 a frame sideways. The sixth would reach
  // 155, above the top at 150.
  host.RunFor(5 * test::FRAME);  // At 145, above the height of 100.
  EXPECT_TRUE(particle.IsMoveing());
  EXPECT_EQ(particle.GetPosition(), Vec2(5, 145));
  host.Step();
  EXPECT_FALSE(particle.IsMoveing());
}

TEST_F(ParticleTest, AParticleThatStaysInItsAreaEndsByItsLifeTimerAndKillingKeepsTheObject) {
  Particle particle;
  particle.SetIsAutoDestory(false);
  particle.SetAnimation("res/ps/petal_red.png", "ps_petal_red", 12);
  EXPECT_EQ(particle.GetSprite()->getLoops(), COMMON_CONSTS::MAX_LOOPS);
  EXPECT_EQ(particle.GetSprite()->getFrameInterval(), Particle::FRAME_INTERVAL);
  particle.SetMoveType("sinx_line", 2, 0);  // A divisor of 0 sways nothing.
  // Slow enough that ten seconds of frames do not carry it from 50 to an edge, which leaves the
  // life timer as the only end.
  particle.SetMoveSpeed(0.01);
  particle.SetMoveRect(Rect(0, 0, 100, 100));
  stage.GetUiRoot()->addChild(particle.GetSprite());
  particle.Emited(50, 50);
  host.RunFor(9.9);
  EXPECT_TRUE(particle.IsMoveing());
  EXPECT_EQ(particle.GetPosition().x, 50);
  host.RunFor(0.2);
  EXPECT_FALSE(particle.IsMoveing());
  EXPECT_EQ(particle.GetSprite()->getParent(), nullptr);
  // An ended particle stays where it was, even though frames go on.
  const Vec2 at = particle.GetPosition();
  host.RunFor(0.5);
  EXPECT_EQ(particle.GetPosition(), at);

  // The same object can be sent out again after its end, with its animation set and its sprite
  // added anew. KillForever then ends it at once, without a frame.
  particle.SetAnimation("res/ps/petal_red.png", "ps_petal_red");
  stage.GetUiRoot()->addChild(particle.GetSprite());
  particle.Emited(50, 50);
  particle.KillForever();
  EXPECT_FALSE(particle.IsMoveing());
  EXPECT_EQ(particle.GetSprite()->getParent(), nullptr);
}

}  // namespace
}  // namespace ostrel
