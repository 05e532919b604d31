// The month cards, served in the process with the packaged tables: a purchase for ingots starts a card, a
// renewal adds to its expiry, buying all three takes the bundle's prices, and lacking ingots are told.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/MonthCardHandlers.h"
#include "testserver/game/handlers/TitleHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t DAY = 86400;
constexpr int64_t CARD_DAYS = 30;  // Of every row of the packaged table.

class MonthCardHandlersTest : public testing::Test {
 protected:
  MonthCardHandlersTest() {
    AddItemHandlers(game, control);
    AddMonthCardHandlers(game);
    AddTitleHandlers(game);
    EXPECT_TRUE(game.world.Load(
        folder.Write("world.json", R"({"title_gains": [{"title_id": 31, "month_card": true}]})")));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    game.world.HoldClock();  // An expiry is told to the second; the clock moves only when set.
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    line.emplace(game, *role);
    line->Enter();
  }

  std::vector<int> Op(uint8_t type, uint8_t op) {
    line->Send(CSMonthCardOp{.monthType = type, .opType = op});
    line->Take();
    const auto states = line->All<SCMonthCardState>();
    if (states.empty()) return {};
    return {states.back().cardState.begin(), states.back().cardState.end()};
  }
  double Gold() const { return role->attr.Get(OBJ_ATTR::ACTOR_GOLD); }
  double Expiry(int slot) const { return role->attr.Get(slot); }
  double ShortNow() const { return static_cast<double>(game.world.Now() - MINI_TIME_BASE); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(MonthCardHandlersTest, TooFewIngotsAreToldAndBuyNothing) {
  EXPECT_THAT(Op(1, 1), ElementsAre(0, 0, 0));
  ASSERT_TRUE(line->Received<SCSendNotEnough>());
  EXPECT_EQ(line->All<SCSendNotEnough>().front().currencyCount, 98);
  EXPECT_EQ(Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME), 0);
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
}

TEST_F(MonthCardHandlersTest, ABuyStartsACardARenewalAddsToItAndBuyingAllTakesTheBundlesPrices) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  const double before = ShortNow();
  EXPECT_THAT(Op(1, 1), ElementsAre(1, 0, 0));
  EXPECT_EQ(Gold(), 1000 - 98);
  EXPECT_TRUE(line->Received<SCAddOneItemToBag>());  // The purchase's gift.
  const double first = Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME);
  EXPECT_EQ(first, before + CARD_DAYS * DAY);

  // A held card is renewed, not bought again; a card not held cannot be renewed; an unknown card is refused.
  EXPECT_THAT(Op(1, 1), ElementsAre(1, 0, 0));
  EXPECT_THAT(Op(2, 2), ElementsAre(1, 0, 0));
  EXPECT_THAT(Op(4, 1), ElementsAre(1, 0, 0));
  EXPECT_THAT(Op(1, 4), ElementsAre(1, 0, 0));
  EXPECT_EQ(Gold(), 1000 - 98);
  EXPECT_THAT(Op(1, 2), ElementsAre(1, 0, 0));
  EXPECT_EQ(Gold(), 1000 - 98 - 50);
  EXPECT_EQ(Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME), first + CARD_DAYS * DAY);

  // All three: card 1's bundle renewal (45) and cards 2 and 3 bought in the bundle (178 and 268).
  EXPECT_THAT(Op(0, 4), ElementsAre(1, 1, 1));
  EXPECT_EQ(Gold(), 1000 - 98 - 50 - 491);
  EXPECT_EQ(Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME), first + 2 * CARD_DAYS * DAY);
  EXPECT_GT(Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE), before);

  // A card whose expiry has passed is no longer held, at entry too.
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 90 * DAY));
  line->Enter();
  ASSERT_THAT(line->All<SCMonthCardState>(), testing::SizeIs(1));
  EXPECT_THAT(line->All<SCMonthCardState>().front().cardState, ElementsAre(0, 0, 0));
}

// The window promises 获赠称号: 月卡尊享: the card's title comes with it, to the card's end, and a renewal moves
// its end with the card's.
TEST_F(MonthCardHandlersTest, TheCardsTitleIsGivenWithItUntilTheCardEnds) {
  constexpr uint16_t CARD_TITLE = 31;
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  line->Take();
  EXPECT_THAT(Op(1, 1), ElementsAre(1, 0, 0));
  ASSERT_TRUE(line->Received<SCAddTitleID>());
  EXPECT_EQ(line->Last<SCAddTitleID>().cur_title_vo.title_id, CARD_TITLE);
  EXPECT_EQ(line->Last<SCAddTitleID>().cur_title_vo.term.remain_time,
            Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME));

  EXPECT_THAT(Op(1, 2), ElementsAre(1, 0, 0));
  ASSERT_TRUE(line->Received<SCAddTimeTitle>());
  EXPECT_EQ(line->Last<SCAddTimeTitle>().add_title_title_vo.title_id, CARD_TITLE);
  EXPECT_EQ(line->Last<SCAddTimeTitle>().add_title_title_vo.term.remain_time,
            Expiry(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME));

  // A refused purchase gives no title.
  EXPECT_THAT(Op(1, 1), ElementsAre(1, 0, 0));
  EXPECT_FALSE(line->Received<SCAddTitleID>());
  EXPECT_FALSE(line->Received<SCAddTimeTitle>());
}

}  // namespace
}  // namespace ostrel::testserver
