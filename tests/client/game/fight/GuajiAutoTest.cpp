// Auto-battle on the walk-then-act executor: the targets it picks, its wander, pick-ups, skills and the boss scene.

#include <gmock/gmock.h>

#include "GuajiFixture.h"

namespace ostrel::guaji_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// intent and the auto-battle back for good.
TEST_F(GuajiAutoTest, AFightWhoseWalkMayNotStartAtOnceStillWalksAndStrikes) {
  // The role stands again on the tile it last started a step from, which the step guard refuses once.
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 1, START.y}));
  ui.Step();
  server.Push(SCRestPos{.pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
  ui.RunFor(0.2);
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  EXPECT_TRUE(ui.RunUntil([&] { return !server.Take<CSNearAttackReq>().empty(); }));
}

TEST_F(GuajiAutoTest, AnOrderNoWalkCanCarryOutIsDroppedAndTheNextAttackGoesOut) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) Map().setZoneInfo(START.x + dx, START.y + dy, ZONE_TYPE_BLOCK);
  guaji.MoveToPos(VILLAGE, START.x + 5, START.y, 1);
  EXPECT_FALSE(MoveCache.is_valid);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) Map().setZoneInfo(START.x + dx, START.y + dy, ZONE_TYPE_NORMAL);
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  GlobalData.last_atk_time = -10;
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2);
  EXPECT_TRUE(ui.RunUntil([&] { return !server.Take<CSNearAttackReq>().empty(); }));
}

TEST_F(GuajiAutoTest, AutoAttacksTheNearestEnemyInSight) {
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  MonsterAt(MONSTER_ID + 1, START.x + 2, START.y + 1);
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  std::vector<CSNearAttackReq> sent;
  EXPECT_TRUE(ui.RunUntil([&] {
    for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) sent.push_back(request);
    return !sent.empty();
  }));
  EXPECT_EQ(sent[0].obj_id, MONSTER_ID + 1);
  EXPECT_EQ(GuajiCache.target_obj_id, MONSTER_ID + 1);
  EXPECT_EQ(guaji.GetGuajiType(), static_cast<int>(GuajiType::Auto));
}

TEST_F(GuajiAutoTest, BehindTheLoadingScreenAutoStrikesNothingAndTheLoadsEndStopsIt) {
  // The server moves the role on while the new scene's pictures are still on their way.
  downloads.missing[VILLAGE] = 100;
  server.Push(SCChangeScene{
      .scene_id = VILLAGE, .pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
  ASSERT_TRUE(ui.RunUntil([this] { return scene.IsSceneLoading() && scene.GetMainRole() != nullptr; }));
  for (int dx = -8; dx <= 8; ++dx)
    for (int dy = -8; dy <= 8; ++dy) Map().setZoneInfo(START.x + dx, START.y + dy, ZONE_TYPE_NORMAL);
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  ui.RunFor(3);
  EXPECT_THAT(server.Take<CSNearAttackReq>(), IsEmpty());
  EXPECT_THAT(server.Take<CSMoveReq>(), IsEmpty());

  downloads.Arrive(VILLAGE, 100);
  ASSERT_TRUE(ui.RunUntil([this] { return !scene.IsSceneLoading(); }));
  EXPECT_EQ(guaji.GetGuajiType(), static_cast<int>(GuajiType::None));
  guaji.SetGuajiType(GuajiType::Auto);
  EXPECT_TRUE(ui.RunUntil([&] { return !server.Take<CSNearAttackReq>().empty(); }));
}

TEST_F(GuajiAutoTest, WithNothingInSightAutoWandersAlongItsDirectionUntilFiveSecondsPass) {
  for (int dy = 0; dy <= 16; ++dy) Map().setZoneInfo(START.x, START.y + dy, ZONE_TYPE_NORMAL);
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.Update(1, 0);
  ASSERT_TRUE(guaji.gj_auto_info.has_value());
  EXPECT_EQ(*guaji.gj_auto_info, START);
  EXPECT_TRUE(MoveCache.is_valid);
  EXPECT_EQ(MoveCache.x, START.x);
  EXPECT_EQ(MoveCache.y, START.y + 15);
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{15, 25}}));
  guaji.Update(5.9, 0);
  EXPECT_TRUE(guaji.gj_auto_info.has_value());
  guaji.Update(6, 0);
  EXPECT_FALSE(guaji.gj_auto_info.has_value());
  // The dropped wander's walk still runs: the next begins only once it has ended.
  guaji.Update(6.1, 0);
  EXPECT_FALSE(guaji.gj_auto_info.has_value());
  MoveCache.is_valid = false;
  guaji.Update(6.2, 0);
  // Setting the mode, even to the one it has, ends the wander.
  ASSERT_TRUE(guaji.gj_auto_info.has_value());
  guaji.SetGuajiType(GuajiType::Auto);
  EXPECT_FALSE(guaji.gj_auto_info.has_value());
}

