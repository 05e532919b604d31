// The mall's store, served in the process: limited rows sell no more purchases than their limit and tell the
// count, and the recharged ingots set by control are told and drawn into the role's ingots, never beyond what
// waits.

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int LIMITED_ROW = 402;  // Five potions a purchase for 10 bound ingots, three purchases a role.
constexpr int POTION = 561;
constexpr int COIN_ROW = 104;        // A potion for 50 coins.
constexpr int BOUND_COIN_ROW = 401;  // One piece for 1000 bound coins.
constexpr int INGOT_ROW = 101;       // One piece for 20 ingots.

class ShopHandlersTest : public testing::Test {
 protected:
  ShopHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": []})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddShopHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    session = &game.sessions.emplace_back(Session{.id = 1, .socket = MessageSocket(Descriptor(ends[0]))});
    session->account_id = role->account_id;
    session->role_id = role->id;
    peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}}));
  }

  void Set(uint8_t slot, double value) { EXPECT_TRUE(game.world.SetAttrs(*role, {{slot, value}})); }
  double Attr(int slot) const { return role->attr.Get(slot); }
  template <class M>
  void Send(const M& request) {
    std::string body;
    ASSERT_TRUE(MESSAGE_INFO<M>.Encode(&request, body));
    game.Dispatch(*session, M::MSG_TYPE, body);
  }
  template <class M>
  std::vector<M> Take() {
    peer->Pump();
    std::vector<M> messages;
    while (const auto message = peer->Next()) {
      if (message->msg_type == M::MSG_TYPE) EXPECT_TRUE(messages.emplace_back().Decode(message->body));
    }
    return messages;
  }
  bool Control(const std::string& name, const Json& args) {
    return control.Handle({.method = "POST", .path = "/control/" + name, .body = args.Dump()}).status ==
           HTTP_OK;
  }
  int64_t Potions() {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      num += item.item_id == POTION ? item.num : 0;
    return num;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
};

TEST_F(ShopHandlersTest, ALimitedRowSellsUpToItsLimitAndTellsTheCount) {
  Set(OBJ_ATTR::ACTOR_BIND_GOLD, 100);
  Send(CSBuyItemFromStore{.buy_id = LIMITED_ROW, .buy_count = 2});
  const auto counts = Take<SCShopBuyOneData>();
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].shopId, LIMITED_ROW);
  EXPECT_EQ(counts[0].buyCount, 2u);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_GOLD), 80);
  EXPECT_EQ(Potions(), 10);

  Send(CSBuyItemFromStore{.buy_id = LIMITED_ROW, .buy_count = 2});  // One purchase is left.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_GOLD), 80);
  Send(CSBuyItemFromStore{.buy_id = LIMITED_ROW, .buy_count = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_GOLD), 70);
  EXPECT_EQ(Potions(), 15);
  const auto results = Take<SCReplyBuyItemResult>();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].is_succeed, 0);
  EXPECT_EQ(results[1].is_succeed, 1);
}

TEST_F(ShopHandlersTest, AnUnlimitedRowTellsNoCountAndEnteringTellsTheLimitedOnes) {
  Set(OBJ_ATTR::ACTOR_COIN, 500);
  Set(OBJ_ATTR::ACTOR_BIND_GOLD, 100);
  Send(CSBuyItemFromStore{.buy_id = 104, .buy_count = 2});
  EXPECT_EQ(Take<SCShopBuyOneData>().size(), 0u);
  Send(CSBuyItemFromStore{.buy_id = LIMITED_ROW, .buy_count = 1});
  game.role_entered.Emit(session, role);
  const auto all = Take<SCShopBuyData>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].shopBuyData, (std::map<uint16_t, int32_t>{{LIMITED_ROW, 1}}));
}

TEST_F(ShopHandlersTest, BoundCoinsArePaidBeforeCoinsAndTooLittleOfAnyMoneyIsToldByItsKind) {
  Set(OBJ_ATTR::ACTOR_BIND_COIN, 600);
  Set(OBJ_ATTR::ACTOR_COIN, 500);
  Send(CSBuyItemFromStore{.buy_id = BOUND_COIN_ROW, .buy_count = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), 0);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 100);

  Send(CSBuyItemFromStore{.buy_id = COIN_ROW, .buy_count = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 100);
  const auto short_of = Take<SCSendNotEnough>();
  ASSERT_EQ(short_of.size(), 1u);
  EXPECT_EQ(short_of[0].currencyType, 1);  // Coins.
  EXPECT_EQ(short_of[0].currencyCount, 50);
}

// A row's price says whether its goods come bound, as 1/0 or as true/false: both read alike.
TEST_F(ShopHandlersTest, GoodsArriveBoundAsTheirRowsPriceSays) {
  struct Case {
    int row;
    int item;
    uint8_t is_bind;
  };
  const Case cases[] = {
      {BOUND_COIN_ROW, 1073, 1}, {LIMITED_ROW, POTION, 1}, {COIN_ROW, POTION, 0}, {INGOT_ROW, 6001, 0}};
  for (const Case& c : cases) {
    Set(OBJ_ATTR::ACTOR_BIND_COIN, 1000);
    Set(OBJ_ATTR::ACTOR_BIND_GOLD, 10);
    Set(OBJ_ATTR::ACTOR_COIN, 50);
    Set(OBJ_ATTR::ACTOR_GOLD, 20);
    const std::vector<StoredItem> before = Store(game).Items(role->id, ItemStore::BAG);
    Send(CSBuyItemFromStore{.buy_id = c.row, .buy_count = 1});
    std::vector<StoredItem> bought = Store(game).Items(role->id, ItemStore::BAG);
    std::erase_if(bought, [&before](const StoredItem& item) {
      return std::ranges::any_of(before,
                                 [&item](const StoredItem& old) { return old.series == item.series; });
    });
    ASSERT_EQ(bought.size(), 1u) << "row " << c.row;
    EXPECT_EQ(bought[0].item_id, c.item) << "row " << c.row;
    EXPECT_EQ(bought[0].is_bind, c.is_bind) << "row " << c.row;
  }
}

