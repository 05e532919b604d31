#include "client/game/celebrate/CelebrateCtrl.h"

#include <gmock/gmock.h>

#include "client/game/celebrate/CelebrateView.h"
#include "client/game/celebrate/CelebrateWheelPage.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/merrychristmas/CommonTipsRewardView.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "engine/widgets/XButton.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr int64_t NOW = 500'000'000;

Json Award(int id) {
  return Json::Object({{"type", 0}, {"id", id}, {"count", 1}, {"bind", 1}});
}

QingdianActConfig Table() {
  QingdianActConfig cfg;
  cfg.is_loaded = true;
  for (int id = 1; id <= 8; ++id) cfg.turnTableAwards.push_back(Award(100 + id));
  cfg.consumeTower = {{Award(201), Award(202), Award(203)}, {Award(211), Award(212)}};
  cfg.rankCount = 3;
  cfg.ConsumeYbLimit = {3000, 2000, 1000};
  cfg.consumesAwards = {{.index = 1, .consumeYb = 5000}, {.index = 2, .consumeYb = 10000}};
  return cfg;
}

class CelebrateTest : public testing::Test {
 protected:
  CelebrateTest() {
    WallClock::Instance->SetTime(1'800'000'000);
    server.Push(SCHeartBeatAck{.server_time = NOW});
  }
  void State(int64_t end, std::vector<uint8_t> flags) {
    SCQingdianActState state;
    state.endTime = static_cast<uint32_t>(end);
    state.state_list = std::move(flags);
    server.Push(state);
  }
  CelebrateData& Data() { return ctrl.Data(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  MerryChristmasCtrl merry{NewYearActConfig{}};
  CelebrateCtrl ctrl{Table()};
};

TEST_F(CelebrateTest, TheIconShowsWithFlagsReceivedWhateverTheirValues) {
  EXPECT_FALSE(Data().IsOpenQdActSubTypeTwo());
  State(NOW - MINI_TIME_BASE + 600, {0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Data().IsOpenQdActSubTypeTwo());
  EXPECT_FALSE(Data().IsOpenQdActSubType(1));
  State(0, {1, 1, 1, 1, 1, 1});
  EXPECT_FALSE(Data().IsOpenQdActSubTypeTwo());
  EXPECT_FALSE(Data().IsOpenQdActSubType(1));
}

TEST_F(CelebrateTest, AnAllTypesMessageCarriesAndStoresOnlyTheOpenBlocks) {
  State(NOW - MINI_TIME_BASE + 600, {1, 0, 0, 0, 1, 0});
  server.Push(SCQingdianActInfo{.actType = 0,
                                .spins_left = 7,
                                .online = OnlineRewardList{.onlineTime = 10, .flag_list = {0}},
                                .state = Data().GetState()});
  EXPECT_EQ(Data().GetTurnTableRemainTime(), 7u);
  EXPECT_NE(Data().GetOnlineBlock(), nullptr);
  EXPECT_EQ(Data().GetPagodaCount(), std::nullopt);
  EXPECT_EQ(ctrl.CelebrateRemindNum(RemindName::CelebrateTurnTableType), 7);
  // A type named but closed is read and dropped.
  server.Push(SCQingdianActInfo{.actType = 2, .pagoda_floor = 4});
  EXPECT_EQ(Data().GetPagodaCount(), std::nullopt);
}

TEST_F(CelebrateTest, TheRaceCountsReachedTargetsWithoutAFlagAndPlacesFirstUntaken) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ConsumeRanking<QingdianSpender> ranking{.myPoint = 5000, .rank_list = {{"ann", 2500}, {"bob", 1500}}};
  server.Push(SCQingdianActInfo{.actType = 3, .ranking = ranking});
  EXPECT_EQ(ctrl.CelebrateRemindNum(RemindName::CelebrateConsumeRankType), 1);
  EXPECT_THAT(Data().GetConsumeRankDataList(),
              ElementsAre(Field(&CelebrateFirstPlace::vacant, true), Field(&CelebrateFirstPlace::name, "ann"),
                          Field(&CelebrateFirstPlace::name, "bob")));
}

TEST_F(CelebrateTest, TheWheelTurnsToTheServersPositionAndThePopupSpinsAgainWithoutTheTurn) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView);
  ui.FinishLoading(ctrl.View());
  server.Push(SCTurnTableAct{.index = 8, .isDelay = 1});
  EXPECT_EQ(ctrl.View().WheelPage().GetTargetRotation(), 2115);
  EXPECT_EQ(Data().GetRotation(), 315);
  EXPECT_FALSE(ctrl.View().ui.Button("btn_star_draw").isEnabled());

  // The award list: the popup shows prize 8, then an index outside the list gives an empty cell.
  server.Push(SCHitEggsAwardList{.openType = AwardTips::TurnTable, .awards_list = {8, 9}});
  EXPECT_TRUE(ctrl.View().ui.Button("btn_star_draw").isEnabled());
  CommonTipsRewardView& popup = merry.RewardView();
  ui.FinishLoading(popup);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(ToCellItem(popup.GetGrid()->GetCell(0)->GetData())->item_id, 108);
  EXPECT_FALSE(ToCellItem(popup.GetGrid()->GetCell(1)->GetData()).has_value());
  server.Take<CSReqQingdianAct>();
  popup.HitEggs(2);
  EXPECT_THAT(server.Take<CSReqQingdianAct>(),
              ElementsAre(AllOf(Field(&CSReqQingdianAct::actType, 1), Field(&CSReqQingdianAct::index, 2),
                                Field(&CSReqQingdianAct::isflush, 0))));

  // A tower result counts over the floors joined; a kind outside 1-3 is ignored.
  server.Push(SCHitEggsAwardList{.openType = AwardTips::ConsumeTower, .awards_list = {4}});
  EXPECT_EQ(ToCellItem(popup.GetGrid()->GetCell(0)->GetData())->item_id, 211);
  server.Push(SCHitEggsAwardList{.openType = static_cast<AwardTips>(7), .awards_list = {1}});
  EXPECT_EQ(popup.GetOpenType(), static_cast<int>(AwardTips::ConsumeTower));
}

TEST_F(CelebrateTest, IngotsRisingAskForTheWheelAndFallingForTheRace) {
  server.Take<CSQingdianActInfo>();
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 90);
  EXPECT_THAT(server.Take<CSQingdianActInfo>(),
              ElementsAre(Field(&CSQingdianActInfo::actType, 1), Field(&CSQingdianActInfo::actType, 3)));
}

}  // namespace
}  // namespace ostrel::test
