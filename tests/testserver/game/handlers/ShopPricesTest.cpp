// The seven shops served together in the process with the packaged tables: a hostile count or place sent to
// any shop's buy request, with every balance full, is refused with that request's refusal and takes nothing.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/CelebrateHandlers.h"
#include "testserver/game/handlers/ConsignHandlers.h"
#include "testserver/game/handlers/DiscountHandlers.h"
#include "testserver/game/handlers/EventHandlers.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/FlashSaleHandlers.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MergeServerHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int64_t SHORT_END = NOON - MINI_TIME_BASE + 3600;
constexpr int POINTS_ROW = 4;           // 100 points a piece, for profession 1, on sale from the first day.
constexpr int64_t POINTS = 6'553'499;   // One short of 65535 pieces.
constexpr int16_t TEN_POTIONS = 561;    // The bag shop's ten potions a piece, for bound coins.
constexpr int MALL_ROW = 101;           // 20 ingots a piece.
constexpr uint16_t LISTED_ITEM = 601;   // What the seller lists.
constexpr uint8_t NO_PLACE = 255;       // No stock holds goods there.

// The flash sale runs all of open-server day 1.
constexpr std::string_view WORLD =
    R"({"flash_sale": {"open_days": [1], "start": 0, "seconds": 86400, "seed": 7}})";

const std::vector<uint8_t> MONEY{OBJ_ATTR::ACTOR_BIND_COIN, OBJ_ATTR::ACTOR_COIN, OBJ_ATTR::ACTOR_BIND_GOLD,
                                 OBJ_ATTR::ACTOR_GOLD, OBJ_ATTR::ACTOR_AUTH_SCORE};

class ShopPricesTest : public testing::Test {
 protected:
  ShopPricesTest() {
    AddFlashSaleHandlers(game, control);  // As the server does, before the world is loaded.
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", std::string(WORLD))));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();
    EXPECT_TRUE(game.world.SetCalendar(1, 1));
    AddShopHandlers(game, control);
    AddItemOperationHandlers(game);
    AddExploreHandlers(game, control);
    AddDiscountHandlers(game);
    AddEventHandlers(game, control);
    AddMergeServerHandlers(game, control);
    AddCelebrateHandlers(game, control);
    AddConsignHandlers(game, control, nullptr);
    buyer = Rich("ann");
    seller = Rich("bob");
    EXPECT_TRUE(game.world.SetAttrs(*buyer, {{OBJ_ATTR::ACTOR_AUTH_SCORE, static_cast<double>(POINTS)}}));
    ann.emplace(game, *buyer, 1);
    bob.emplace(game, *seller, 2);
    ann->Enter();
    bob->Enter();
    game.ticked.Emit(0);
    const Json flags = Json::Array({1, 1, 1, 1, 1, 1});
    test::RunControl(control, "game/events/operate",
                     Json::Object({{"end_time", SHORT_END}, {"flags", flags}}));
    test::RunControl(control, "game/events/celebrate",
                     Json::Object({{"end_time", SHORT_END}, {"flags", flags}}));
  }

  // A role in the world with a roomy bag and every money at the most a balance holds.
  Role* Rich(const std::string& name) {
    Role* role = game.world.AddRole(*game.world.AccountId(name), {.name = name, .prof = 1});
    std::vector<AttrChange> full{{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40}};
    for (const uint8_t slot : MONEY) full.push_back({slot, static_cast<double>(MAX_AMOUNT)});
    EXPECT_TRUE(game.world.SetAttrs(*role, full));
    return role;
  }

  // What the buyer holds: its balances and the pieces in its bag.
  std::map<int, double> Holdings() {
    std::map<int, double> held;
    for (const uint8_t slot : MONEY) held[slot] = buyer->attr.Get(slot);
    for (const StoredItem& item : Store(game).Items(buyer->id, ItemStore::BAG))
      held[-item.item_id] += item.num;
    return held;
  }

