/*
 * Checks how the dungeon controller keeps the state of a visit, from the entry message through
 * counts, finish and reward to leaving, and what it sends to the server or shows on the main
 * screen. Messages are pushed by a fake server and timers run when a test steps the kernel, so
 * anything put off to a timer can be observed before and after it fires. An entry message starts a
 * visit; a scene change or an explicit close ends it and clears its data. Separate fixtures and
 * standalone tests cover the bag, the pass awards and the port through which scene code reads the
 * tables.
 */
#include "client/game/fuben/FubenCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/ItemPort.h"
#include "client/ports/MainuiPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "engine/base/Json.h"
#include "support/Bytes.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// A material dungeon 19, a personal boss 10, the checkpoint challenge 24 and the tower defence 65.
FubenTables Tables() {
  // The tower defence tests depend on two of these values: finishTime 350 sets when the finish
  // timer fires, and totalExp 1000 is what the experience gained is subtracted from in the result.
  return FubenTables::FromJson(
      *Json::Parse(R"([{"fubenId": 19, "Number": 13}])"),
      *Json::Parse(R"({"fubenList": [{"fubenId": 10, "bossId": 203}]})"),
      *Json::Parse(R"({"fubenId": 65, "finishTime": 350, "totalExp": 1000, "placePosT": [{"x": 65, "y": 18}],
                                               "guide": [{"item_id": 825, "times": 8}]})"),
      Json(), *Json::Parse(R"({"fubenId": 24, "RoundList": [{"monsterCount": 5}]})"));
}

class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  int scene_id = 1;
};

class FubenCtrlTest : public testing::Test {
 protected:
  // The type sent is not what decides when the tables say otherwise: Enter(32) sends Material, yet
  // the stored type reads 0 because 32 is in none of the lists.
  void Enter(int fuben_id, uint32_t left_time = 1800, uint8_t type = FubenType::Material) {
    server.Push(SCEnterFubenInit{
        .fuben_id = fuben_id, .fuben_type = type, .fuben_name = "玉佩副本", .fuben_left_time = left_time});
  }
  FubenData& Data() { return ctrl.Data(); }
  // Reading the requests also removes them, so an empty result later means no new request since.
  std::vector<int> OutIds() {
    std::vector<int> ids;
    for (const CSOutFubenReq& out : server.Take<CSOutFubenReq>()) ids.push_back(out.fuben_id);
    return ids;
  }

  LogCapture log;
  Kernel kernel;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeScene scene;
  ScenePort::Binding scene_binding{scene};
  // Declared last, so the controller is built after the server, the clock and the scene port, and
  // destroyed before them.
  FubenCtrl ctrl{Tables()};
};

TEST_F(FubenCtrlTest, AVisitStartTakesItsTypeFromTheTablesAndCountsDownOnTheServerClock) {
  server.Push(SCHeartBeatAck{.server_time = 5000});
  EXPECT_FALSE(Data().IsInFuben());
  // Type 0 is sent on purpose: Material can then come only from dungeon 19 standing in the
  // material list.
  Enter(19, 1800, /*type=*/0);
  EXPECT_EQ(Data().GetFubenType(), FubenType::Material);
  EXPECT_EQ(Data().GetFubenName(), "玉佩副本");
  // std::get throws if the configuration held is of another kind, so this line checks the kind as
  // well as the row.
  EXPECT_EQ(std::get<const FubenAwardRow*>(Data().GetFubenCfg())->Number, 13);
  EXPECT_EQ(Data().GetFubenLeftTime(), 1800);
  kernel.Step(2.5);
  EXPECT_EQ(Data().GetFubenLeftTime(), 1797.5);
  // 1797.5 - 1800 = -2.5, so callers that display the rest have to handle negative values
  // themselves.
  kernel.Step(1800);
  EXPECT_EQ(Data().GetFubenLeftTime(), -2.5);  // Not clamped.
}

// The main screen's experience-dungeon buttons show in the scenes of the panel table's experience row, and
// nowhere without one.
TEST(FubenCtrlExpScenesTest, TheExperienceDungeonScenesAreThoseOfThePanelTable) {
  Kernel kernel;
  {
    // The block destroys the first controller before the second is built, so the two do not exist
    // at once. The row names no type; being first in the list makes it the experience row.
    FubenCtrl ctrl{Tables(), CommonLeftViewConfig::FromJson(*Json::Parse(
                                 R"({"ViewConfig": [{"sceneIdList": [130, 131], "title": "经验副本"}]})"))};
    EXPECT_EQ(ctrl.GetExpFbSceneIds(), std::optional<std::vector<int>>(std::vector<int>{130, 131}));
  }
  FubenCtrl ctrl{Tables(), CommonLeftViewConfig{}};
  EXPECT_EQ(ctrl.GetExpFbSceneIds(), std::nullopt);
}