// A quest's hunt keeps to its monsters' field: with nothing in sight it walks back there when away and waits
// there when on it, instead of wandering the scene, and in another scene it waits for the walk there (a wander
// whose way crosses a door took the role through it and back, for good); the Auto mode still wanders.
TEST_F(GuajiAutoTest, WithNothingInSightAQuestsHuntWaitsOnItsFieldInsteadOfWandering) {
  for (int dy = 0; dy <= 16; ++dy) Map().setZoneInfo(START.x, START.y + dy, ZONE_TYPE_NORMAL);
  GlobalData.last_atk_time = -10;
  struct Case {
    const char* name;
    TilePoint field;
    int field_scene;
    std::optional<TilePoint> walk;
  };
  for (const Case& c :
       {Case{"on the field: waits", {START.x + 4, START.y - 4}, VILLAGE, std::nullopt},
        Case{"away from it: walks back", {START.x + 6, START.y}, VILLAGE, TilePoint{START.x + 6, START.y}},
        Case{"a field of another scene: waits", START, VILLAGE + 1, std::nullopt}}) {
    MoveCache.is_valid = false;
    guaji.SetGuajiType(GuajiType::Monster);
    guaji.SetGuajiMonsterId(101);
    guaji.SetGuajiHuntField(c.field_scene, c.field.x, c.field.y);
    guaji.Update(1, 0);
    EXPECT_EQ(MoveCache.is_valid, c.walk.has_value()) << c.name;
    // The walk back has moved the role a step along x, and a wander starts where the role stands.
    if (c.walk && MoveCache.is_valid) {
      EXPECT_NEAR(MoveCache.x, c.walk->x, 1) << c.name;
      EXPECT_EQ(MoveCache.y, c.walk->y) << c.name;
    }
    guaji.SetGuajiType(GuajiType::None);
  }
  // Any other mode forgets the field.
  MoveCache.is_valid = false;
  guaji.SetGuajiType(GuajiType::Monster);
  guaji.SetGuajiHuntField(VILLAGE, START.x, START.y);
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.SetGuajiType(GuajiType::Monster);
  guaji.SetGuajiMonsterId(101);
  guaji.Update(2, 0);
  EXPECT_TRUE(MoveCache.is_valid);
  EXPECT_EQ(MoveCache.y, START.y + 15);
}

TEST_F(GuajiAutoTest, AutoPicksUpAFlaggedDropBeforeFighting) {
  MonsterAt(MONSTER_ID, START.x + 1, START.y);
  server.Push(SCVisibleObjEnterFallItem{.obj_id = 300,
                                        .item_name = "x",
                                        .item_type = static_cast<uint8_t>(EMONEYTYPE::MTYUANBAO),
                                        .pos_x = static_cast<uint16_t>(START.x + 2),
                                        .pos_y = static_cast<uint16_t>(START.y),
                                        .is_remind = 1});
  server.Push(SCVisibleObjEnterFallItem{.obj_id = 301,
                                        .item_name = "y",
                                        .item_type = static_cast<uint8_t>(EMONEYTYPE::MTYUANBAO),
                                        .pos_x = static_cast<uint16_t>(START.x - 1),
                                        .pos_y = static_cast<uint16_t>(START.y)});
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.Update(1, 0);
  EXPECT_EQ(GuajiCache.target_obj_id, 300);
  EXPECT_EQ(MoveCache.end_type, MoveEndType::PickItem);
  EXPECT_DOUBLE_EQ(guaji.gj_pick_time, 1);
  EXPECT_FALSE(AtkCache.is_valid);
  EXPECT_TRUE(ui.RunUntil([&] { return !server.Take<CSPickUpItemReq>().empty(); }));
}

