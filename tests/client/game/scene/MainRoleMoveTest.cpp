// The main role's walking and the touches on the world, in the real scene controller on the village's map.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FakeDownloads.h"
#include "client/audio/AudioManager.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LayerEventType.h"
#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/map/MapData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/SceneObjHandle.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/board/SceneText.h"
#include "client/ports/CombatPort.h"
#include "client/ports/EscortPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/TaskPort.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/widgets/XLayout.h"
#include "native/GameMap.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int VILLAGE = 1;
constexpr int64_t MAIN_ROLE_ID = 9001;
constexpr TilePoint START{30, 40};
constexpr int MOVE_SPEED = 250;  // Milliseconds a tile; running doubles the speed.

class FakeEscort : public EscortPort {
 public:
  int64_t GetEscortHandle() const override { return handle; }
  double GetFollowMaxDst() const override { return 8; }
  double GetStartFollowDst() const override { return 3; }
  Dest GetEscortDest() const override { return {VILLAGE, 60, 60}; }
  int64_t handle = 0;

 private:
  Binding binding_{*this};
};

class FakeCombat : public CombatPort {
 public:
  void MoveToPos(int scene_id, int x, int y, int range, int) override {
    orders.push_back(fmt::format("move {} {} {} {}", scene_id, x, y, range));
  }
  void ClearAllOperate() override { ++clears; }
  bool IsMoveCacheValid() const override { return move_task_id != 0; }
  int GetMoveCacheTaskId() const override { return move_task_id; }
  int GetMoveCacheSceneId() const override { return VILLAGE; }
  std::vector<std::string> orders;
  int clears = 0;
  int move_task_id = 0;  // The quest of the executor's order; 0 for none, and then no order.

 private:
  Binding binding_{*this};
};

class FakeQuests : public TaskPort {
 public:
  TaskRecordPtr GetTaskInfo(int task_id) const override {
    const auto found = quests.find(task_id);
    return found != quests.end() ? found->second : nullptr;
  }
  void Add(int task_id, TaskState state) {
    auto quest = std::make_shared<TaskRecord>();
    quest->task_id = task_id;
    quest->task_state = state;
    quests[task_id] = std::move(quest);
  }
  std::map<int, TaskRecordPtr> quests;

 private:
  Binding binding_{*this};
};

class FakeGuide : public GuidePort {
 public:
  void OnPlayerOrder() override { ++orders; }
  int orders = 0;

 private:
  Binding binding_{*this};
};

class MainRoleMoveTest : public testing::Test {
 protected:
  MainRoleMoveTest() {
    HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});  // As the entry does.
    MainRoleVo& vo = records.GetMainRoleVo();
    vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, MOVE_SPEED);
    vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    server.Push(SCChangeScene{.scene_id = VILLAGE,
                              .pos_x = static_cast<uint16_t>(START.x),
                              .pos_y = static_cast<uint16_t>(START.y)});
    vo.obj_id = MAIN_ROLE_ID;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    EXPECT_TRUE(ui.RunUntil([this] { return !scene.IsSceneLoading(); }));
    // The ground round the start is open, whatever the village's map holds there.
    for (int dx = -6; dx <= 6; ++dx) {
      for (int dy = -6; dy <= 6; ++dy) Map().setZoneInfo(START.x + dx, START.y + dy, ZONE_TYPE_NORMAL);
    }
    // A tap in the frame in which the role's state changed is dropped; the role has stood a while.
    ui.RunFor(0.1);
    server.Take<CSMoveReq>();
    handles_.push_back(GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_MOVE_START,
                                               [this] { journal_.emplace_back("start"); }));
    handles_.push_back(
        GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_MOVE_END, [this] { journal_.emplace_back("end"); }));
  }

  static GameMap& Map() { return *HandleGameMapHandler->GetGameMap(); }
  MainRole& Role() const { return *scene.GetMainRole(); }
  // The screen point that lies `tiles` tiles away from the role.
  Vec2 ScreenBeside(double dx_tiles, double dy_tiles) const {
    const Vec2 role = *scene.GetMainRoleScreenPos();
    return {role.x + dx_tiles * MAP_TILE_WIDTH, role.y + dy_tiles * MAP_TILE_HEIGHT};
  }
  // The steps told to the server, as (x, y, dir).
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    for (const CSMoveReq& step : server.Take<CSMoveReq>()) {
      steps.push_back(fmt::format("{} {} {}", step.pos_x, step.pos_y, step.dir));
    }
    return steps;
  }
  static void PressMoveRelease(Vec2 from, Vec2 to) {
    test::Press(from);
    test::MoveFinger(to);
    test::Release(to);
  }
  void WaitStanding() {
    EXPECT_TRUE(ui.RunUntil([this] { return Role().IsStand() && !Role().IsMoveIng(); }, test::FRAME));
  }
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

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
  FakeCombat combat;
  FakeQuests quests;
  FakeEscort escort;
  FakeGuide guide;
  test::FakeDownloads downloads;
  Scene scene{downloads.Resources()};
  std::vector<std::string> journal_;
  std::vector<Subscription> handles_;
};