TEST_F(FubenCtrlTest, TheCheckpointExtensionIsReadOnlyForItsType) {
  server.Push(SCEnterFubenInit{.fuben_id = 24,
                               .fuben_type = FubenType::Strength,
                               .fuben_left_time = 60,
                               .fuben_info = StrengthFubenInfo{.Level = 1, .left_award_num = 3}});
  EXPECT_EQ(Data().GetFubenType(), FubenType::Strength);
  EXPECT_EQ(Data().GetOtherInfo().Level, 1);  // Wire level 0.
  EXPECT_EQ(Data().GetOtherInfo().left_award_num, 3u);

  // Ends the first visit, so that the level stored from it cannot be mistaken for one read from
  // the next message.
  ctrl.CloseTaskFollow();
  // Dungeon 19, a material dungeon, "x", 10 s, and a checkpoint tail that is not read.
  server.PushBytes(SCEnterFubenInit::MSG_TYPE, Bytes("13000000 02 'x' 0a000000 0700 09000000"));
  EXPECT_EQ(Data().GetFubenType(), FubenType::Material);
  EXPECT_FALSE(Data().GetOtherInfo().Level);
}

TEST_F(FubenCtrlTest, CountsAreKeptOnlyInsideATypedDungeon) {
  // Outside a visit the count is dropped, and so is the kill count below, where the entry was
  // accepted but the type is 0.
  server.Push(SCFubenMonsterNum{.fuben_id = 19, .cur_monster_num = 4});
  EXPECT_EQ(Data().GetCurMonsterNum(), 0);
  Enter(32);  // A guild dungeon: no list, so still outside.
  EXPECT_EQ(Data().GetFubenType(), 0);
  server.Push(SCKillMonsterNum{.kill_num = 3});
  EXPECT_FALSE(Data().GetOtherInfo().kill_monster_num);

  Enter(10);
  server.Push(SCFubenMonsterNum{.fuben_id = 11, .cur_monster_num = 4});
  EXPECT_EQ(Data().GetFubenId(), 11);  // The count's own id replaces the visit's.
  EXPECT_EQ(Data().GetCurMonsterNum(), 4);
  server.PushBytes(SCKillMonsterNum::MSG_TYPE, Bytes("09 ffffffff 0c000000"));
  EXPECT_EQ(Data().GetOtherInfo().kill_monster_num, 12);
}

TEST_F(FubenCtrlTest, OnlyTheFinishOfTheCurrentDungeonCounts) {
  // A finish for dungeon 10 is ignored during a visit to 19. Entering 19 again clears the finished
  // mark, so an earlier run does not carry over.
  Enter(19);
  server.Push(SCFinishFuBen{.fuben_id = 10});
  EXPECT_FALSE(Data().IsFinish());
  server.Push(SCFinishFuBen{.fuben_id = 19});
  EXPECT_TRUE(Data().IsFinish());
  Enter(19);
  EXPECT_FALSE(Data().IsFinish());
}

TEST_F(FubenCtrlTest, AGrantedRewardLeavesOnceOnTheNextTimerPass) {
  Enter(19);
  // Result 0 plans no leaving, result 1 does. The request waits for the next kernel step, so the
  // queue is still empty right after the messages.
  server.Push(SCRecFuBenRewardRes{.fuben_id = 19, .result = 0});
  server.Push(SCRecFuBenRewardRes{.fuben_id = 19, .result = 1});
  EXPECT_TRUE(OutIds().empty());
  kernel.Step();
  EXPECT_THAT(OutIds(), ElementsAre(19));
  kernel.RunFor(1);
  EXPECT_TRUE(OutIds().empty());

  server.Push(SCRecFuBenRewardRes{.fuben_id = 19, .result = 1});
  // Closing the visit must also cancel the planned leaving; otherwise the step below would send a
  // request for a dungeon that has been left.
  ctrl.CloseTaskFollow();  // The visit ended before the timer ran.
  kernel.Step();
  EXPECT_TRUE(OutIds().empty());
}

