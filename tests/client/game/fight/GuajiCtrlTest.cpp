// The walk-then-act executor and the combat messages, in the real scene controller on the village's map.

#include "client/game/fight/GuajiCtrl.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../scene/FakeDownloads.h"
#include "client/audio/AudioManager.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/common/MoneyType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fight/NpcVoiceTable.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/map/MapData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/skill/SkillData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/board/SceneText.h"
#include "client/ports/BossPort.h"
#include "client/ports/HpChangePort.h"
#include "client/ports/SkillCastPort.h"
#include "client/ports/TaskPort.h"
#include "client/systool/FrameClock.h"
#include "engine/GameScene.h"
#include "engine/base/Json.h"
#include "native/GameMap.h"
#include "native/headless/HeadlessAudio.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int VILLAGE = 1;
constexpr int64_t MAIN_ROLE_ID = 9001;
constexpr int64_t MONSTER_ID = 100;
constexpr TilePoint START{30, 40};

class FakeHpChange : public HpChangePort {
 public:
  void OnChangeHp(Vec2 /*world_pos*/, int value, int atk_type, bool is_main_role) override {
    shown.push_back(fmt::format("{} {} {}", value, atk_type, is_main_role));
  }
  std::vector<std::string> shown;

 private:
  Binding binding_{*this};
};

// The boss feature's living bosses, by scene.
class FakeBosses : public BossPort {
 public:
  std::vector<int> GetOneSceneBossList(int scene_id) const override {
    return scene_id == 35 ? alive : std::vector<int>{};
  }
  std::vector<int> alive;

 private:
  Binding binding_{*this};
};

class GuajiCtrlTest : public testing::Test {
 protected:
  GuajiCtrlTest() {
    HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});
    MainRoleVo& vo = records.GetMainRoleVo();
    vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_ATTACK_SPEED, 1000);
    server.Push(SCChangeScene{.scene_id = VILLAGE,
                              .pos_x = static_cast<uint16_t>(START.x),
                              .pos_y = static_cast<uint16_t>(START.y)});
    vo.obj_id = MAIN_ROLE_ID;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    EXPECT_TRUE(ui.RunUntil([this] { return !scene.IsSceneLoading(); }));
    for (int dx = -8; dx <= 8; ++dx) {
      for (int dy = -8; dy <= 8; ++dy) Map().setZoneInfo(START.x + dx, START.y + dy, ZONE_TYPE_NORMAL);
    }
    ui.RunFor(0.1);
    server.Take<CSMoveReq>();
    modes = GlobalEventSystem->Bind(OtherEventType::GUAJI_TYPE_CHANGE,
                                    [this](int mode) { seen.push_back(mode); });
  }

  static GameMap& Map() { return *HandleGameMapHandler->GetGameMap(); }
  MainRole& Role() const { return *scene.GetMainRole(); }
  void MonsterAt(int64_t obj_id, int x, int y, int hp = 100, int monster_id = 0) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = obj_id, .all_name = "稻草人"};
    enter.monster_id = monster_id;
    enter.monster_type = MONSTER_TYPE::COMMON;
    enter.attr.Set(OBJ_ATTR::ENTITY_X, x);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, y);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, hp);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    server.Push(enter);
  }
  Character& Monster(int64_t obj_id = MONSTER_ID) const {
    return static_cast<Character&>(*scene.GetObjectByObjId(obj_id));
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role_;
  AudioManager audio;
  GameVoManager records;
  RoleData role_data{records};
  SysMsgCtrl notices;
  SceneText banners;
  GameMapHelper maps{*HandleRenderUnit};
  MapData map_data;
  MainuiData mainui;
  FakeHpChange hp_change;
  test::FakeDownloads downloads;
  Scene scene{downloads.Resources()};
  FightCtrl fight;
  GuajiCtrl guaji;
  Subscription modes;
  std::vector<int> seen;
};

