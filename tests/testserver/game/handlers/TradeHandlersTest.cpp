// The face-to-face trade with a bot, served in the process: both confirms move the offers in one transaction,
// a trade that cannot be carried out moves nothing, and every refusal is told.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/TradeHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Each test opens a trade from ann's side, sends her offers, lock and confirm through a RoleLine,
// and then compares the messages she got with the bags and ingots of both sides. Nothing is sent
// on the bot's behalf: it takes part by itself, so ann's confirm is enough to finish or fail the
// trade. A trade must be opened before offers, lock or confirm mean anything, and the fixture's
// one gem stack and 100 ingots are the baseline for checking what moved.
constexpr std::string_view WORLD = R"({"items": [],
  "bots": [{"name": "bot", "prof": 1, "sex": 0, "level": 10, "online": true, "scene_id": 1, "x": 1, "y": 1}]})";
constexpr int GEM = 601;

class TradeHandlersTest : public testing::Test {
 protected:
  // The order matters: the world is loaded and its database opened before bots and roles are made,
  // the trade handlers need the bots, and the line needs ann's role.
  TradeHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    bots = AddBotHandlers(game, control);
    AddTradeHandlers(game, control, bots);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}, {OBJ_ATTR::ACTOR_GOLD, 100}}));
    // The series identifies this stack in the trade requests; the item id alone would not. All
    // three gems share it.
    gem = Store(game).Add(role->id, {.item_id = GEM, .num = 3, .page = ItemStore::BAG, .cell = 0})->series;
    // May be null if the bot was not loaded, so tests that use it directly assert it first.
    bot = bots->Find("bot");
  }

  // Gives one id for each stack, not each piece: ann's three gems appear as a single GEM.
  std::vector<int> Bag(uint32_t role_id) {
    std::vector<int> ids;
    for (const StoredItem& item : Store(game).Items(role_id, ItemStore::BAG)) ids.push_back(item.item_id);
    return ids;
  }
  // Offers the gem and 30 ingots to the bot, then locks and confirms.
  void Trade() {
    // The partner is named only here; the later requests act on the trade this one opens.
    line->Send(CSExchangeReq{.role_name = "bot"});
    line->Send(CSAddExchangeItemReq{.serial = {gem}});
    // Money type 3 is the balance held in ACTOR_GOLD, the one the tests see fall from 100 to 70.
    line->Send(CSChangeExchangeMoneyNumberReq{.money_number = 30, .money_type = 3});
    line->Send(CSLockingExchangeReq{});
    line->Send(CSSureExchangeReq{});
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<Bots> bots;
  Role* role = nullptr;
  Role* bot = nullptr;
  uint64_t gem = 0;
  // Optional because a RoleLine needs a role, which exists only once the constructor has run that
  // far. Declared after game, it is also destroyed before the game it refers to.
  std::optional<test::RoleLine> line;
};

TEST_F(TradeHandlersTest, BothConfirmsMoveTheItemAndTheIngots) {
  ASSERT_NE(bot, nullptr);
  Trade();
  const std::vector<uint16_t> told = line->Take();
  EXPECT_THAT(told, Contains(SCExchangeComplete::MSG_TYPE));
  EXPECT_THAT(told, Not(Contains(SCCancleExchange::MSG_TYPE)));
  // The offer named one series, and the whole stack went with it.
  EXPECT_THAT(Bag(role->id), IsEmpty());
  EXPECT_THAT(Bag(bot->id), ElementsAre(GEM));
  // 100 - 30 = 70 for ann, and 0 + 30 = 30 for the bot, which started with nothing.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 70);
  EXPECT_EQ(bot->attr.Get(OBJ_ATTR::ACTOR_GOLD), 30);
  line->Send(CSCancleExchangeReq{});  // The client's closing cancel is answered.
  EXPECT_THAT(line->Take(), ElementsAre(SCCancleExchange::MSG_TYPE));
}

