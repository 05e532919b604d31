// The open-server discount and the day's first login, served in the process with the packaged tables: the
// day's packs are bought in order for their ingots until none is left, and only on the days of the event.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/DiscountHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t DAY = 86400;
constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.

class DiscountHandlersTest : public testing::Test {
 protected:
  DiscountHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    AddDiscountHandlers(game);
    AddShopHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
    line.emplace(game, *role);
  }

  SCOpenServiceDisCountInfo Ask() {
    line->Send(CSReqOpenServiceDisCountInfo{.opType = CSReqInfoType::GetInfo});
    line->Take();
    return line->Last<SCOpenServiceDisCountInfo>();
  }
  // The show index that a purchase of `index` answers; nothing when it is refused.
  std::optional<int> Buy(int index) {
    line->Send(CSReqOpenServiceDisCountInfo{.opType = CSReqInfoType::BuyItem,
                                            .showIndex = static_cast<uint8_t>(index)});
    line->Take();
    if (!line->Received<SCOpenServiceDisCountInfo>()) return std::nullopt;
    return line->Last<SCOpenServiceDisCountInfo>().showIndex;
  }
  int64_t Count(int item_id) {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      num += item.item_id == item_id ? item.num : 0;
    return num;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(DiscountHandlersTest, TheDaysPacksAreBoughtInOrderUntilNoneIsLeft) {
  game.world.SetCalendar(3, 0);
  line->Enter();
  const SCOpenServiceDisCountInfo info = Ask();
  EXPECT_EQ(info.showIndex, 1);
  // The event ends at the close of day 7, four days after today's.
  EXPECT_EQ(info.remainTime, game.world.FirstDayStart(3) + 7 * DAY - MINI_TIME_BASE);
  EXPECT_EQ(Buy(2), std::nullopt);  // Not the next pack.
  EXPECT_EQ(Buy(1), 2);
  EXPECT_EQ(Count(979), 5);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 970);
  EXPECT_EQ(Buy(2), 3);
  EXPECT_EQ(Buy(3), 4);
  EXPECT_EQ(Buy(4), std::nullopt);  // Day 3 has three packs.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 770);
  EXPECT_EQ(Ask().showIndex, 4);
  // The next day starts from its first pack.
  game.world.SetCalendar(4, 0);
  EXPECT_EQ(Ask().showIndex, 1);
}

TEST_F(DiscountHandlersTest, NothingIsSoldForTooFewIngotsOrAfterTheLastDay) {
  game.world.SetCalendar(1, 0);
  line->Enter();
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 9}}));
  EXPECT_EQ(Buy(1), std::nullopt);
  EXPECT_EQ(Count(561), 0);
  ASSERT_TRUE(line->Received<SCSendNotEnough>());  // The player hears the ingots the pack lacks.
  EXPECT_GT(line->Last<SCSendNotEnough>().currencyCount, 0);
  game.world.SetCalendar(8, 0);
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  EXPECT_EQ(Buy(1), std::nullopt);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 1000);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该商品已售罄");
}

TEST_F(DiscountHandlersTest, TheFirstEntryOfEachDayIsTold) {
  game.world.HoldClock();  // A second before midnight stays one.
  const auto first_logins = [this] {
    game.role_entered.Emit(&line->Session(), role);
    line->Take();
    return line->All<SCFirstLoginToday>().size();
  };
  EXPECT_EQ(first_logins(), 1u);
  EXPECT_EQ(first_logins(), 0u);
  game.world.SetNow(NOON + DAY / 2 - 1);  // 23:59:59 the same day.
  EXPECT_EQ(first_logins(), 0u);
  game.world.SetNow(NOON + DAY / 2);
  EXPECT_EQ(first_logins(), 1u);
}

}  // namespace
}  // namespace ostrel::testserver