TEST_F(GuajiCtrlTest, OneModeServesBothPortsAndEachChangeIsAnnouncedOnce) {
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetGuajiType(GuajiType::HalfAuto);
  cast.SetGuajiType(GuajiType::HalfAuto);
  CombatPort::Get().SetGuajiType(GuajiType::Auto);
  EXPECT_EQ(cast.GetGuajiType(), GuajiType::Auto);
  EXPECT_EQ(CombatPort::Get().GetGuajiType(), static_cast<int>(GuajiType::Auto));
  EXPECT_THAT(seen, ElementsAre(1, 2));
  CombatPort::Get().ClearAllOperate();
  EXPECT_THAT(seen, ElementsAre(1, 2, 0));
}

TEST_F(GuajiCtrlTest, TheArmedAreaSkillAndTheModeMirrorAreTheMainScreens) {
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetAreaSkillId(8);
  cast.SetAreaSkillRange(6);
  cast.SetAutoFightType(GuajiType::HalfAuto);
  EXPECT_EQ(mainui.GetAreaSkillId(), 8);
  EXPECT_EQ(cast.GetAreaSkillId(), 8);
  EXPECT_EQ(mainui.GetAreaSkillRange(), 6);
  EXPECT_EQ(mainui.GetAutoFightType(), GuajiType::HalfAuto);
  cast.SetGuajiType(GuajiType::Auto);  // Full auto-battle disarms the area skill.
  EXPECT_EQ(mainui.GetAreaSkillId(), 0);
}

TEST_F(GuajiCtrlTest, TheReachIsASquareOrOnlyTheLinesAndDiagonals) {
  struct Case {
    int dx, dy, range;
    std::optional<int> range_type;
    bool in_reach;
  };
  const std::vector<Case> cases = {
      {3, 3, 3, std::nullopt, true},
      {3, 1, 3, std::nullopt, true},
      {4, 0, 3, std::nullopt, false},
      {3, 3, 3, 2, true},
      {3, 1, 3, 2, false},
      {0, 3, 3, 2, true},
      {1, 1, 1, 2, true},  // Reach 1 is always the square.
      {0, 0, 0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GuajiCtrl::CheckRange(START.x + c.dx, START.y + c.dy, c.range, c.range_type), c.in_reach)
        << c.dx << " " << c.dy << " " << c.range;
  }
  // A pending intent of lines-only geometry shapes a later plain reach test.
  AtkCache.rangeType = 2;
  EXPECT_FALSE(GuajiCtrl::CheckRange(START.x + 3, START.y + 1, 3));
  // The role's own cell is never in reach of an attack that is no self cast.
  MoveCache.end_type = MoveEndType::Fight;
  EXPECT_FALSE(GuajiCtrl::CheckRange(START.x, START.y, 1));
}

TEST_F(GuajiCtrlTest, TheApproachCellLiesOnTheRolesSideAndStepsInPastBlockedCells) {
  const TilePoint target{START.x + 6, START.y};
  auto [cell, left] = GuajiCtrl::MoveHelperCell(target.x, target.y, 3);
  EXPECT_EQ(cell, (TilePoint{START.x + 3, START.y}));
  EXPECT_EQ(left, 0);
  Map().setZoneInfo(START.x + 3, START.y, ZONE_TYPE_BLOCK);
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(target.x, target.y, 3);
  EXPECT_EQ(cell, (TilePoint{START.x + 4, START.y}));
  EXPECT_EQ(left, 1);
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(target.x, target.y, 0);
  EXPECT_EQ(cell, target);
  // Standing on the target, the zero offset faces right.
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(START.x, START.y, 1);
  EXPECT_EQ(cell, (TilePoint{START.x + 1, START.y}));
  // On the map's last column, beside a target, the cells past the edge are passed over as blocked ones are.
  const int last_x = Map().getLogicWidth() - 1;
  Map().setZoneInfo(last_x, START.y, ZONE_TYPE_NORMAL);
  Role().SetLogicPos(last_x, START.y);
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(last_x - 1, START.y, 3);
  EXPECT_EQ(cell, (TilePoint{last_x, START.y}));
  EXPECT_EQ(left, 2);
}

TEST_F(GuajiCtrlTest, AnOrderWithinReachActsBeforeTheCallReturns) {
  int acted = 0;
  MoveCache.end_type = MoveEndType::OtherOpt;
  MoveCache.other_opt = [&acted] { ++acted; };
  guaji.MoveToPos(VILLAGE, START.x + 1, START.y, 1);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(MoveCache.is_valid);
  EXPECT_EQ(MoveCache.end_type, MoveEndType::Normal);
}

