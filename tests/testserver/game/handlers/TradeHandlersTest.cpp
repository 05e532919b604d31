// The face-to-face trade with a bot, served in the process: both confirms move the offers in one transaction,
// and a trade that cannot be carried out moves nothing.

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <memory>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/ExchangeMessages.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view WORLD = R"({"items": [],
  "bots": [{"name": "bot", "prof": 1, "sex": 0, "level": 10, "online": true, "scene_id": 1, "x": 1, "y": 1}]})";
constexpr int GEM = 601;

class TradeHandlersTest : public testing::Test {
 protected:
  TradeHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    bots = AddBotHandlers(game, control);
    AddTradeHandlers(game, control, bots);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .sex = 0, .prof = 1});
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    session = &game.sessions.emplace_back(Session{.id = 1, .socket = MessageSocket(Descriptor(ends[0]))});
    session->account_id = role->account_id;
    session->role_id = role->id;
    peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}, {OBJ_ATTR::ACTOR_GOLD, 100}}));
    gem = Store(game).Add(role->id, {.item_id = GEM, .num = 3, .page = ItemStore::BAG, .cell = 0})->series;
    bot = bots->Find("bot");
  }

  template <class M>
  void Send(const M& request) {
    std::string body;
    ASSERT_TRUE(MESSAGE_INFO<M>.Encode(&request, body));
    game.Dispatch(*session, M::MSG_TYPE, body);
  }
  std::vector<uint16_t> Take() {
    peer->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer->Next()) types.push_back(message->msg_type);
    return types;
  }
  std::vector<int> Bag(uint32_t role_id) {
    std::vector<int> ids;
    for (const StoredItem& item : Store(game).Items(role_id, ItemStore::BAG)) ids.push_back(item.item_id);
    return ids;
  }
  // Offers the gem and 30 ingots to the bot, then locks and confirms.
  void Trade() {
    Send(CSExchangeReq{.role_name = "bot"});
    Send(CSAddExchangeItemReq{.serial = {gem}});
    Send(CSChangeExchangeMoneyNumberReq{.money_number = 30, .money_type = 3});
    Send(CSLockingExchangeReq{});
    Send(CSSureExchangeReq{});
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<Bots> bots;
  Role* role = nullptr;
  Role* bot = nullptr;
  uint64_t gem = 0;
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
};

TEST_F(TradeHandlersTest, BothConfirmsMoveTheItemAndTheIngots) {
  ASSERT_NE(bot, nullptr);
  Trade();
  const std::vector<uint16_t> told = Take();
  EXPECT_THAT(told, Contains(SCExchangeComplete::MSG_TYPE));
  EXPECT_THAT(told, Not(Contains(SCCancleExchange::MSG_TYPE)));
  EXPECT_THAT(Bag(role->id), IsEmpty());
  EXPECT_THAT(Bag(bot->id), ElementsAre(GEM));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 70);
  EXPECT_EQ(bot->attr.Get(OBJ_ATTR::ACTOR_GOLD), 30);
  Send(CSCancleExchangeReq{});  // The client's closing cancel is answered.
  EXPECT_THAT(Take(), ElementsAre(SCCancleExchange::MSG_TYPE));
}

TEST_F(TradeHandlersTest, ATradeThatCannotBeCarriedOutMovesNothing) {
  ASSERT_NE(bot, nullptr);
  for (int cell = 0; cell < 40; ++cell) {  // The bot's bag is full.
    ASSERT_TRUE(Store(game).Add(bot->id, {.item_id = 561, .num = 1, .page = ItemStore::BAG, .cell = cell}));
  }
  Trade();
  EXPECT_THAT(Take(), Contains(SCCancleExchange::MSG_TYPE));
  EXPECT_THAT(Bag(role->id), ElementsAre(GEM));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 100);
  EXPECT_EQ(bot->attr.Get(OBJ_ATTR::ACTOR_GOLD), 0);
}

TEST_F(TradeHandlersTest, AnAmountAboveTheBalanceOrABoundItemIsRefused) {
  ASSERT_TRUE(
      Store(game).Add(role->id, {.item_id = 602, .num = 1, .is_bind = 1, .page = ItemStore::BAG, .cell = 1}));
  const uint64_t bound = Store(game).Items(role->id, ItemStore::BAG).back().series;
  Send(CSExchangeReq{.role_name = "bot"});
  Take();
  Send(CSChangeExchangeMoneyNumberReq{.money_number = 101, .money_type = 3});
  Send(CSAddExchangeItemReq{.serial = {bound}});
  EXPECT_THAT(Take(), ElementsAre(SCMyChangeExchangeMoneyResult::MSG_TYPE, SCSelfInputItemResult::MSG_TYPE));
  Send(CSLockingExchangeReq{});
  Send(CSSureExchangeReq{});
  EXPECT_THAT(Take(), Contains(SCExchangeComplete::MSG_TYPE));  // A trade of nothing.
  EXPECT_THAT(Bag(role->id), ElementsAre(GEM, 602));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 100);
}

}  // namespace
}  // namespace ostrel::testserver