  // The seller lists a bag item at the most a price may be, and has one ingot: the sale would take its
  // balance beyond what a balance holds.
  CSBuyConsignItemReq ListAtTheLimit() {
    const std::optional<StoredItem> item = Store(game).Add(
        seller->id, {.item_id = LISTED_ITEM, .num = 1, .is_bind = 0, .page = ItemStore::BAG, .cell = 0});
    EXPECT_TRUE(item);
    bob->Send(CSConsignItemReq{.item_guid = Identity{item->series}, .item_price = UINT32_MAX});
    EXPECT_TRUE(game.world.SetAttrs(*seller, {{OBJ_ATTR::ACTOR_GOLD, 1}}));
    const Json listings = test::RunControl(control, "game/consign/listings", Json::Object());
    EXPECT_EQ(listings.Size(), 1u);
    return {.item_guid = Identity{item->series},
            .item_handle = static_cast<uint32_t>(listings.At(0)["handle"].AsInt64())};
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* buyer = nullptr;
  Role* seller = nullptr;
  std::optional<test::RoleLine> ann;
  std::optional<test::RoleLine> bob;
};

TEST_F(ShopPricesTest, AHostileCountOrPlaceIsRefusedByEveryShopAndTakesNothing) {
  using event_texts::NO_GOODS;
  using event_texts::SOLD_OUT;
  const struct {
    const char* shop;
    std::function<void()> send;
    std::string tip;                                // What the player is told.
    std::function<bool(test::RoleLine&)> answered;  // The request's own refusal, where it has one.
  } cases[] = {
      {"mall, a count beyond any stack",
       [&] { ann->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = INT32_MAX}); },
       TIP_TOO_MANY_AT_ONCE,
       [](test::RoleLine& line) {
         return line.Received<SCReplyBuyItemResult>() && line.Last<SCReplyBuyItemResult>().is_succeed == 0;
       }},
      {"mall, a negative count", [&] { ann->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = -5}); },
       TIP_NOT_POSSIBLE,
       [](test::RoleLine& line) {
         return line.Received<SCReplyBuyItemResult>() && line.Last<SCReplyBuyItemResult>().is_succeed == 0;
       }},
      {"bag shop, ten pieces a count beyond a stack",
       [&] { ann->Send(CSNpcShopBuy{.item_id = TEN_POTIONS, .item_count = INT16_MAX, .npc_stord_id = 1}); },
       TIP_TOO_MANY_AT_ONCE, nullptr},
      {"bag shop, a negative count",
       [&] { ann->Send(CSNpcShopBuy{.item_id = TEN_POTIONS, .item_count = -1, .npc_stord_id = 1}); },
       TIP_NOT_POSSIBLE, nullptr},
      {"points shop, the largest count, one point short",
       [&] { ann->Send(CSIntegralExchangeBagReq{.index = POINTS_ROW, .count = UINT16_MAX}); }, "积分不足",
       nullptr},
      {"open-server discount, no such pack",
       [&] {
         ann->Send(CSReqOpenServiceDisCountInfo{.opType = CSReqInfoType::BuyItem, .showIndex = NO_PLACE});
       },
       SOLD_OUT, nullptr},
      {"flash sale, no such place", [&] { ann->Send(CSLimitShopRep{.type = 2, .index = NO_PLACE}); },
       NO_GOODS, nullptr},
      {"operating activity stock, no such place",
       [&] { ann->Send(CSReqCommonActOption{.actType = 2, .index = NO_PLACE}); }, SOLD_OUT, nullptr},
      {"carnival stock, no such place",
       [&] { ann->Send(CSReqCombineAct{.actType = CombineActType::LimitShop, .index = NO_PLACE}); }, SOLD_OUT,
       nullptr},
      {"celebration stock, no such place",
       [&] { ann->Send(CSReqQingdianAct{.actType = QingdianActType::LimitShopType, .index = NO_PLACE}); },
       NO_GOODS, nullptr},
      {"consignment, a price the seller cannot hold", [&] { ann->Send(ListAtTheLimit()); }, TIP_NOT_POSSIBLE,
       [](test::RoleLine& line) {
         return line.Received<SCBuyConsignItem>() && line.Last<SCBuyConsignItem>().result == 0;
       }},
  };
  for (const auto& c : cases) {
    ann->Take();
    const std::map<int, double> before = Holdings();
    c.send();
    ann->Take();
    EXPECT_EQ(Holdings(), before) << c.shop;
    {
      EXPECT_THAT(ann->All<SCSystemTipsMsg>(),
                  testing::Contains(testing::Field(&SCSystemTipsMsg::content, c.tip)))
          << c.shop;
    }
    if (c.answered) EXPECT_TRUE(c.answered(*ann)) << c.shop;
  }
  EXPECT_EQ(seller->attr.Get(OBJ_ATTR::ACTOR_GOLD), 1);
}

}  // namespace
}  // namespace ostrel::testserver