TEST_F(MainRoleMoveTest, ATapBesideTheRoleRunsOneTileWithOneStepMessage) {
  test::Tap(ScreenBeside(1, 0));
  ui.Step();
  EXPECT_THAT(Steps(), ElementsAre("30 40 2"));  // The tile it leaves, to the right.
  EXPECT_TRUE(Role().IsRun());
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{31, 40}));
  EXPECT_THAT(Steps(), IsEmpty());
  EXPECT_THAT(TakeJournal(), ElementsAre("start", "end"));
}

TEST_F(MainRoleMoveTest, AHeldFingerWalksStepByStepWithAMessageForEachTileLeft) {
  test::Press(ScreenBeside(5, 0));
  ui.RunFor(0.6);
  // Held past half a second, the finger walks the role; it stays on the same screen point while the
  // camera follows, so the role keeps walking right.
  EXPECT_TRUE(ui.RunUntil([this] { return Role().GetLogicPos().x >= START.x + 3; }, test::FRAME));
  EXPECT_FALSE(Role().IsStand());
  test::Release(ScreenBeside(5, 0));
  WaitStanding();
  const std::vector<std::string> steps = Steps();
  const int walked = Role().GetLogicPos().x - START.x;
  ASSERT_THAT(steps, SizeIs(walked));
  for (int index = 0; index < walked; ++index) {
    EXPECT_EQ(steps[index], fmt::format("{} 40 2", START.x + index));
  }
  // One walk: one start for each step, one end.
  EXPECT_EQ(std::ranges::count(journal_, std::string("end")), 1);
}

TEST_F(MainRoleMoveTest, TheRoleOnlyTurnsTowardsABlockedNeighbour) {
  Map().setZoneInfo(START.x - 1, START.y, ZONE_TYPE_BLOCK);
  test::Tap(ScreenBeside(-1, 0));
  ui.RunFor(0.3);
  EXPECT_THAT(Steps(), IsEmpty());
  EXPECT_EQ(Role().GetLogicPos(), START);
  EXPECT_EQ(Role().GetDirNumber(), GameMath::DirLeft);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(MainRoleMoveTest, APathOrderWalksEveryTileAndCallsItsEndOnce) {
  int ends = 0;
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 4, START.y + 2}, 0, [&] { ++ends; }));
  ui.Step();
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 4, START.y + 2}));
  const std::vector<std::string> steps = Steps();
  EXPECT_THAT(steps, SizeIs(4));  // Two slant steps and two straight ones.
  EXPECT_EQ(steps.front().substr(0, 5), "30 40");
  EXPECT_EQ(ends, 1);
}