TEST_F(FubenCtrlTest, EntryCountsAreAskedForAtEntryAndEachNewDay) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  GlobalEventSystem->Fire(OtherEventType::PASS_DAY);
  // One request for the role's arrival and one for the new day.
  EXPECT_EQ(server.Take<CSGetFubenEnterInfo>().size(), 2u);

  // An entry holds id, type, entries left and entries in total. Material dungeons have 2 + 1 = 3
  // left; the boss's 3 are not added in.
  server.Push(SCFuBenEnterInfo{.fuben_list = {{19, FubenType::Material, 2, 2},
                                              {20, FubenType::Material, 1, 2},
                                              {10, FubenType::PersonalBoss, 3, 3}}});
  EXPECT_EQ(Data().GetMaterialFbTotalSurplusCount(), 3);
  server.Push(SCFuBenEnterTimers{.fuben_id = 19, .rest_times = 0});
  server.Push(SCFastCompleteFuBenRet{.fuben_id = 20, .rest_times = 0});
  EXPECT_EQ(Data().GetMaterialFbTotalSurplusCount(), 0);
  // Used-up dungeons stay in the list with nothing left. An id without an entry gives the pair 0,
  // 0 and not an error.
  EXPECT_EQ(Data().GetMaterialFbList().size(), 2u);
  EXPECT_EQ(Data().GetFbSurplusCountById(10), std::make_pair(3, 3));
  EXPECT_EQ(Data().GetFbSurplusCountById(99), std::make_pair(0, 0));
}

// Binds itself as the main screen port for as long as it exists. The binding is the last member,
// so the recorded values are already constructed when calls can arrive.
class FakeMainui : public MainuiPort {
 public:
  void SetExpFbSummonMageCount(int count) override { summon_counts.push_back(count); }
  void OnTaskChange() override { ++task_rebuilds; }
  std::vector<int> summon_counts;
  int task_rebuilds = 0;
  Binding binding{*this};
};

// The main screen and the bag beside the dungeon controller.
class FubenMainuiTest : public testing::Test {
 protected:
  // Item id whose number in the bag the main screen shows as the summon count.
  static constexpr int TOKEN = 1076;

  Kernel kernel;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeRole role;
  FakeMainui mainui;
  ItemData items{ItemData::Requests{}};
  FubenCtrl ctrl{Tables()};
};

TEST_F(FubenMainuiTest, TheSummonCountFollowsTheTokensInTheBag) {
  role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
  // The second item is there to show that its changes do not cause a report. Each change is
  // followed by a kernel step, after which the recorded counts are 3, then 1.
  items.SetDataList({{.series = {1}, .item_id = TOKEN, .num = 3}, {.series = {2}, .item_id = 561, .num = 5}});
  kernel.Step();
  EXPECT_THAT(mainui.summon_counts, ElementsAre(3));
  items.BagItemNumChange({2}, 4);  // Another item: the count stays.
  kernel.Step();
  items.BagItemNumChange({1}, 1);
  kernel.Step();
  // Removing the last tokens must report 0, or the main screen would keep showing 1.
  items.DeleteOneItem({1});
  kernel.Step();
  EXPECT_THAT(mainui.summon_counts, ElementsAre(3, 1, 0));
}

TEST_F(FubenMainuiTest, TheQuestTrackerIsRebuiltAfterTheEntryListAndEachEntryCount) {
  // The rebuild is already counted when the push returns; no kernel step is needed.
  server.Push(SCFuBenEnterInfo{.fuben_list = {{19, FubenType::Material, 1, 2}}});
  EXPECT_EQ(mainui.task_rebuilds, 1);
  server.Push(SCFuBenEnterTimers{.fuben_id = 19, .rest_times = 0});
  EXPECT_EQ(mainui.task_rebuilds, 2);
}

TEST_F(FubenCtrlTest, AnEntryListLongerThanItsBytesIsDroppedWhole) {
  // A valid list comes first, so that a dropped message can be told from one that emptied the
  // list: dungeon 19 must still be there.
  server.Push(SCFuBenEnterInfo{.fuben_list = {{19, FubenType::Material, 2, 2}}});
  server.PushBytes(SCFuBenEnterInfo::MSG_TYPE, Bytes("ff 14000000 02 01 01"));  // 255 entries, bytes for one.
  EXPECT_THAT(Data().GetFubenEnterInfo(), ElementsAre(Field(&FubenEnterEntry::fuben_id, 19)));
}