TEST_F(GuajiAutoTest, ADropWaitsWithinTenCellsWhenFlaggedAndAskingChoosesNothing) {
  const auto drop = [this](int64_t obj_id, int dx, int dy, uint8_t is_remind) {
    server.Push(SCVisibleObjEnterFallItem{.obj_id = obj_id,
                                          .item_name = "x",
                                          .item_type = static_cast<uint8_t>(EMONEYTYPE::MTYUANBAO),
                                          .pos_x = static_cast<uint16_t>(START.x + dx),
                                          .pos_y = static_cast<uint16_t>(START.y + dy),
                                          .is_remind = is_remind});
  };
  EXPECT_FALSE(guaji.HasDropToPick());
  drop(300, 8, 7, 1);  // Beyond ten cells.
  drop(301, 1, 0, 0);  // Not for the automatic pick-up.
  EXPECT_FALSE(guaji.HasDropToPick());
  drop(302, 6, 8, 1);  // Exactly ten cells off.
  EXPECT_TRUE(guaji.HasDropToPick());
  EXPECT_TRUE(guaji.HasDropToPick());

  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.Update(1, 0);
  EXPECT_EQ(GuajiCache.target_obj_id, 302);  // Still auto-battle's to choose: asking recorded nothing.
}

// A quest's scarecrows stand up to the edge of the village's safe area: the nearest of them, inside it, is no
// enemy. The hunt used to choose it at every step and stand beside it without striking, for good.
TEST_F(GuajiAutoTest, AHuntPassesOverItsKindInASafeAreaForTheNearestItMayStrike) {
  constexpr int SCARECROW = 101;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = 1; dy <= 2; ++dy) Map().setZoneInfo(START.x + dx, START.y - dy, ZONE_TYPE_SAFE);
  MonsterAt(MONSTER_ID, START.x, START.y - 1, 100, SCARECROW);      // Next to the role, in the safe area.
  MonsterAt(MONSTER_ID + 1, START.x + 2, START.y, 100, SCARECROW);  // Two cells away, outside it.
  MonsterAt(MONSTER_ID + 2, START.x + 1, START.y + 1, 100, SCARECROW + 1);  // Nearer, of another kind.
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Monster);
  guaji.SetGuajiMonsterId(SCARECROW);
  std::vector<CSNearAttackReq> sent;
  EXPECT_TRUE(ui.RunUntil([&] {
    for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) sent.push_back(request);
    return !sent.empty();
  }));
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].obj_id, MONSTER_ID + 1);
  EXPECT_EQ(GuajiCache.target_obj_id, MONSTER_ID + 1);
}

TEST_F(GuajiAutoTest, HalfAutoFallsBackToNoneWhenItsEnemyIsGone) {
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::HalfAuto);
  guaji.Update(1, 0);
  EXPECT_EQ(guaji.GetGuajiType(), static_cast<int>(GuajiType::None));
  guaji.SetGuajiType(GuajiType::Monster);
  guaji.Update(2, 0);
  EXPECT_EQ(guaji.GetGuajiType(), static_cast<int>(GuajiType::None));  // No monster kind to hunt.
}