TEST_F(MainRoleMoveTest, TheServersResetPutsTheRoleBackAndEndsTheWalk) {
  int ends = 0;
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 5, START.y}, 0, [&] { ++ends; }));
  ui.RunFor(0.1);
  server.Push(SCRestPos{.pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
  ui.RunFor(0.5);
  EXPECT_EQ(Role().GetLogicPos(), START);
  EXPECT_TRUE(Role().IsStand());
  EXPECT_EQ(ends, 1);
}

TEST_F(MainRoleMoveTest, TheStepGuardRefusesTheSecondStartFromOneTile) {
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 1, START.y}));
  ui.Step();
  server.Push(SCRestPos{.pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
  ui.Step();
  EXPECT_FALSE(Role().DoMoveOperate({START.x + 1, START.y}));  // From the same tile again.
  EXPECT_TRUE(Role().DoMoveOperate({START.x + 1, START.y}));
  ui.Step();
  EXPECT_THAT(Steps(), ElementsAre("30 40 2", "30 40 2"));
}

TEST_F(MainRoleMoveTest, APendingAttackRequestHoldsTheStepUntilItsAnswer) {
  Role().SetPerformSkill(0, Status.NowTime + 1);
  test::Tap(ScreenBeside(1, 0));
  ui.RunFor(0.5);
  EXPECT_THAT(Steps(), IsEmpty());
  server.Push(SCCommonOperateAck{.skill_id = 0});
  EXPECT_EQ(Role().GetPerformSkillId(), -1);
  // The tap is not lost: its walk starts once the answer is in.
  ui.Step();
  EXPECT_THAT(Steps(), ElementsAre("30 40 2"));
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 1, START.y}));
}

TEST_F(MainRoleMoveTest, EveryTapOnTheGroundWalksTheRoleToTheTappedTile) {
  test::Tap(ScreenBeside(4, 0));
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 4, START.y}));
  EXPECT_THAT(Steps(), SizeIs(4));
  ui.RunFor(0.4);
  test::Tap(ScreenBeside(-2, 2));
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 2, START.y + 2}));
  ui.RunFor(0.4);
  test::Tap(ScreenBeside(0, -3));
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 2, START.y - 1}));
  EXPECT_EQ(guide.orders, 3);  // Each walk is the player's own order, which holds the quest loop back.
}

// A walk's first step that the step guard refuses (the role stands again on the tile it last started a step
// from, as after the server's reset or a revive in place) starts on a later frame; it used to be lost with
// the walk's end, which held whoever ordered it waiting for good.
TEST_F(MainRoleMoveTest, AWalkWhoseFirstStepTheGuardRefusesStartsOnALaterFrame) {
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 1, START.y}));
  ui.Step();
  server.Push(SCRestPos{.pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
  ui.RunFor(0.2);
  Steps();
  int ends = 0;
  EXPECT_FALSE(Role().DoMoveOperate({START.x + 3, START.y}, 0, [&] { ++ends; }));
  EXPECT_TRUE(Role().HasWalkWaitingToStart());
  ui.Step();
  EXPECT_FALSE(Role().IsStand());
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 3, START.y}));
  EXPECT_THAT(Steps(), ElementsAre("30 40 2", "31 40 2", "32 40 2"));
  EXPECT_EQ(ends, 1);
}

// An attack shown while the role runs (the server's late answer to an earlier strike) ends the step there
// and then: a step left half walked kept the role "moving" as it stood, so that the next walk, waiting for
// the step guard, never started and auto-battle stood still for good.
TEST_F(MainRoleMoveTest, AnAttackDuringAStepEndsTheStepAndTheNextWalkStarts) {
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 3, START.y}));
  ui.Step();
  ASSERT_TRUE(Role().IsRun());
  ASSERT_TRUE(Role().DoAttack(0, 0, 0));
  EXPECT_FALSE(Role().IsMoveIng());
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 1, START.y}))
      << "where the step told to the server ends";
  WaitStanding();
  Steps();
  int ends = 0;
  Role().DoMoveOperate({START.x + 3, START.y}, 0, [&] { ++ends; });
  ui.Step();
  WaitStanding();
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 3, START.y}));
  EXPECT_EQ(ends, 1);
}

// A walk ordered in the pause after a walk's last step, while the role still runs but moves no more, starts
// at once: it used to wait for a step's end that never came, and had its end told where it had never walked.
TEST_F(MainRoleMoveTest, AWalkOrderedInThePauseAfterTheLastStepWalksAndEndsOnArrival) {
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 1, START.y}));
  ASSERT_TRUE(ui.RunUntil([this] { return Role().IsRun() && !Role().IsMoveIng(); }, test::FRAME));
  int ends = 0;
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 4, START.y}, 0, [&] { ++ends; }));
  ASSERT_TRUE(ui.RunUntil([&] { return ends > 0; }, test::FRAME));
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 4, START.y}));
  EXPECT_EQ(ends, 1);
}