TEST_F(GuajiCtrlTest, AFarOrderWalksToTheApproachCellAndThenActs) {
  int acted = 0;
  MoveCache.end_type = MoveEndType::OtherOpt;
  MoveCache.other_opt = [&acted] { ++acted; };
  guaji.MoveToPos(VILLAGE, START.x + 5, START.y, 1);
  EXPECT_EQ(acted, 0);
  EXPECT_TRUE(MoveCache.is_valid);
  EXPECT_TRUE(ui.RunUntil([&acted] { return acted == 1; }));
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 4, START.y}));
}

TEST_F(GuajiCtrlTest, AnOrderToASceneWithoutADoorRouteIsDroppedSilently) {
  guaji.MoveToPos(999, 10, 10);
  EXPECT_FALSE(MoveCache.is_valid);
  EXPECT_TRUE(MoveCache.cross_scene);
}

TEST_F(GuajiCtrlTest, AMeleeIntentWalksToTheMonsterAndHitsItOnce) {
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  GlobalData.last_atk_time = -10;
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2);
  EXPECT_TRUE(AtkCache.is_valid);
  EXPECT_EQ(AtkCache.x, START.x + 4);
  EXPECT_EQ(GuajiCache.target_obj_id, MONSTER_ID);
  std::vector<CSNearAttackReq> sent;
  double sent_at = 0;
  EXPECT_TRUE(ui.RunUntil([&] {
    for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) sent.push_back(request);
    sent_at = Status.NowTime;
    return !sent.empty();
  }));
  ui.RunFor(0.5);
  for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) sent.push_back(request);
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].obj_id, MONSTER_ID);
  EXPECT_TRUE(GuajiCtrl::CheckRange(START.x + 4, START.y, 1));
  EXPECT_FALSE(AtkCache.is_valid);
  EXPECT_DOUBLE_EQ(GlobalData.last_atk_time, sent_at);
}

TEST_F(GuajiCtrlTest, TheIntentsReachAndPacingFollowTheRules) {
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  GlobalData.last_atk_time = 5;
  EXPECT_DOUBLE_EQ(FightCtrl::NextAttackTime(), 5 + 1.1 + 0.2);
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2, 10);
  EXPECT_EQ(AtkCache.range, 9);
  EXPECT_EQ(AtkCache.offset_range, 1);
  EXPECT_DOUBLE_EQ(AtkCache.cd_end_time, 6.3);
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2, 3);
  EXPECT_EQ(AtkCache.range, 3);
  EXPECT_EQ(AtkCache.offset_range, 0);
  // Melee without a target is refused, and still cancels the pending move order.
  AtkCache.is_valid = false;
  MoveCache.is_valid = true;
  fight.DoAtkOperate(0, 3, 4, std::nullopt, 2);
  EXPECT_FALSE(AtkCache.is_valid);
  EXPECT_FALSE(MoveCache.is_valid);
}

TEST_F(GuajiCtrlTest, DamageChangesMonsterHpOnlyAndShowsDodgesButNoZeroHits) {
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  server.Push(SCAttackOutput{
      .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = NORMAL, .hurt_value = 30});
  EXPECT_FALSE(Monster().IsDead());
  server.Push(SCAttackOutput{
      .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = SHANBI, .hurt_value = 0});
  server.Push(
      SCAttackOutput{.obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = BAOJI, .hurt_value = 0});
  server.Push(SCAttackOutput{
      .obj_id = MAIN_ROLE_ID, .atker_obj_id = MONSTER_ID, .atk_type = NORMAL, .hurt_value = 40});
  server.Push(
      SCAttackOutput{.obj_id = 4242, .atker_obj_id = MONSTER_ID, .atk_type = NORMAL, .hurt_value = 40});
  // The hit's own notice adds nothing to the attack output and is taken without a word.
  server.Push(SCEntityBeHit{.obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .hurt_value = 30});
  // So is a dodge's own notice, which the server sends with every dodge.
  server.Push(SCEntityShangBi{.obj_id = MONSTER_ID});
  EXPECT_FALSE(ui.log.Contains("Unknow protocol"));
  EXPECT_DOUBLE_EQ(Role().GetVo().attr.Get(OBJ_ATTR::CREATURE_HP), 100);
  EXPECT_THAT(hp_change.shown, ElementsAre("-30 1 false", "0 2 false", "-40 1 true"));
  // A blow that takes the whole health starts the death before the server's health update arrives.
  server.Push(SCAttackOutput{
      .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = NORMAL, .hurt_value = 100});
  EXPECT_TRUE(Monster().IsDead());
}