TEST_F(FubenCtrlTest, TheTowerDefenceHasOneFinishTimerThatLeavingStops) {
  ctrl.SetTafangResultOpener([](double, double) {});  // This rig builds no windows.
  // The type sent is Material, but 65 is the tower defence's id in the tables.
  Enter(65);
  ctrl.TafangStartReq();
  kernel.RunFor(100, 1);
  // The second start is sent to the server but must not restart the timer. 100 + 250.5 seconds is
  // past 350 counted from the first start, while from the second only 250.5 have gone by.
  ctrl.TafangStartReq();
  EXPECT_EQ(server.Take<CSTafangStartReq>().size(), 2u);
  kernel.RunFor(250.5, 0.5);
  // The rows take the finish and start the result window's timer.
  EXPECT_FALSE(Data().IsFinish());
  // The finish has been used up to start the result timer, which is why the finished mark reads
  // false although the time has run out.
  EXPECT_TRUE(ctrl.HasTafangResultTimer());
  EXPECT_FALSE(ctrl.HasFinishTimer());
  kernel.RunFor(1, 1);

  Enter(65);
  ctrl.TafangStartReq();
  // Leaving stops the finish timer: 400 seconds exceed the limit of 350, yet neither a finish nor
  // a result timer follows.
  ctrl.OutFubenReq(65);
  EXPECT_THAT(OutIds(), ElementsAre(65));
  kernel.RunFor(400, 1);
  EXPECT_FALSE(Data().IsFinish());
  EXPECT_FALSE(ctrl.HasTafangResultTimer());
}

TEST_F(FubenCtrlTest, TwoTowerDefenceFinishesWithinASecondOpenTheResultOnceASecondAfterTheLast) {
  std::vector<std::pair<double, double>> opened;
  ctrl.SetTafangResultOpener([&](double got, double lost) { opened.emplace_back(got, lost); });
  Enter(65, 100, FubenType::Tafang);
  // The second finish comes 0.5 seconds after the first and restarts the wait. After another 0.9
  // seconds, 1.4 since the first, nothing has opened; 0.2 seconds later the result opens once.
  server.Push(SCFinishFuBen{.fuben_id = 65});
  kernel.RunFor(0.5);
  server.Push(SCFinishFuBen{.fuben_id = 65});
  kernel.RunFor(0.9);
  EXPECT_TRUE(opened.empty());
  kernel.RunFor(0.2);
  // No experience was reported, so 0 was gained and the whole 1000 counts as lost.
  EXPECT_THAT(opened, ElementsAre(std::pair(0.0, 1000.0)));

  server.Push(SCFinishFuBen{.fuben_id = 65});
  // Closing the visit cancels the pending result, so the list keeps its single entry.
  ctrl.CloseTaskFollow();  // Left before the timer runs.
  kernel.RunFor(1.5);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FubenCtrlTest, TheTowerDefencesResultShowsTheExperienceItWasToldLast) {
  std::vector<std::pair<double, double>> opened;
  ctrl.SetTafangResultOpener([&](double got, double lost) { opened.emplace_back(got, lost); });
  Enter(65, 100, FubenType::Tafang);
  // Each message carries the total so far, so the later one replaces the earlier: 400 gained, not
  // 650, and 1000 - 400 = 600 lost.
  server.Push(SCFubenCumulativeExp{.cumulative_exp = 250});
  server.Push(SCFubenCumulativeExp{.cumulative_exp = 400});
  server.Push(SCFinishFuBen{.fuben_id = 65});
  kernel.RunFor(1.1);
  EXPECT_THAT(opened, ElementsAre(std::pair(400.0, 600.0)));
}

TEST_F(FubenCtrlTest, AClaimGoesOnTheSystemOfTheVisitTypeAtThePress) {
  Enter(10, 1800, FubenType::PersonalBoss);
  // The same action sends a different message depending on the current visit: one for a personal
  // boss, another for a material dungeon.
  ctrl.RowActions().rec_reward(2);
  EXPECT_THAT(server.Take<CSRecFubenReward>(), ElementsAre(Field(&CSRecFubenReward::reward_type, 2)));
  Enter(19);
  ctrl.RowActions().rec_reward(2);
  EXPECT_THAT(server.Take<CSRecMaterialFubenReward>(),
              ElementsAre(Field(&CSRecMaterialFubenReward::reward_type, 2)));
  // Without a visit there is no type to choose by, and the press sends nothing. Both queues were
  // emptied above, so the checks below concern this press alone.
  ctrl.CloseTaskFollow();
  ctrl.RowActions().rec_reward(1);
  EXPECT_TRUE(server.Take<CSRecFubenReward>().empty());
  EXPECT_TRUE(server.Take<CSRecMaterialFubenReward>().empty());
}