// The server's reset of the role's place in the frame after a walk asked for its next run (an order given
// as the last walk ended) drops that run: the walk, with its path before it and its end not yet told, takes
// up again from where the role stands. It used to stand for good, holding whoever ordered it waiting.
TEST_F(MainRoleMoveTest, AWalkWhoseNextRunAResetDroppedTakesUpAgainAndEndsOnArrival) {
  int ends = 0;
  ASSERT_TRUE(Role().DoMoveOperate(
      {START.x + 1, START.y}, 0, [&] { Role().DoMoveOperate({START.x + 4, START.y}, 0, [&] { ++ends; }); }));
  ASSERT_TRUE(ui.RunUntil([this] { return Role().NextIsRun(); }, test::FRAME));
  const TilePoint at = Role().GetLogicPos();
  server.Push(SCRestPos{.pos_x = static_cast<uint16_t>(at.x), .pos_y = static_cast<uint16_t>(at.y)});
  ASSERT_TRUE(ui.RunUntil([&] { return ends > 0; }, test::FRAME));
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 4, START.y}));
  EXPECT_EQ(ends, 1);
}

TEST_F(MainRoleMoveTest, TheJoystickTakesTheRoleFromTheAutomationWithoutAConfirmingTap) {
  Role().PlayAutoGuajiEffect();
  scene.DoMoveByJoystick(ScreenBeside(3, 0));
  ui.Step();
  EXPECT_THAT(Steps(), ElementsAre("30 40 2"));
  EXPECT_EQ(Role().GetAutoType(), AutoType::None);
  EXPECT_EQ(guide.orders, 1);
  EXPECT_GE(combat.clears, 1);  // The automation's orders are dropped.

  // A tap while a badge shows still asks for a second one.
  WaitStanding();
  ui.RunFor(0.4);
  Steps();
  Role().PlayAutoGuajiEffect();
  test::Tap(ScreenBeside(2, 0));
  ui.RunFor(0.4);
  EXPECT_THAT(Steps(), IsEmpty());
  test::Tap(ScreenBeside(2, 0));
  ui.Step();
  EXPECT_THAT(Steps(), SizeIs(1));
}

TEST_F(MainRoleMoveTest, ATapSoonAfterAnAttackRequestIsCarriedOutOnceItMayBe) {
  GlobalData.last_atk_time = Status.NowTime;
  test::Tap(ScreenBeside(1, 0));
  ui.RunFor(0.2);
  EXPECT_THAT(Steps(), IsEmpty());
  ui.RunFor(0.2);
  EXPECT_THAT(Steps(), ElementsAre("30 40 2"));
  GlobalData.last_atk_time = 0;
}

// What a touch that starts beside the role and moves by (dx, dy) screen points does when it ends at once.
struct GestureCase {
  double dx;
  double dy;
  bool steps;
  std::optional<int> swipe;
};

class SceneGestureTest : public MainRoleMoveTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(SceneGestureTest, ATouchIsATapASwipeOrNeither) {
  const GestureCase& gesture = GetParam();
  std::vector<int> swipes;
  const Subscription listen =
      GlobalEventSystem->Bind(LayerEventType::LINE_GESTURE, [&](int dir) { swipes.push_back(dir); });
  records.GetMainRoleVo().start_escort = true;
  const Vec2 from = ScreenBeside(1, 0);
  PressMoveRelease(from, {from.x + gesture.dx, from.y + gesture.dy});
  ui.Step();
  EXPECT_EQ(Steps().size(), gesture.steps ? 1u : 0u);
  EXPECT_EQ(swipes, gesture.swipe ? std::vector<int>{*gesture.swipe} : std::vector<int>{});
  EXPECT_FALSE(records.GetMainRoleVo().start_escort);  // Every kind of touch ends escort following.
}

INSTANTIATE_TEST_SUITE_P(Gestures, SceneGestureTest,
                         testing::Values(GestureCase{50, -50, true, {}}, GestureCase{51, 0, false, {}},
                                         GestureCase{101, 0, false, GameMath::DirRight},
                                         GestureCase{150, 150, false, GameMath::DirRight},
                                         GestureCase{-150, -150, false, GameMath::DirDown},
                                         GestureCase{-150, 150, false, GameMath::DirLeft}));

