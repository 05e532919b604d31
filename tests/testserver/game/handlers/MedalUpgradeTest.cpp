// The medal's upgrade, served in the process with the packaged tables: its coins are paid from the bound coins
// first and then from the coins, a role that holds too few of both is told so and loses nothing, and a step
// asks for its row's circle and level.

#include <gmock/gmock.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t FIRST_STAR = (int64_t{1} << 16) | 1;  // The first medal at its first star.
constexpr int64_t SECOND_STAR = (int64_t{1} << 16) | 2;
constexpr double COST = 20'000;   // The coins of the first star's step (`needcoin` of its row).
constexpr double POINTS = 40'000;  // Its achievement points (`needexp`).

class MedalUpgradeTest : public VillageFixture {
 protected:
  MedalUpgradeTest() {
    AddAchieveHandlers(game, control);
    AddAnn();
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 35}}));  // The first star's level.
  }
};

TEST_F(MedalUpgradeTest, TheCoinsComeFromTheBoundCoinsFirstAndBothShortAreToldAsTooLittleMoney) {
  const struct {
    double bound, coins;
    double bound_after, coins_after;  // Equal to before when refused.
    bool raised;
  } cases[] = {
      {COST, 0, 0, 0, true},                   // Bound coins pay exactly.
      {COST + 5, 7, 5, 7, true},               // Bound coins pay; the coins stay.
      {5'000, 15'000, 0, 0, true},             // Bound coins all go, coins make up the rest.
      {5'000, 20'000, 0, 5'000, true},
      {0, COST, 0, 0, true},                   // No bound coins: coins pay.
      {5'000, 14'999, 5'000, 14'999, false},   // One short of both together.
      {0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bound " << c.bound << ", coins " << c.coins);
    ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_MEDAL_LEVEL, static_cast<double>(FIRST_STAR)},
                                            {OBJ_ATTR::ACTOR_ACHIEVE_VALUE, POINTS},
                                            {OBJ_ATTR::ACTOR_BIND_COIN, c.bound},
                                            {OBJ_ATTR::ACTOR_COIN, c.coins}}));
    line->Take();
    line->Send(CSAchieveUpgradeMedal{});
    line->Take();
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), c.bound_after);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_COIN), c.coins_after);
    EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_MEDAL_LEVEL), c.raised ? SECOND_STAR : FIRST_STAR);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_ACHIEVE_VALUE), c.raised ? 0 : POINTS);
    if (c.raised) {
      EXPECT_FALSE(line->Received<SCSystemTipsMsg>());
    } else {
      // The coins lacking, of the bound coins and coins together, as the client names them.
      ASSERT_TRUE(line->Received<SCSendNotEnough>());
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, BOUND_COIN_MONEY);
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, COST - c.bound - c.coins);
    }
  }
}

TEST_F(MedalUpgradeTest, AStepIsRefusedBelowItsRowsLevelAndTakesNothing) {
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 36},
                                          {OBJ_ATTR::ACTOR_MEDAL_LEVEL, static_cast<double>(SECOND_STAR)},
                                          {OBJ_ATTR::ACTOR_ACHIEVE_VALUE, 2 * POINTS},
                                          {OBJ_ATTR::ACTOR_COIN, COST}}));
  line->Take();
  line->Send(CSAchieveUpgradeMedal{});  // The second star's step asks for level 37.
  line->Take();
  ASSERT_TRUE(line->Received<SCSystemTipsMsg>());
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "等级不足，不能升级勋章");
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_MEDAL_LEVEL), SECOND_STAR);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_ACHIEVE_VALUE), 2 * POINTS);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_COIN), COST);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 37}}));
  line->Send(CSAchieveUpgradeMedal{});
  line->Take();
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_MEDAL_LEVEL), (int64_t{1} << 16) | 3);
}

}  // namespace
}  // namespace ostrel::testserver