// The extremes of a hostile server's hurt value are shown negated where that fits, the rest held at the limit.
TEST_F(GuajiCtrlTest, TheExtremeHurtValuesAreNegatedWithoutOverflow) {
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  for (const int32_t hurt : {INT32_MIN, INT32_MIN + 1, INT32_MAX})
    server.Push(SCAttackOutput{
        .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = NORMAL, .hurt_value = hurt});
  EXPECT_THAT(hp_change.shown,
              ElementsAre("2147483647 1 false", "2147483647 1 false", "-2147483647 1 false"));
  EXPECT_TRUE(Monster().IsDead()) << "the largest blow";
}

TEST_F(GuajiCtrlTest, APickUpArrivalIsNotResentWithinTwoSeconds) {
  server.Push(SCVisibleObjEnterFallItem{.obj_id = 300,
                                        .item_name = "x",
                                        .item_type = 0,
                                        .pos_x = static_cast<uint16_t>(START.x),
                                        .pos_y = static_cast<uint16_t>(START.y)});
  SceneObj& item = *scene.GetObjectByObjId(300);
  for (int i = 0; i < 2; ++i) {
    MoveCache.end_type = MoveEndType::PickItem;
    guaji.MoveToObj(item, 0, 0);
  }
  EXPECT_THAT(server.Take<CSPickUpItemReq>(), SizeIs(1));
}

TEST_F(GuajiCtrlTest, ATeleportOrderAsksForTheTeleportAndActsHalfASecondAfterTheLoad) {
  int acts = 0;
  MoveCache.end_type = MoveEndType::OtherOpt;
  MoveCache.other_opt = [&acts] { ++acts; };
  MoveCache.task_id = 5;  // A quest's order outlives the load.
  guaji.FlyByIndex(3);
  EXPECT_THAT(server.Take<CSQuicklyTransmitReq>(),
              ElementsAre(testing::Field(&CSQuicklyTransmitReq::index, 3)));
  EXPECT_EQ(MoveCache.move_type, MoveType::Fly);
  EXPECT_GT(MoveCache.scene_id, GuajiCtrl::FLY_TOKEN_BASE);
  EXPECT_LE(MoveCache.scene_id, GuajiCtrl::FLY_TOKEN_BASE + GuajiCtrl::FLY_TOKEN_SPAN);
  server.Push(SCChangeScene{.scene_id = VILLAGE,
                            .pos_x = static_cast<uint16_t>(START.x + 2),
                            .pos_y = static_cast<uint16_t>(START.y)});
  ASSERT_TRUE(ui.RunUntil([this] { return !scene.IsSceneLoading() && scene.GetMainRole() != nullptr; }));
  EXPECT_EQ(acts, 0);
  ui.RunFor(0.6);
  EXPECT_EQ(acts, 1);
  EXPECT_FALSE(MoveCache.is_valid);
}

TEST_F(GuajiCtrlTest, WalkingUpToAnNpcPlaysItsVoiceWhenItHasOne) {
  auto* engine = dynamic_cast<HeadlessAudio*>(AudioAdapter::Instance);
  ASSERT_NE(engine, nullptr);
  audio.isPlayGuideEffect = true;
  for (const auto& [obj_id, npc_id] : {std::pair{500, 1}, std::pair{501, 77}}) {  // 77 has no voice.
    SCVisibleObjEnter enter{.entity_type = EntityType::Npc, .obj_id = obj_id, .all_name = "村长"};
    enter.npc_id = static_cast<uint8_t>(npc_id);
    enter.attr.Set(OBJ_ATTR::ENTITY_X, START.x + 1);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, START.y + (obj_id - 500));
    server.Push(enter);
  }
  ui.RunFor(0.1);
  engine->started_effects.clear();
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, scene.GetObjectByObjId(501), std::string("scene"));
  ui.RunFor(0.6);
  EXPECT_THAT(engine->started_effects, testing::IsEmpty());
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, scene.GetObjectByObjId(500), std::string("scene"));
  ui.RunFor(0.6);
  EXPECT_THAT(engine->started_effects, ElementsAre(ResPath::GetAudioGuideEffectResPath("npc_cunzhang")));
}