TEST_F(GuajiAutoTest, TheTargetSearchFollowsMonstersThatMoveAndLeave) {
  MonsterAt(MONSTER_ID, START.x + 20, START.y);
  MonsterAt(MONSTER_ID + 1, START.x + 5, START.y);
  EXPECT_EQ(guaji.SelectAtkTarget(false), MONSTER_ID + 1);
  guaji.CancelSelect();
  Monster(MONSTER_ID).SetLogicPos(START.x + 2, START.y + 1);
  EXPECT_EQ(guaji.SelectAtkTarget(false), MONSTER_ID);
  guaji.CancelSelect();
  // A step under way counts from the cell it ends on.
  Monster(MONSTER_ID).DoMove(RenderUnit::LogicToWorldXY(START.x + 8, START.y + 1));
  EXPECT_EQ(Monster(MONSTER_ID).GetFightPos(), (TilePoint{START.x + 8, START.y + 1}));
  EXPECT_EQ(guaji.SelectAtkTarget(false), MONSTER_ID + 1);
  guaji.CancelSelect();
  scene.DeleteObj(MONSTER_ID + 1);
  EXPECT_EQ(guaji.SelectAtkTarget(false), MONSTER_ID);
  guaji.CancelSelect();
  EXPECT_EQ(guaji.SelectAtkTarget(false, 3), std::nullopt);  // Nothing within three cells.
}

TEST_F(GuajiAutoTest, AMeleeStrikeQueuedWhileRunningGoesOutAtTheHalfSecondTick) {
  MonsterAt(MONSTER_ID, START.x + 1, START.y);
  skills.SetCurUseSkillId(0);
  GlobalData.last_atk_time = -10;
  guaji.Update(Status.NowTime + 1, 0);
  EXPECT_EQ(skills.GetCurUseSkillId(), -1);
  ASSERT_TRUE(AtkCache.is_valid);
  EXPECT_EQ(AtkCache.skill_id, 0);
  EXPECT_EQ(AtkCache.target_obj_id, MONSTER_ID);
  EXPECT_EQ(guaji.GetGuajiType(), static_cast<int>(GuajiType::HalfAuto));
  EXPECT_TRUE(ui.RunUntil([&] { return !server.Take<CSNearAttackReq>().empty(); }));
}

TEST_F(GuajiAutoTest, ASkillIsReadyByItsKindAndForTargetSkillsByAnEnemyInReach) {
  role_.attrs[OBJ_ATTR::CREATURE_MP] = 1000;
  skills.SetSkillList({{.skill_id = 2, .skill_level = 1},
                       {.skill_id = 4, .skill_level = 1},
                       {.skill_id = 5, .skill_level = 1},
                       {.skill_id = 8, .skill_level = 1}});
  EXPECT_FALSE(guaji.SelectAtkTargetBySkillId(7));  // Not learned.
  EXPECT_TRUE(guaji.SelectAtkTargetBySkillId(5));   // Needs no target.
  EXPECT_TRUE(guaji.SelectAtkTargetBySkillId(4));   // Switches the strike's buff on.
  EXPECT_FALSE(guaji.SelectAtkTargetBySkillId(2));  // No enemy in sight.
  MonsterAt(MONSTER_ID, START.x + 1, START.y);
  EXPECT_TRUE(guaji.SelectAtkTargetBySkillId(2));
  EXPECT_TRUE(guaji.SelectAtkTargetBySkillId(8));
  mainui.SetAreaSkillId(8);
  EXPECT_FALSE(guaji.SelectAtkTargetBySkillId(8));  // Armed already.
}

TEST_F(GuajiAutoTest, TheCrowdAndMultiTargetTestsLookAtTheSquareRoundTheCell) {
  MonsterAt(MONSTER_ID, START.x + 3, START.y);
  EXPECT_EQ(guaji.GetTargetAroundMonsterCount(Monster(), {START.x + 3, START.y}, -1), 1);
  EXPECT_FALSE(GuajiCtrl::IsMultiTarget(START.x + 3, START.y, 1));
  MonsterAt(MONSTER_ID + 1, START.x + 4, START.y + 1);
  EXPECT_EQ(guaji.GetTargetAroundMonsterCount(Monster(), {START.x + 3, START.y}, -1), 2);
  // Direction 6 (left, towards the role): (1, 1) is on the far side.
  EXPECT_EQ(guaji.GetTargetAroundMonsterCount(Monster(), {START.x + 3, START.y}, 6), 1);
  EXPECT_TRUE(GuajiCtrl::IsMultiTarget(START.x + 3, START.y, 1));
  EXPECT_FALSE(GuajiCtrl::IsMultiTarget(START.x + 2, START.y, 1));
}

