// The second operating activity served in the process with the packaged table: the blocks at entry, gift
// packs bought a level at a time until sold out, and exchanges that take their items only when all are held.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OperateTwoHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int GEM = 979;              // Row 1 takes 3 of these and 1 of SHARD.
constexpr int SHARD = 980;

int64_t At(const std::vector<int64_t>& list, size_t position) {
  return position < list.size() ? list[position] : 0;
}

class OperateTwoHandlersTest : public testing::Test {
 protected:
  OperateTwoHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddOperateTwoHandlers(game, control);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
    line.emplace(game, *role);
    test::RunControl(control, "game/events/operate_two",
                     Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3600}, {"state", 1}}));
    line->Enter();
  }

  std::optional<SCOperateTwoInfo> Answer() {
    line->Take();
    if (!line->Received<SCOperateTwoInfo>()) return std::nullopt;
    return line->Last<SCOperateTwoInfo>();
  }
  void Give(int item_id, int64_t num) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(role->id, ItemStore::BAG, 0, 30);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(store.Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = *cell}));
  }
  int64_t Held(int item_id) { return BagEquipmentItems(game).Count(role->id, item_id); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(OperateTwoHandlersTest, APackIsBoughtALevelAtATimeUntilSoldOutAndWhatIsPaidCountsAsConsumed) {
  line->Send(CSReqOperateTwo{.actType = OperateActType::GiftShopType, .index = 3});  // One level of 888.
  std::optional<SCOperateTwoInfo> answer = Answer();
  ASSERT_TRUE(answer && answer->gift_shop);
  EXPECT_THAT(answer->gift_shop->flag_list, ElementsAre(1, 1, 2));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 112);
  line->Send(CSReqOperateTwo{.actType = OperateActType::GiftShopType, .index = 3});  // Sold out.
  answer = Answer();
  ASSERT_TRUE(answer && answer->gift_shop);
  EXPECT_THAT(answer->gift_shop->flag_list, ElementsAre(1, 1, 2));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 112);
  line->Send(CSOperateTwoAct{.actType = OperateActType::ConsumeRankType});
  answer = Answer();
  ASSERT_TRUE(answer && answer->ranking);
  EXPECT_EQ(answer->ranking->countNum, 888);
  ASSERT_EQ(answer->ranking->flat_list.size(), 1u);
  EXPECT_EQ(answer->ranking->flat_list[0].name, "ann");
}

TEST_F(OperateTwoHandlersTest, AnExchangeTakesItsItemsOnlyWhenAllAreHeld) {
  Give(GEM, 5);
  line->Send(CSReqOperateTwo{.actType = OperateActType::BossJiziType, .index = 1});
  line->Take();
  EXPECT_EQ(Held(GEM), 5);  // No shard: nothing taken, and the player is told why.
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "兑换所需物品不足");
  Give(SHARD, 1);
  line->Send(CSReqOperateTwo{.actType = OperateActType::BossJiziType, .index = 1});
  line->Take();
  EXPECT_EQ(Held(GEM), 2);
  EXPECT_EQ(Held(SHARD), 0);
  EXPECT_EQ(Held(1318), 1);  // The prize.
}

TEST_F(OperateTwoHandlersTest, PaymentsCountTodayAndTheDaysEachGradeIsReached) {
  constexpr int64_t DAY = 86400;
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3 * DAY}, {"state", 1}}));
  const auto record = [&] {
    return test::RunControl(control, "game/events/operate_two_role", Json::Object({{"role", "ann"}}));
  };
  // The first grade asks 20000 in a day; the daily reward 5000.
  game.payment_credited.Emit(role->id, 15000);
  EXPECT_EQ(record()["today_recharge"].AsInt64(), 15000);
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 0);
  game.payment_credited.Emit(role->id, 5000);
  game.payment_credited.Emit(role->id, 20000);  // The same day counts once.
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 1);
  game.world.SetNow(NOON + DAY);
  EXPECT_EQ(record()["today_recharge"].AsInt64(), 0);
  game.payment_credited.Emit(role->id, 20000);
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 2);
  // Paid while it is off: not counted.
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3 * DAY}, {"state", 0}}));
  game.world.SetNow(NOON + 2 * DAY);
  game.payment_credited.Emit(role->id, 20000);
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 2);
  EXPECT_EQ(record()["today_recharge"].AsInt64(), 0);
}

TEST_F(OperateTwoHandlersTest, NothingIsServedOnceTheEventIsOff) {
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3600}, {"state", 0}}));
  line->Take();
  line->Send(CSReqOperateTwo{.actType = OperateActType::LoginGiftType});
  line->Send(CSOperateTwoAct{.actType = 0});
  EXPECT_FALSE(Answer());
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该活动未开启");
}

}  // namespace
}  // namespace ostrel::testserver
