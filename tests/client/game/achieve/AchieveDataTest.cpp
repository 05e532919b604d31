/*
 * Feeds a small hand-made table and single server messages to the achievement model and reads back
 * its states, counts, list orders and medal answers. No window or server is involved. The fixture
 * gives each test a new model and a fake role; the medal questions take their input from the
 * role's attributes, the rest from the messages. A last group of checks covers the arithmetic of
 * the chest bar, which needs neither.
 */
#include <gmock/gmock.h>

#include "client/game/achieve/AchieveData.h"
#include "client/game/achieve/LivenessView.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "support/FakeRole.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

AchieveRecord Listed(int id, int group, int target = 1) {
  return {.id = id,
          .name = "a" + std::to_string(id),
          .groupId = group,
          .showPos = 0,
          .event_id = id,
          .count = target,
          .awards = {{.type = 8, .count = 100}, {.type = 3, .count = 100}}};
}

// The group tells a task from a chest: group 0 rows appear in the task list, group 1 rows among
// the chests.
AchieveRecord Liveness(int id, int group) {
  return {
      .id = id, .name = "l" + std::to_string(id), .groupId = group, .showPos = 2, .event_id = id, .count = 1};
}

// Groups 0 and 1 with three and one achievements, two liveness tasks and two chests whose thresholds are
// given out of id order, and a medal of two levels of five stars with rows for the first six positions.
AchieveTables Tables() {
  // The highest id is 10, yet ids 4 and 5 have no row, and row 10 names group 7, which has no
  // group name.
  AchieveTables tables{.max = 10, .group_names = {"g0", "g1"}};
  tables.records = {Listed(0, 0),   Listed(1, 0),   Listed(2, 0, 5), Listed(3, 1), Liveness(6, 0),
                    Liveness(7, 0), Liveness(8, 1), Liveness(9, 1),  Listed(10, 7)};
  tables.thresholds = {{8, 60}, {9, 20}};
  tables.badge = {.openLvl = 35, .starToLvl = 5, .medal = {{"m1", 9990}, {"m2", 9991}}};
  for (int k = 1; k <= 6; ++k) tables.badge.leveldetail.push_back({.needcoin = 200, .needexp = 400 * k});
  return tables;
}

// The index is that of a byte, not of an achievement. The cast keeps the bit pattern, so 0xFF is
// stored as -1.
SCAchieveInfo Info(std::initializer_list<std::pair<size_t, int>> bytes) {
  SCAchieveInfo info;
  for (const auto& [index, value] : bytes) info.reward_flag_t[index] = static_cast<int8_t>(value);
  return info;
}

std::vector<int> Ids(const std::vector<AchieveEntry>& entries) {
  std::vector<int> ids;
  for (const AchieveEntry& entry : entries) ids.push_back(entry.index_id);
  return ids;
}

class AchieveDataTest : public testing::Test {
 protected:
  FakeRole role;
  AchieveData data{Tables()};
};

TEST_F(AchieveDataTest, TheFlagBytesHoldAFinishAndAClaimBitPerAchievementLowestFirst) {
  // Byte 1 is 0x06: achievement 0 claimed but not finished, achievement 1 finished and unclaimed. Byte 2's
  // bit 7 is the claim of its fourth achievement, 7.
  data.SetAchieveInfo(Info({{0, 0x06}, {1, -128}, {2, 0xFF}, {28, 0xFF}}));
  // Achievement n has its finish bit at 2 * (n % 4) of byte n / 4 and its claim bit just above.
  // 0x06 is binary 0110: bit 1 claims 0, bit 2 finishes 1.
  EXPECT_EQ(data.GetAwardType(0).finish, 0);
  EXPECT_EQ(data.GetAwardType(0).reward, 1);
  EXPECT_EQ(data.GetAwardType(1).finish, 1);
  EXPECT_EQ(data.GetAwardType(1).reward, 0);
  EXPECT_EQ(data.GetAwardType(7).reward, 1);
  EXPECT_EQ(data.GetAwardType(7).finish, 0);
  EXPECT_EQ(data.GetAwardType(6).reward, 0);
  // Ids past the highest and bytes past the tables are not read.
  EXPECT_EQ(data.GetAwardType(11).finish, 0);
  // 112 is 28 * 4, the first achievement of the last byte that was set.
  EXPECT_EQ(data.GetAwardType(112).finish, 0);
  EXPECT_EQ(data.GetSignNum().at(0), 1);
  EXPECT_EQ(data.GetMinIndex().at(1), 0);
  EXPECT_EQ(data.GetAchievementData(), 1);
  // Claimable first, then unfinished, then claimed.
  EXPECT_THAT(Ids(data.GetAchieveListData(0)), ElementsAre(1, 2, 0));
}