TEST_F(ShopHandlersTest, ACountThePickersKeypadAllowsIsSoldWhenPaid) {
  Set(OBJ_ATTR::ACTOR_GOLD, 200'000);
  Send(CSBuyItemFromStore{.buy_id = INGOT_ROW, .buy_count = 9999});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 20);
  const auto results = Take<SCReplyBuyItemResult>();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].is_succeed, 1);
}

TEST_F(ShopHandlersTest, WaitingIngotsAreToldAndDrawnNeverBeyondWhatWaits) {
  Set(OBJ_ATTR::ACTOR_GOLD, 5);
  Send(CSInquireCanExtractIngot{});
  ASSERT_THAT(Take<SCIssuePCanWithdrawIngotNum>(), testing::SizeIs(1));
  ASSERT_TRUE(Control("game/shop/withdrawable", Json::Object({{"role", "ann"}, {"count", 40}})));
  Send(CSInquireCanExtractIngot{});
  auto told = Take<SCIssuePCanWithdrawIngotNum>();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].can_withdraw_num, 40u);

  // A refusal is told.
  const struct {
    int32_t count;
    std::string tip;
  } refusals[] = {{0, "请输入提取数量"}, {-3, "请输入提取数量"}, {41, "可提取的元宝不足"}};
  for (const auto& refused : refusals) {
    Send(CSWithdrawIngotReq{.withdraw_num = refused.count});
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 5) << refused.count;
    const auto tips = Take<SCSystemTipsMsg>();
    ASSERT_EQ(tips.size(), 1u) << refused.count;
    EXPECT_EQ(tips[0].content, refused.tip);
  }
  Send(CSWithdrawIngotReq{.withdraw_num = 30});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 35);
  Take<SCIssuePCanWithdrawIngotNum>();
  Send(CSInquireCanExtractIngot{});
  told = Take<SCIssuePCanWithdrawIngotNum>();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].can_withdraw_num, 10u);
}

TEST_F(ShopHandlersTest, AWaitingCountIsKeptInTheUnsignedRange) {
  ASSERT_TRUE(Control("game/shop/withdrawable", Json::Object({{"role", "ann"}, {"count", 1e12}})));
  Send(CSInquireCanExtractIngot{});
  const auto told = Take<SCIssuePCanWithdrawIngotNum>();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].can_withdraw_num, std::numeric_limits<uint32_t>::max());
}

TEST_F(ShopHandlersTest, EachRefusedPurchaseTellsThePlayerWhyAndChangesNothing) {
  Set(OBJ_ATTR::ACTOR_COIN, 500);
  Set(OBJ_ATTR::ACTOR_BIND_GOLD, 100);
  const struct {
    const char* name;
    std::function<void()> prepare;
    CSBuyItemFromStore request;
    std::string tip;
  } cases[] = {
      {"no such offer", [] {}, {.buy_id = 9999, .buy_count = 1}, "该商品已下架"},
      {"over the limit", [] {}, {.buy_id = LIMITED_ROW, .buy_count = 4}, "已达到该商品的购买上限"},
      {"a full bag",
       [&] {
         for (int cell = 0; cell < 5; ++cell)
           ASSERT_TRUE(
               Store(game).Add(role->id, {.item_id = 964, .num = 1, .page = ItemStore::BAG, .cell = cell}));
       },
       {.buy_id = COIN_ROW, .buy_count = 1},
       "背包空间不足"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    Take<SCSystemTipsMsg>();
    Send(c.request);
    const auto tips = Take<SCSystemTipsMsg>();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].content, c.tip);
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 500);
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_GOLD), 100);
    EXPECT_EQ(Potions(), 0);
  }
}

// The purchases of a row counted by the day, kept before their day was kept, are of no day: they renew.
TEST_F(ShopHandlersTest, PurchasesKeptWithoutTheirDayStillRead) {
  ASSERT_TRUE(
      KeptRecords(game.world, "role_shop")
          .Write(role->id,
                 Json::Object({{"bought", Json::Array({Json::Object({{"row", LIMITED_ROW}, {"count", 3}})})},
                               {"withdrawable", 7}})));
  game.role_entered.Emit(session, role);
  const auto all = Take<SCShopBuyData>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].shopBuyData.empty());
  Set(OBJ_ATTR::ACTOR_BIND_GOLD, 100);
  Send(CSBuyItemFromStore{.buy_id = LIMITED_ROW, .buy_count = 3});
  EXPECT_EQ(Potions(), 15);
  Send(CSInquireCanExtractIngot{});
  const auto told = Take<SCIssuePCanWithdrawIngotNum>();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].can_withdraw_num, 7u);
}

}  // namespace
}  // namespace ostrel::testserver
