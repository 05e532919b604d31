/*
 * Checks the wing table lookups, the stone counts held in the role's attributes, and how upgrade
 * progress is kept. The lookups are static and read the fake role, whose attributes the tests
 * write directly. Only the last test builds a WingCtrl, because progress arrives there as a server
 * message.
 */
#include "client/game/wing/older/WingStarData.h"

#include <gmock/gmock.h>

#include "client/game/tips/ItemRequests.h"
#include "client/game/wing/older/WingCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

class WingStarDataTest : public testing::Test {
 protected:
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
};

TEST_F(WingStarDataTest, AStoneUsedFromATipOrPopupIsSentWithoutAController) {
  // The fixture holds no WingCtrl, so both requests must go out through static functions alone.
  ItemRequests::SendAddWingHunshiReq(493);
  EXPECT_THAT(server.Take<CSAddWingHunshiReq>(), ElementsAre(Field(&CSAddWingHunshiReq::hunshi_id, 493)));
  WingCtrl::SendWingUpGradeReq(1);
  EXPECT_THAT(server.Take<CSWingUpGradeReq>(), ElementsAre(Field(&CSWingUpGradeReq::use_gold, 1)));
}

TEST_F(WingStarDataTest, TheStoneCountsArePackedInTheRolesAttributes) {
  // Two 16-bit counts share one attribute, the first stone in the low half: 5 + (3 << 16) gives 5
  // for 493 and 3 for 494. The 9 in the high half of the next attribute belongs to no stone, so
  // 496 still reads 0.
  role.attrs[OBJ_ATTR::ACTOR_TAKEON_RIDEID] = 5 + (3 << 16);
  role.attrs[OBJ_ATTR::ACTOR_RIDE_EXPIRED_TIME] = 7 + (9 << 16);
  const std::pair<int, int> counts[] = {{493, 5}, {494, 3}, {495, 7}, {496, 0}, {497, 0}, {498, 0}};
  for (const auto& [stone, count] : counts) EXPECT_EQ(WingStarData::GetWingStoneCount(stone), count) << stone;
}

TEST_F(WingStarDataTest, LookupsAnswerNothingWithoutARow) {
  EXPECT_FALSE(WingStarData::GetWingUpLevelCfg(0));
  const auto row = WingStarData::GetWingUpLevelCfg(8102);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->second, 2);
  // For 2 the rows end at 10, so 11 finds nothing.
  EXPECT_TRUE(WingStarData::GetWingAttrCfg(2, 10));
  EXPECT_FALSE(WingStarData::GetWingAttrCfg(2, 11));
  EXPECT_FALSE(WingStarData::GetWingAttrCfg(9, 1));
  EXPECT_TRUE(WingStarData::GetIsWingStone(498));
  EXPECT_FALSE(WingStarData::GetIsWingStone(499));

  EXPECT_EQ(WingStarData::GetWingStoneMaxCount(493), 0);  // No wing worn.
  // The limit depends on the worn wing: 8102 takes 20 of stone 493 and none of 498, while 499 is
  // no stone at all.
  role.attrs[OBJ_ATTR::ACTOR_SWING_ID] = 8102;
  EXPECT_EQ(WingStarData::GetWingStoneMaxCount(493), 20);
  EXPECT_EQ(WingStarData::GetWingStoneMaxCount(498), 0);
  EXPECT_EQ(WingStarData::GetWingStoneMaxCount(499), 0);
}

TEST_F(WingStarDataTest, ARefusedUpgradeKeepsTheProgress) {
  WingCtrl ctrl;
  EXPECT_EQ(ctrl.Data().GetWingStar(), 0);
  server.Push(SCWingInfo{.star = 4, .result = 1});
  EXPECT_EQ(ctrl.Data().GetWingStar(), 4);
  // The refusal carries a star of 0, which must not overwrite the 4.
  server.Push(SCWingInfo{.star = 0, .result = 0});
  EXPECT_EQ(ctrl.Data().GetWingStar(), 4);
}

}  // namespace
}  // namespace ostrel::test