TEST_F(GuajiAutoTest, InTheBossSceneAutoHuntsOnlyTheNearestListedBoss) {
  FakeBosses bosses;
  bosses.alive = {77, 78};
  ModuleRegistry::Replace(ModulePath::MAP_LABELS, Json::Parse(R"([{"sceneId": 35, "labels": [
      {"name": "a", "BossId": 77, "x": 80, "y": 80}, {"name": "b", "BossId": 78, "x": 12, "y": 14}]}])")
                                                      .value());
  server.Push(SCChangeScene{.scene_id = 35, .pos_x = 10, .pos_y = 10});
  ASSERT_TRUE(ui.RunUntil([this] { return scene.GetSceneId() == 35 && !scene.IsSceneLoading(); }));
  ui.RunFor(0.1);
  MonsterAt(MONSTER_ID, 11, 10);  // An ordinary monster next to the role.
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.Update(Status.NowTime + 1, 0);
  EXPECT_FALSE(AtkCache.is_valid);
  EXPECT_EQ(MoveCache.end_type, MoveEndType::FightByMonsterId);
  EXPECT_EQ(MoveCache.param1, 78);
  EXPECT_EQ(MoveCache.x, 12);
  EXPECT_EQ(MoveCache.y, 14);
  SCVisibleObjEnter boss{.entity_type = EntityType::Monster, .obj_id = 500, .all_name = "王"};
  boss.monster_id = 78;
  boss.monster_type = MONSTER_TYPE::COMMON;
  boss.attr.Set(OBJ_ATTR::ENTITY_X, 14);
  boss.attr.Set(OBJ_ATTR::ENTITY_Y, 14);
  boss.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  boss.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
  server.Push(boss);
  // The boss is hit, the ordinary monster never.
  std::vector<int64_t> hit;
  EXPECT_TRUE(ui.RunUntil([&] {
    for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) hit.push_back(request.obj_id);
    return !hit.empty();
  }));
  EXPECT_THAT(hit, ElementsAre(500));
  ModuleRegistry::Remove(ModulePath::MAP_LABELS);
}

// A nearer label of a boss that is not back is passed over for the farther one that lives.
TEST_F(GuajiAutoTest, InTheBossSceneAutoWalksOnlyToALivingBoss) {
  FakeBosses bosses;
  ModuleRegistry::Replace(ModulePath::MAP_LABELS, Json::Parse(R"([{"sceneId": 35, "labels": [
      {"name": "a", "BossId": 77, "x": 80, "y": 80}, {"name": "b", "BossId": 78, "x": 12, "y": 14}]}])")
                                                      .value());
  server.Push(SCChangeScene{.scene_id = 35, .pos_x = 10, .pos_y = 10});
  ASSERT_TRUE(ui.RunUntil([this] { return scene.GetSceneId() == 35 && !scene.IsSceneLoading(); }));
  ui.RunFor(0.1);
  bosses.alive = {77};
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.Update(Status.NowTime + 1, 0);
  EXPECT_EQ(MoveCache.end_type, MoveEndType::FightByMonsterId);
  EXPECT_EQ(MoveCache.param1, 77);
  EXPECT_EQ(MoveCache.x, 80);
  EXPECT_EQ(MoveCache.y, 80);
  ModuleRegistry::Remove(ModulePath::MAP_LABELS);
}

TEST_F(GuajiAutoTest, AWanderPointOffTheMapTurnsTheDirection) {
  Role().SetLogicPos(5, START.y);
  guaji.gj_auto_info_dir = 7;  // -x: fifteen cells to the left lie off the map.
  GlobalData.last_atk_time = -10;
  guaji.SetGuajiType(GuajiType::Auto);
  guaji.Update(Status.NowTime + 1, 0);
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{15, 25}, {1, 7}}));
  EXPECT_NE(guaji.gj_auto_info_dir, 7);
  if (MoveCache.is_valid) EXPECT_GE(MoveCache.x, 0);
}

}  // namespace
}  // namespace ostrel::guaji_test