TEST_F(MainRoleMoveTest, AHoldEndsWithoutATapAndTapsTooCloseTogetherCountOnce) {
  Map().setZoneInfo(START.x, START.y + 1, ZONE_TYPE_BLOCK);  // The held finger only turns the role.
  test::Press(ScreenBeside(0, 3));
  ui.RunFor(0.51);
  test::Release(ScreenBeside(0, 3));
  ui.Step();
  EXPECT_THAT(Steps(), IsEmpty());

  test::Tap(ScreenBeside(1, 0));
  ui.RunFor(0.25);
  test::Tap(ScreenBeside(-1, 0));  // Too soon after the accepted one: dropped.
  ui.RunFor(0.2);
  EXPECT_THAT(Steps(), ElementsAre("30 40 2"));
}

TEST_F(MainRoleMoveTest, ACancelledOrBackgroundedTouchNoLongerWalksTheRole) {
  test::Press(ScreenBeside(4, 0));
  Director::Instance->getInput().TouchCancelled(0);
  EXPECT_FALSE(scene.GetTouchInfo().first.has_value());
  ui.RunFor(1);
  EXPECT_THAT(Steps(), IsEmpty());

  test::Press(ScreenBeside(4, 0));
  GlobalEventSystem->Fire(OtherEventType::ENTER_BACKGROUND);
  ui.RunFor(1);
  EXPECT_THAT(Steps(), IsEmpty());
  EXPECT_EQ(Role().GetLogicPos(), START);
}

TEST_F(MainRoleMoveTest, TheSafeZoneBannersShowFromTheNoviceLevelOn) {
  Map().setZoneInfo(START.x + 1, START.y, ZONE_TYPE_SAFE);
  Map().setZoneInfo(START.x + 2, START.y, ZONE_TYPE_SAFE + ZoneType::ShadowDelta);
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, COMMON_CONSTS::XIN_SHOU_LEVEL - 1);
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 1, START.y}));
  WaitStanding();
  EXPECT_THAT(banners.TextQueue(), IsEmpty());
  EXPECT_FALSE(Role().IsInSafe());

  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, COMMON_CONSTS::XIN_SHOU_LEVEL);
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 2, START.y}));
  WaitStanding();
  EXPECT_TRUE(Role().IsInSafe());
  ASSERT_TRUE(Role().DoMoveOperate({START.x + 3, START.y}));
  WaitStanding();
  EXPECT_FALSE(Role().IsInSafe());
}

TEST_F(MainRoleMoveTest, TheQuestTeleportNeverSendsTheNameOfAnEarlierScene) {
  Role().MainTaskTelport(17, VILLAGE);
  Role().MainTaskTelport(17, 999);  // A scene without a table.
  const std::vector<CSMainTaskTelport> sent = server.Take<CSMainTaskTelport>();
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[0].scene_name, "新手村");
  EXPECT_EQ(sent[0].task_state, 0);  // A quest the quest data does not hold.
  EXPECT_EQ(sent[1].scene_name, "");
}

// Whether the scene draws a picture of that atlas frame, and a text.
bool DrawsPicture(std::string_view name) {
  const auto records = RecordingCanvas::Capture();
  return std::ranges::any_of(records, [name](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE && test::PictureName(record) == name;
  });
}
bool DrawsText(std::string_view text) {
  const auto records = RecordingCanvas::Capture();
  return std::ranges::any_of(records, [text](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
  });
}
constexpr std::string_view SHOE = "res/xui/mainui/shoes.png";