TEST_F(FubenCtrlTest, CheckpointsPassedAreCountedUntilTheSceneIsLeft) {
  Enter(24, 60, FubenType::Strength);
  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::ONE_SUCCESS);
  // Entering again with the same type keeps the counter, which is why the two successes add up to
  // 2. The failure that follows is stored as the result but is not counted.
  Enter(24, 60, FubenType::Strength);  // The next checkpoint keeps the extras.
  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::ONE_SUCCESS);
  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::DEATH_FAIL);
  EXPECT_EQ(Data().GetOtherInfo().add_level_num, 2);
  EXPECT_EQ(Data().GetOtherInfo().result, STRENFTH_FB_STATE::DEATH_FAIL);
  ctrl.CloseTaskFollow();
  // The type is -1 when there is no visit, as opposed to 0 for a visit whose dungeon is in no
  // list.
  EXPECT_EQ(Data().GetFubenType(), -1);
  EXPECT_FALSE(Data().GetOtherInfo().add_level_num);
}

TEST_F(FubenCtrlTest, LeavingTheVisitsSceneEndsTheVisit) {
  // Set before entering, so the visit begins in scene 140. The events below carry zeros, so the
  // controller has to ask the port for the scene: 140 keeps the visit and 1 ends it.
  scene.scene_id = 140;
  Enter(19);
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);  // The dungeon's own scene loaded.
  EXPECT_TRUE(Data().IsInFuben());
  scene.scene_id = 1;
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  EXPECT_EQ(Data().GetFubenType(), -1);
  EXPECT_EQ(Data().GetFubenId(), 0);
}

class FakeVirtualItems : public ItemPort {
 public:
  // Type 2 alone has an item, so other types can be used to test an award that cannot be resolved.
  std::optional<int> GetVirtualItemId(int reward_type) override {
    return reward_type == 2 ? std::optional<int>(7) : std::nullopt;
  }
};

TEST(FubenAwardTest, PassAwardsAreItemsInTableOrderAndBadIdsHaveNone) {
  LogCapture log;
  Kernel kernel;
  FakeVirtualItems items;
  ItemPort::Binding binding{items};
  FubenTables tables;
  // The keys "x" and "-3" are no valid dungeon ids; each is left out with a log line while 19 is
  // still read.
  tables.fuben = FubenTables::ReadFuBen(*Json::Parse(R"({
    "19": {"sceneID": 140, "passCfg": {"awards": [{"type": 2, "count": 500, "bind": 1}, {"type": 0, "id": 531, "count": 4},
                                                  {"type": 9, "count": 1}]}},
    "x": {}, "-3": {}})"));
  const FubenCtrl ctrl(std::move(tables));
  const std::vector<FubenCtrl::PassAward> awards = ctrl.GetFuBenAwardById(19);
  // Three awards are listed but two come back: type 9 has no item, so it is logged and skipped,
  // and the others keep their order. Type 0 uses its own id, type 2 the one from the port.
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].item_id, 7);  // The experience's virtual item.
  EXPECT_EQ(awards[0].is_bind, 1);
  EXPECT_EQ(awards[1].item_id, 531);
  EXPECT_EQ(awards[1].num, 4);
  // Neither id has an entry in the table, and both give an empty list.
  EXPECT_TRUE(ctrl.GetFuBenAwardById(0).empty());
  EXPECT_TRUE(ctrl.GetFuBenAwardById(20).empty());
  EXPECT_EQ(log.Count("without a dungeon id is left out"), 2);
  EXPECT_EQ(log.Count("has a type without an item"), 1);
}

TEST_F(FubenCtrlTest, TheScenesLogicsReadTheTowerDefenceAndGuideThroughThePort) {
  // No visit is started: the port answers from the tables of the fixture's controller.
  FubenPort& port = FubenPort::Get();
  EXPECT_EQ(port.GetFubenTypeById(65), FubenType::Tafang);
  EXPECT_EQ(port.GetTafangPlacePosT().At(0)["x"].AsInt(), 65);
  EXPECT_EQ(port.GetTafangGuide().At(0)["times"].AsInt(), 8);
  EXPECT_EQ(port.GetGuideShowType(FubenType::Material).value().enter, 2);
  // A type without a guide setting gives an empty optional, so callers must check before using the
  // value.
  EXPECT_FALSE(port.GetGuideShowType(FubenType::Guild));
}

}  // namespace
}  // namespace ostrel::test