// Every walk to an NPC talks to it on arrival, the quest loop's too, but a walk of the quest loop does not
// talk over a window that the player opened on the way (nor does the walk that follows it when the NPC comes
// into sight); the player's own orders (a tap on the NPC, a quest of the tracker) always talk.
TEST_F(GuajiCtrlTest, AWalkToAnNpcTalksOnArrivalButTheQuestLoopsNotOverAWindowOfThePlayers) {
  struct Talk {
    int64_t obj_id;
    bool by_quest_loop;
    bool operator==(const Talk&) const = default;
  };
  struct FakeTasks : TaskPort {
    void SendNpcTalkReq(int64_t npc_obj_id, const std::string& /*func_name*/) override {
      talked.push_back({npc_obj_id, false});
    }
    void SendQuestLoopNpcTalkReq(int64_t npc_obj_id) override { talked.push_back({npc_obj_id, true}); }
    std::vector<Talk> talked;
    Binding binding{*this};
  } tasks;
  constexpr int64_t CHIEF = 500;
  SCVisibleObjEnter enter{.entity_type = EntityType::Npc, .obj_id = CHIEF, .all_name = "村长"};
  enter.npc_id = 7;
  enter.attr.Set(OBJ_ATTR::ENTITY_X, START.x + 5);
  enter.attr.Set(OBJ_ATTR::ENTITY_Y, START.y);
  server.Push(enter);
  ui.RunFor(0.1);
  OwnedView<XuiBaseView> main_screen(ViewName::MainUi), bag(ViewName::Bag);
  main_screen.Open();

  enum class Order { QuestWalk, QuestNpcInSight, NpcComesIntoSight, TapInTheScene };
  int next_guard = 20;  // A new NPC for each walk that meets one on the way (object id 600 on).
  for (const Order order :
       {Order::QuestWalk, Order::QuestNpcInSight, Order::NpcComesIntoSight, Order::TapInTheScene}) {
    for (const bool by_quest_loop : {true, false}) {
      for (const bool bag_open : {true, false}) {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(order) << ", by the quest loop "
                                        << by_quest_loop << ", bag open " << bag_open);
        if (order == Order::TapInTheScene && by_quest_loop) continue;
        // Each walk starts away from the NPCs.
        MoveCache.end_type = MoveEndType::Normal;
        guaji.MoveToPos(VILLAGE, START.x, START.y);
        ASSERT_TRUE(ui.RunUntil([] { return !MoveCache.is_valid; }));
        tasks.talked.clear();
        int64_t talker = CHIEF;
        int guard_npc_id = 0;
        const auto give = [&] {
          switch (order) {
            case Order::QuestWalk:
              MoveCache.end_type = MoveEndType::NpcTask;
              MoveCache.param1 = 7;
              MoveCache.task_id = 3;
              guaji.MoveToPos(VILLAGE, START.x + 5, START.y, 1);
              break;
            case Order::QuestNpcInSight:
              MoveCache.task_id = 3;
              ASSERT_TRUE(guaji.SelectTaskNpc(7));
              break;
            case Order::NpcComesIntoSight:
              guard_npc_id = next_guard++;
              talker = 580 + guard_npc_id;
              MoveCache.end_type = MoveEndType::NpcTask;
              MoveCache.param1 = guard_npc_id;
              MoveCache.task_id = 3;
              guaji.MoveToPos(VILLAGE, START.x + 9, START.y, 1);
              break;
            case Order::TapInTheScene:
              GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, scene.GetObjectByObjId(CHIEF),
                                      std::string("scene"));
              break;
          }
        };
        if (by_quest_loop) {
          guaji.GiveQuestLoopOrders(give);
        } else {
          give();
        }
        ASSERT_TRUE(MoveCache.is_valid);
        ASSERT_EQ(MoveCache.by_quest_loop, by_quest_loop);
        if (bag_open) bag.Open();
        if (order == Order::NpcComesIntoSight) {
          SCVisibleObjEnter guard{.entity_type = EntityType::Npc, .obj_id = talker, .all_name = "守卫"};
          guard.npc_id = static_cast<uint8_t>(guard_npc_id);
          guard.attr.Set(OBJ_ATTR::ENTITY_X, START.x + 4);
          guard.attr.Set(OBJ_ATTR::ENTITY_Y, START.y + 2);
          server.Push(guard);
          ASSERT_TRUE(ui.RunUntil([&] { return scene.GetObjectByObjId(talker) != nullptr; }));
          EXPECT_EQ(MoveCache.move_type, MoveType::Obj);  // Now walking to the NPC that came.
        }
        EXPECT_TRUE(ui.RunUntil([] { return !MoveCache.is_valid; }));
        const std::vector<Talk> expected =
            bag_open && by_quest_loop ? std::vector<Talk>{} : std::vector<Talk>{{talker, by_quest_loop}};
        EXPECT_EQ(tasks.talked, expected);
        bag.Close();
      }
    }
  }
}