// Quest 17 counts down in state 2 (complete); the button needs a level above 30 and is never offered for
// quest 8001.
TEST_F(MainRoleMoveTest, AQuestWalkOffersTheFlyingShoeWhichTeleportsByItselfAfterFiveSeconds) {
  quests.Add(17, TaskState::Complete);
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 31);
  combat.move_task_id = 17;
  Role().PlayAutoFindPathEffect(false);
  ui.RunFor(0.1);
  EXPECT_EQ(Role().GetAutoType(), AutoType::FindPath);
  EXPECT_TRUE(DrawsPicture(SHOE));
  EXPECT_TRUE(DrawsText("5秒后自动传送"));
  ui.RunFor(3);
  EXPECT_TRUE(DrawsText("2秒后自动传送"));
  // Shown again within the countdown: the end stays where it was.
  Role().StopAutoFindPathEffect();
  EXPECT_FALSE(DrawsPicture(SHOE));
  Role().PlayAutoFindPathEffect(false);
  ui.RunFor(1.5);
  EXPECT_THAT(server.Take<CSMainTaskTelport>(), IsEmpty());
  ui.RunFor(0.6);
  const std::vector<CSMainTaskTelport> sent = server.Take<CSMainTaskTelport>();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].task_id, 17);
  EXPECT_EQ(sent[0].task_state, 3);
  EXPECT_EQ(sent[0].scene_name, "新手村");
  EXPECT_EQ(role_data.GetTaskFlyRemainTime(), 0);
  ui.RunFor(1);
  EXPECT_THAT(server.Take<CSMainTaskTelport>(), IsEmpty());  // Sent once.
}

TEST_F(MainRoleMoveTest, TheFlyingShoeIsTappedAndWithheldBelowItsLevelForListedQuestsAndExecutorMoves) {
  quests.Add(24, TaskState::NotComplete);  // Counts down in state 2 only: a button without a countdown.
  combat.move_task_id = 24;
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 30);
  Role().PlayAutoFindPathEffect(false);
  ui.RunFor(0.1);
  EXPECT_FALSE(DrawsPicture(SHOE));  // At the level exactly.
  Role().StopAutoFindPathEffect();

  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 31);
  Role().PlayAutoFindPathEffect(false);
  ui.RunFor(0.1);
  ASSERT_TRUE(DrawsPicture(SHOE));
  EXPECT_FALSE(DrawsText("5秒后自动传送"));
  ASSERT_NE(Role().GetFlyShoe(), nullptr);
  test::Tap(*Role().GetFlyShoe());
  const std::vector<CSMainTaskTelport> sent = server.Take<CSMainTaskTelport>();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].task_id, 24);
  EXPECT_EQ(sent[0].task_state, 2);

  // A move of the executor's own drops the button and keeps the badge.
  Role().PlayAutoFindPathEffect(true);
  ui.RunFor(0.1);
  EXPECT_FALSE(DrawsPicture(SHOE));
  EXPECT_EQ(Role().GetAutoType(), AutoType::FindPath);
  Role().StopAutoFindPathEffect();

  combat.move_task_id = 8001;
  Role().PlayAutoFindPathEffect(false);
  ui.RunFor(0.1);
  EXPECT_FALSE(DrawsPicture(SHOE));
}

// The button's box is wider than its picture: a tap on the clear rim round the picture is a tap on the world
// (a drop or a monster at the role's side), and only a tap on the picture teleports.
TEST_F(MainRoleMoveTest, ATapOnTheClearRimOfTheFlyingShoeReachesTheWorld) {
  quests.Add(24, TaskState::NotComplete);
  combat.move_task_id = 24;
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 31);
  Role().PlayAutoFindPathEffect(false);
  ui.RunFor(0.1);
  ASSERT_NE(Role().GetFlyShoe(), nullptr);
  const Rect box = test::ScreenBox(*Role().GetFlyShoe());
  const Node* picture = nullptr;
  for (const NodePtr& child : Role().GetFlyShoe()->getChildren()) {
    if (const auto* image = dynamic_cast<const XImage*>(child.get());
        image && image->getTexturePath() == SHOE)
      picture = image;
  }
  ASSERT_NE(picture, nullptr);
  const Rect drawn = test::ScreenBox(*picture);
  ASSERT_LT(drawn.width, box.width);
  test::Tap(Vec2{(box.x + drawn.x) / 2, drawn.center().y});
  ui.Step();
  EXPECT_THAT(server.Take<CSMainTaskTelport>(), IsEmpty());
  ui.RunFor(0.5);
  test::Tap(drawn.center());
  EXPECT_THAT(server.Take<CSMainTaskTelport>(), SizeIs(1));
}

// Whether the scene draws a frame of the effect sheet of that id.
bool DrawsEffect(int effect_id) {
  const std::string sheet = fmt::format("effect/{}", effect_id);
  const auto records = RecordingCanvas::Capture();
  return std::ranges::any_of(records, [&](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           test::PictureName(record).find(sheet) != std::string::npos;
  });
}

