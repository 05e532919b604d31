/*
 * Pushes server notices into a StrenfthFbCtrl and checks the checkpoint, chest and sweep values
 * derived from them, as well as the requests sent back. The controller and a FubenCtrl run side by
 * side on the same table, because results are passed on to the dungeon's own data and other code
 * reads the checkpoint count through FubenPort. Time is simulated by the kernel, which matters for
 * the countdown before leaving.
 */
#include "client/game/strenfthfb/StrenfthFbCtrl.h"

#include <gmock/gmock.h>

#include "client/game/fuben/FubenCtrl.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "support/FakeGameServer.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;

// Twelve checkpoints giving 1 sweep item each but the last two (2 each), and three chests.
ChallengeFubenCfg Table() {
  ChallengeFubenCfg table{.fubenId = 24, .awardItemId = 462};
  for (int i = 0; i < 12; ++i) table.RoundList.push_back({.saodangItemCount = i < 10 ? 1 : 2});
  table.BoxAwards.resize(3);
  return table;
}

// The server and the kernel are declared before the two controllers, so they exist when the
// controllers are built and are destroyed after them.
class StrenfthFbCtrlTest : public testing::Test {
 protected:
  // A notice of kind 1 carries the standing. `taken` is a bit mask of chests with the first chest
  // in the lowest bit, and `sweeps` is the number already used, whatever the message field is
  // called.
  void Info(uint8_t count, int64_t taken = 0, uint8_t sweeps = 0) {
    server.Push(SCBraveCheckpoints{.checkpoint_data = 1,
                                   .checkpoint_count = count,
                                   .main_checkpoint_rewards = taken,
                                   .remain_times_sweep = sweeps});
  }
  // A notice of kind 2 carries only an outcome. Its other fields stay at their defaults and must
  // not overwrite the standing.
  void Result(STRENFTH_FB_STATE result) {
    server.Push(SCBraveCheckpoints{.checkpoint_data = 2, .result = result});
  }
  StrenfthFbData& Data() { return ctrl.Data(); }
  std::vector<StrenfthFbData::ChestState> States() {
    std::vector<StrenfthFbData::ChestState> states;
    // Kept in a named variable because looping directly over value() of a returned temporary may
    // leave the loop with a destroyed object. There must have been a notice before, or value() has
    // nothing to give.
    const auto chests = Data().GetChestData();
    for (const auto& chest : chests.value()) states.push_back(chest.chest_state);
    return states;
  }

  LogCapture log;
  Kernel kernel;
  ConnectedGameServer server;
  StrenfthFbCtrl ctrl{Table()};
  FubenCtrl fuben{FubenTables{.challenge = Table()}};
};

TEST_F(StrenfthFbCtrlTest, BeforeAnyNoticeNothingIsKnown) {
  EXPECT_FALSE(Data().GetCheckPointCount());
  EXPECT_FALSE(Data().GetSweepRemainTime());
  EXPECT_FALSE(Data().GetChestData());
  EXPECT_FALSE(Data().GetSweepRewardData());
  // Through the port, "unknown" cannot be told from none: it reads as 0.
  EXPECT_EQ(FubenPort::Get().GetCheckPointCount(), 0);
}

TEST_F(StrenfthFbCtrlTest, EachNoticeKindKeepsWhatTheOtherSet) {
  Result(STRENFTH_FB_STATE::OVERTIME_FAIL);  // Before any information.
  EXPECT_EQ(Data().GetCheckPointCount(), 0);
  // No sweep used leaves all five; the two used in the next notice leave 5 - 2 = 3.
  EXPECT_EQ(Data().GetSweepRemainTime(), 5);
  Info(12, 0, 2);
  EXPECT_EQ(Data().GetBraveCheckpoints()->result, STRENFTH_FB_STATE::OVERTIME_FAIL);
  Result(STRENFTH_FB_STATE::ONE_SUCCESS);
  EXPECT_EQ(Data().GetCheckPointCount(), 12);
  EXPECT_EQ(Data().GetSweepRemainTime(), 3);
  EXPECT_EQ(FubenPort::Get().GetCheckPointCount(), 12);
}

TEST_F(StrenfthFbCtrlTest, ChestsAreReadyEveryFifthCheckpointUntilTaken) {
  Info(12);
  // Chests belong to checkpoints 5, 10 and 15, so 12 opens the first two and leaves the third
  // locked.
  EXPECT_THAT(States(), ElementsAre(StrenfthFbData::READY, StrenfthFbData::READY, StrenfthFbData::LOCKED));
  Info(12, 0b1);
  EXPECT_THAT(States(), ElementsAre(StrenfthFbData::TAKEN, StrenfthFbData::READY, StrenfthFbData::LOCKED));
  EXPECT_THAT(Data().GetChestData().value(),
              ElementsAre(Field(&StrenfthFbData::Chest::index, 1), Field(&StrenfthFbData::Chest::index, 2),
                          Field(&StrenfthFbData::Chest::index, 3)));
}