TEST(NpcVoiceTableTest, RowsNeedANumericIdAndAnEffect) {
  test::TestUi ui;
  const NpcVoiceTable table = NpcVoiceTable::FromJson(*Json::Parse(
      R"({"3": {"effect": "hello", "interval": 4}, "x": {"effect": "bad"}, "5": {"interval": 2}})"));
  ASSERT_NE(table.Find(3), nullptr);
  EXPECT_EQ(table.Find(3)->effect, "hello");
  EXPECT_EQ(table.Find(3)->interval, 4);
  EXPECT_EQ(table.Find(5), nullptr);
  EXPECT_EQ(ui.log.Errors().size(), 2u);
}

TEST_F(GuajiCtrlTest, ABuffsEndIsCountedFromItsArrival) {
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  const double arrived = Status.NowTime;
  server.Push(
      SCAddBuff{.obj_id = MONSTER_ID, .buff_id = 9, .buff_type = 1, .buff_group = 2, .buff_time = {10}});
  server.Push(
      SCAddBuff{.obj_id = MONSTER_ID, .buff_id = 8, .buff_type = BuffEntry::UNTIMED_TYPE, .buff_time = {77}});
  ui.RunFor(2);
  const std::vector<BuffEntry>& buffs = static_cast<const MonsterVo&>(Monster().GetVo()).buff_list;
  ASSERT_THAT(buffs, SizeIs(2));
  EXPECT_DOUBLE_EQ(buffs[0].BuffTime(NOW_TIME), arrived + 10);
  EXPECT_DOUBLE_EQ(buffs[1].BuffTime(NOW_TIME), 77);  // Taken as sent.
}

TEST_F(GuajiCtrlTest, ThePetsDeathClearsTheMainRolesPetAndALeapIsOnlyLogged) {
  records.GetMainRoleVo().pet_obj_id = 77;
  server.Push(SCDogDie{});
  EXPECT_EQ(records.GetMainRoleVo().pet_obj_id, 0);
  SCChongFeng charge;
  charge.obj_id = MAIN_ROLE_ID;
  charge.target_pos_x = static_cast<uint16_t>(START.x + 3);
  server.Push(charge);
  SCHitFly knock;
  knock.obj_id = 4242;
  server.Push(knock);
  EXPECT_EQ(Role().GetLogicPos(), START);
}

// Auto-battle running on the executor, for a profession-1 role that has learned no skill yet.
class GuajiAutoTest : public GuajiCtrlTest {
 protected:
  GuajiAutoTest() {
    role_.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
    guaji.SetRandom([this](int lo, int hi) {
      draws.emplace_back(lo, hi);
      return lo;
    });
  }

  SkillData skills;
  std::vector<std::pair<int, int>> draws;
};

// The freeze of a fight: an order that no walk carries out would never arrive, and kept, it held the attack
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
}  // namespace ostrel