TEST_F(TradeHandlersTest, ATradeThatCannotBeCarriedOutMovesNothing) {
  ASSERT_NE(bot, nullptr);
  // Forty stacks in cells 0 to 39 leave no room for the gem. The ingots could still be paid, which
  // makes this a test that one impossible half holds back the other.
  for (int cell = 0; cell < 40; ++cell) {  // The bot's bag is full.
    ASSERT_TRUE(Store(game).Add(bot->id, {.item_id = 561, .num = 1, .page = ItemStore::BAG, .cell = cell}));
  }
  Trade();
  EXPECT_THAT(line->Take(), Contains(SCCancleExchange::MSG_TYPE));
  ASSERT_TRUE(line->Received<SCSystemTipsMsg>()) << "the player hears why";
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "交易失败：物品已变动、背包空间不足或元宝不足");
  EXPECT_THAT(Bag(role->id), ElementsAre(GEM));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 100);
  EXPECT_EQ(bot->attr.Get(OBJ_ATTR::ACTOR_GOLD), 0);
}

TEST_F(TradeHandlersTest, AnAmountAboveTheBalanceOrABoundItemIsRefused) {
  ASSERT_TRUE(
      Store(game).Add(role->id, {.item_id = 602, .num = 1, .is_bind = 1, .page = ItemStore::BAG, .cell = 1}));
  // The bound item sits in cell 1, behind the gem in cell 0, so it is the last one listed.
  const uint64_t bound = Store(game).Items(role->id, ItemStore::BAG).back().series;
  line->Send(CSExchangeReq{.role_name = "bot"});
  line->Take();
  // One more than the 100 ingots ann has, the smallest amount that must be refused.
  line->Send(CSChangeExchangeMoneyNumberReq{.money_number = 101, .money_type = 3});
  line->Send(CSAddExchangeItemReq{.serial = {bound}});
  // Each refused offer gets its own result message, in the order sent, and the trade stays open.
  EXPECT_THAT(line->Take(),
              ElementsAre(SCMyChangeExchangeMoneyResult::MSG_TYPE, SCSelfInputItemResult::MSG_TYPE));
  // Neither offer was taken up, so the trade completes with both sides empty and ann keeps her
  // items and ingots.
  line->Send(CSLockingExchangeReq{});
  line->Send(CSSureExchangeReq{});
  EXPECT_THAT(line->Take(), Contains(SCExchangeComplete::MSG_TYPE));  // A trade of nothing.
  EXPECT_THAT(Bag(role->id), ElementsAre(GEM, 602));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 100);
}

TEST_F(TradeHandlersTest, ARefusedRequestIsToldToThePlayer) {
  // The requests are kept as functions so that each is sent inside the loop, under its own trace
  // name, and its tip can be matched to it.
  const struct {
    const char* name;
    std::function<void()> send;
    const char* tip;
  } cases[] = {
      {"no such partner", [&] { line->Send(CSExchangeReq{.role_name = "nobody"}); }, "找不到该玩家"},
      {"the player itself", [&] { line->Send(CSExchangeReq{.role_name = "ann"}); }, "找不到该玩家"},
      {"an answer nobody asked for",
       [&] { line->Send(CSRespondExchangeReq{.role_id = bot->id, .bool_accept = 1}); }, "该交易请求已失效"},
      {"a lock without a trade", [&] { line->Send(CSLockingExchangeReq{}); }, "当前没有进行中的交易"},
      {"a confirm without a trade", [&] { line->Send(CSSureExchangeReq{}); }, "当前没有进行中的交易"},
  };
  // The cases share one fixture. None of them opens a trade, which is what lets the lock and the
  // confirm at the end still find none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    line->Take();
    ASSERT_TRUE(line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, c.tip);
  }
  // Checked once after all cases, since any refusal that moved something would still show here.
  EXPECT_THAT(Bag(role->id), ElementsAre(GEM));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 100);
}

}  // namespace
}  // namespace ostrel::testserver