TEST_F(StrenfthFbCtrlTest, SweepsGiveMoreAndCostMoreInTheirOrder) {
  Info(7);  // B = 7.
  // The first seven rows give one item each, so the base amount B is 7.
  EXPECT_THAT(Data().GetSweepRewardData().value(), FieldsAre(462, 7));
  struct Case {
    int remain;
    double reward;
    double price;
  };
  // With B = 7 the rewards are 1, 1.5, 2, 3 and 4 times B and the prices 0, 12, 14, 18 and 20
  // times B. A remainder above 5 counts as the first sweep, and 0 counts as the last.
  for (const Case& c : {Case{5, 7, 0}, Case{4, 10.5, 84}, Case{3, 14, 98}, Case{2, 21, 126}, Case{1, 28, 140},
                        Case{9, 7, 0}, Case{0, 28, 140}}) {
    EXPECT_EQ(Data().GetSweepRealRewardCount(c.remain), c.reward) << c.remain;
    EXPECT_EQ(Data().GetSweepConsume(c.remain).first, c.price) << c.remain;
  }
  Info(9);
  // The price follows the base amount: 14 * 9 = 126.
  EXPECT_EQ(Data().GetSweepConsume(3).first, 126);
  Info(200);  // More than the table has: every row, and no more.
  // Ten rows of one and two rows of two make 14.
  EXPECT_EQ(Data().GetSweepRewardData().value().second, 14);
}

TEST_F(StrenfthFbCtrlTest, ResultsReachTheDungeonAndAnEndLeavesAfterTheCountdown) {
  // The dungeon has to be entered first, so that its data can count the results that follow.
  server.Push(SCEnterFubenInit{.fuben_id = 24,
                               .fuben_type = FubenType::Strength,
                               .fuben_left_time = 60,
                               .fuben_info = StrengthFubenInfo{}});
  Result(STRENFTH_FB_STATE::ONE_SUCCESS);
  Result(STRENFTH_FB_STATE::ONE_SUCCESS);
  server.Push(SCBraveCheckpoints{.checkpoint_data = 7});  // Carries no outcome: not counted again.
  EXPECT_EQ(fuben.Data().GetOtherInfo().add_level_num, 2);
  kernel.RunFor(20, 1);
  // Passing a single checkpoint starts no countdown, even after 20 seconds.
  EXPECT_TRUE(server.Take<CSBraveMakingBreakthroughReq>().empty());

  Result(STRENFTH_FB_STATE::ALL_SUCCESS);
  EXPECT_EQ(fuben.Data().GetOtherInfo().add_level_num, 3);
  // The final success does start one. At 9 s nothing has been sent, and the next run takes it past
  // 10 s, where one leave request is due.
  kernel.RunFor(9, 1);
  EXPECT_TRUE(server.Take<CSBraveMakingBreakthroughReq>().empty());
  kernel.RunFor(1.5, 1);
  EXPECT_THAT(server.Take<CSBraveMakingBreakthroughReq>(),
              ElementsAre(Field(&CSBraveMakingBreakthroughReq::information_id, StrenfthFbCtrl::LEAVE)));
}

TEST_F(StrenfthFbCtrlTest, OnlyAChestRequestCarriesItsChest) {
  StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::TAKE_CHEST, 2);
  StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::SWEEP, 2);
  const std::vector<FakeGameServer::Frame>& sent = server.Sent();
  ASSERT_EQ(sent.size(), 2u);
  // The first byte is the request and the second the chest. A sweep is sent as one byte, although
  // the caller passed a 2 here as well.
  EXPECT_EQ(sent[0].body, std::string("\x04\x02", 2));
  EXPECT_EQ(sent[1].body, std::string("\x05", 1));
}

TEST_F(StrenfthFbCtrlTest, TheGuideOffersTheProfessionsItemThenTheCommonOne) {
  // ElementsAre fixes both order and number: exactly two entries, the profession's own first.
  // Profession 2 is checked by item id and profession 3 by buff id.
  EXPECT_THAT(StrenfthFbData::GetStrFbGuideItemData(2),
              ElementsAre(Field(&StrenfthFbData::GuideItem::item_id, 545),
                          Field(&StrenfthFbData::GuideItem::item_id, 557)));
  EXPECT_THAT(StrenfthFbData::GetStrFbGuideItemData(3),
              ElementsAre(Field(&StrenfthFbData::GuideItem::buff_id, 11),
                          Field(&StrenfthFbData::GuideItem::buff_id, 60)));
}

}  // namespace
}  // namespace ostrel::test