TEST_F(MainRoleMoveTest, ALastingEffectIsShownAgainOnTheRoleOfTheNextScene) {
  constexpr int LOOPING = 201, UNDER_FEET = 202, REMOVED = 203, UNTIMED = 204;
  const auto add = [this](int effect_id, EffectType type, uint32_t remain) {
    server.Push(SCAddEffect{.obj_id = MAIN_ROLE_ID,
                            .effect_type = type,
                            .effect_id = static_cast<uint16_t>(effect_id),
                            .remain_time = remain});
  };
  add(LOOPING, EffectType::Continue, 30);
  add(UNDER_FEET, EffectType::FootContinue, 30);
  add(REMOVED, EffectType::Continue, 30);
  add(UNTIMED, EffectType::Continue, 0);
  server.Push(SCRemoveEffect{.obj_id = MAIN_ROLE_ID,
                             .effect_type = EffectType::Continue,
                             .effect_id = static_cast<uint16_t>(REMOVED)});
  ui.RunFor(0.1);
  EXPECT_TRUE(DrawsEffect(LOOPING));
  EXPECT_TRUE(DrawsEffect(UNTIMED));
  EXPECT_FALSE(DrawsEffect(REMOVED));
  // The role of this scene, by a handle that outlives it: a new role may be made at the old one's address.
  const SceneObjHandle before = Role().GetHandle();

  server.Push(SCChangeScene{.scene_id = VILLAGE,
                            .pos_x = static_cast<uint16_t>(START.x + 1),
                            .pos_y = static_cast<uint16_t>(START.y)});
  ASSERT_TRUE(ui.RunUntil([&] { return !scene.IsSceneLoading() && scene.GetMainRole() != nullptr; }));
  ui.RunFor(0.2);
  EXPECT_FALSE(before) << "the next scene has a role of its own";
  EXPECT_TRUE(DrawsEffect(LOOPING));
  EXPECT_TRUE(Role().HasEffect(UNDER_FEET, EffectType::FootContinue));
  EXPECT_FALSE(DrawsEffect(REMOVED));
  EXPECT_FALSE(DrawsEffect(UNTIMED));  // Without a remaining time it is not kept.
  // Each kept once, with the time it was added with.
  const std::vector<EffectEntry>& kept = records.GetMainRoleVo().effect_list;
  ASSERT_THAT(kept, SizeIs(2));
  EXPECT_EQ(kept[0].effect_id, LOOPING);
  EXPECT_EQ(kept[0].remain_time, 30u);
}

TEST_F(MainRoleMoveTest, EscortFollowingWalksWhileTheCartIsNearAndWaitsWhenItFallsBehind) {
  auto cart = std::make_unique<MonsterVo>();
  cart->obj_id = 500;
  cart->entity_type = EntityType::Monster;
  cart->pos_x = START.x + 2;
  cart->pos_y = START.y;
  scene.CreateMonster(std::move(cart));
  escort.handle = 500;
  Role().StartEscort();
  EXPECT_THAT(combat.orders, ElementsAre("move 1 60 60 3"));
  EXPECT_TRUE(records.GetMainRoleVo().in_escort_find_path);

  scene.GetObjectByObjId(500)->SetLogicPos(START.x + 9, START.y);
  EXPECT_FALSE(Role().CheckEscortRange());
  EXPECT_FALSE(records.GetMainRoleVo().in_escort_find_path);
  EXPECT_TRUE(records.GetMainRoleVo().start_escort);

  escort.handle = 0;
  Role().CheckEscortRange();
  EXPECT_FALSE(records.GetMainRoleVo().start_escort);
}

TEST_F(MainRoleMoveTest, TheCameraCentreJumpsOntoANewRole) {
  const Vec2 centre = Map().getViewCenterPoint();
  EXPECT_DOUBLE_EQ(centre.x, Role().GetRealPos().x);
  EXPECT_DOUBLE_EQ(centre.y, Role().GetRealPos().y + COMMON_CONSTS::SCENE_CAMERA_OFFSET_Y);
}

}  // namespace
}  // namespace ostrel