TEST_F(AchieveDataTest, SingleMessagesChangeOneStateAndRecountOnlyOnceCountsExist) {
  // The state is kept before any status, but the group mark stays 0 because there are no counts to
  // update.
  data.SetFinishOne(3);
  EXPECT_EQ(data.GetAwardType(3).finish, 1);
  EXPECT_TRUE(data.GetSignNum().empty()) << "no counts before the first status";
  EXPECT_EQ(data.GetGroupMark(1), 0);
  data.SetAchieveInfo(Info({}));
  data.SetFinishOne(3);
  EXPECT_EQ(data.GetGroupMark(1), 1);
  data.SetRewardResult(3, 0);
  EXPECT_EQ(data.GetGroupMark(1), 1) << "a refused claim changes nothing";
  data.SetRewardResult(3, 1);
  EXPECT_EQ(data.GetGroupMark(1), 0);
  EXPECT_EQ(data.GetAchievementData(), 0);
  // An id of no group only gets a state.
  data.SetFinishOne(50);
  EXPECT_EQ(data.GetAwardType(50).finish, 1);
  data.SetEventCount(2, 4);
  EXPECT_EQ(data.GetEventCount(2).counts, 4);
  EXPECT_EQ(data.GetEventCount(99).counts, 0);
}

TEST_F(AchieveDataTest, ListsTakeOnlyTheirGroupsAndTheChestsGoByThreshold) {
  // Group 1 also holds the chests 8 and 9, which must stay out of the achievement list.
  EXPECT_THAT(Ids(data.GetAchieveListData(1)), ElementsAre(3));
  EXPECT_TRUE(data.GetAchieveListData(2).empty()) << "the group past the last row is empty";
  // With nothing finished the rows keep their table order, so position 2 is achievement 2, whose
  // target is 5.
  EXPECT_EQ(data.GetAchieveListData(0)[2].consume, 5);
  ASSERT_EQ(data.ActivePrize().size(), 2U);
  EXPECT_EQ(data.ActivePrize()[0]->id, 9);
  EXPECT_EQ(data.ActivePrize()[1]->id, 8);
  data.SetFinishOne(7);
  EXPECT_EQ(data.GetLivenessList().front()->id, 6) << "unfinished tasks first";
  // A finished task adds nothing to this number. It counts chests that can be claimed, so 8 raises
  // it and its claim lowers it again.
  EXPECT_EQ(data.GetLivenessNum(), 0);
  data.SetFinishOne(8);
  EXPECT_EQ(data.GetLivenessNum(), 1);
  data.SetRewardResult(8, 1);
  EXPECT_EQ(data.GetLivenessNum(), 0);
}

TEST_F(AchieveDataTest, TheMedalReadsLevelAndStarAndNeedsTheNextRowPointsAndCoins) {
  struct Case {
    int circle, level, medal;
    double points, coins;
    int answer;
  };
  // A medal is packed as level << 16 | star, and its position is (level - 1) * 5 + star. Position
  // 3 costs 400 * 3 = 1200 points and 200 coins. At position 6 no row follows, so no amount is
  // enough.
  const Case cases[] = {
      {0, 34, 0, 0, 0, 0},                   // Not open yet.
      {0, 35, 0, 0, 0, 1},                   // Open.
      {1, 1, 0, 0, 0, 1},                    // 1001.
      {0, 40, 1 << 16 | 3, 1200, 200, 1},    // Position 3: exactly its points and coins.
      {0, 40, 1 << 16 | 3, 1199, 200, 0},    // A point short.
      {0, 40, 1 << 16 | 3, 1200, 199, 0},    // A coin short.
      {0, 40, 2 << 16 | 1, 99999, 9999, 0},  // Position 6, the last row.
  };
  for (const Case& c : cases) {
    role.SetAttr(OBJ_ATTR::ACTOR_CIRCLE, c.circle);
    role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, c.level);
    role.SetAttr(OBJ_ATTR::ACTOR_MEDAL_LEVEL, c.medal);
    role.SetAttr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE, c.points);
    // The price is split over bound and free coins, 100 and 100 for 200, so the case passes only
    // if the two are added.
    role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, c.coins / 2);
    role.SetAttr(OBJ_ATTR::ACTOR_COIN, c.coins - c.coins / 2);
    EXPECT_EQ(data.GetMedalData(), c.answer)
        << c.circle << " " << c.level << " " << c.medal << " " << c.points;
  }
  role.SetAttr(OBJ_ATTR::ACTOR_MEDAL_LEVEL, 2 << 16 | 1);
  EXPECT_EQ(data.GetMedalLevel(), std::pair(2, 1));
  EXPECT_EQ(data.GetMedalIndex(), 6);
  EXPECT_TRUE(data.IsActived());
  EXPECT_EQ(data.GetMedalName(2), "m2");
  EXPECT_EQ(data.GetMedalName(3), std::nullopt);
  EXPECT_EQ(data.GetMedalLevelConfig(7), nullptr);
}

TEST(LivenessBarTest, EachChestOwnsAnEqualShare) {
  const std::vector<int> five = {20, 40, 60, 80, 100};
  EXPECT_DOUBLE_EQ(LivenessView::PrizeBarPercent(five, 40), 40);
  EXPECT_DOUBLE_EQ(LivenessView::PrizeBarPercent(five, 30), 30);
  EXPECT_DOUBLE_EQ(LivenessView::PrizeBarPercent(five, 500), 100);
  // Two chests own 50 percent each. 55 lies halfway between 10 and 100, which gives 50 + 25.
  EXPECT_DOUBLE_EQ(LivenessView::PrizeBarPercent({10, 100}, 55), 75);
  EXPECT_DOUBLE_EQ(LivenessView::PrizeBarPercent({}, 55), 0);
}

}  // namespace
}  // namespace ostrel::test
