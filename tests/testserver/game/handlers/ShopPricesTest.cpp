// The seven shops served together in the process with the packaged tables: a hostile count or place sent to
// any shop's buy request, with every balance full, is refused with that request's refusal and takes nothing.
// Every paid request, the shops' and the features', takes its price by the one price rule: one short of it is
// told as the not-enough message of its money and takes nothing, exactly it leaves that money at 0.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/Price.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/CelebrateHandlers.h"
#include "testserver/game/handlers/CircleHandlers.h"
#include "testserver/game/handlers/ConsignHandlers.h"
#include "testserver/game/handlers/DiscountHandlers.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/EventHandlers.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/FlashSaleHandlers.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MergeServerHandlers.h"
#include "testserver/game/handlers/MonthCardHandlers.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/handlers/RefiningExpHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"
#include "testserver/game/handlers/WingEvolHandlers.h"
#include "testserver/game/handlers/WingHandlers.h"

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
    AddMonthCardHandlers(game);
    AddWelfareRewardHandlers(game);
    AddPrayHandlers(game, control);
    AddRefiningExpHandlers(game);
    AddWelfareHandlers(game);
    AddWingEvolHandlers(game, control);
    AddAchieveHandlers(game, control);
    AddWingHandlers(game, control);
    AddCircleHandlers(game, control);
    AddEquipmentHandlers(game, control);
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
    Role* role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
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
    bob->Send(CSConsignItemReq{.item_guid = Identity{item.value().series}, .item_price = UINT32_MAX});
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

TEST_F(ShopPricesTest, EveryPaidRequestOneShortIsToldNotEnoughOfItsMoneyAndExactlyPaidTakesItAll) {
  constexpr int64_t DAY = 86400;
  constexpr int64_t MEDAL_FIRST_STAR = (int64_t{1} << 16) | 1;
  constexpr uint16_t STRENGTHEN_STONE = 1073;
  const struct {
    const char* request;
    Price price;
    std::function<void()> send;
    std::function<void()> state = {};  // What the world holds first; rows keep what those before set.
  } cases[] = {
      {"a mall purchase",
       {.money = INGOTS, .amount = 20},
       [&] { ann->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = 1}); }},
      {"a month card",
       {.money = INGOTS, .amount = 98},
       [&] { ann->Send(CSMonthCardOp{.monthType = 1, .opType = 1}); }},
      {"an ingot fund",
       {.money = INGOTS, .amount = 300},
       [&] { ann->Send(CSBuyJijinType{.buyType = InvestmentType::YbInvestment}); }},
      {"a paid prayer",
       {.money = INGOTS, .amount = 20},
       [&] { ann->Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_YB}); },
       [&] { ann->Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_YB}); }},  // The day's free one.
      {"an experience refining",
       {.money = INGOTS, .amount = 20},
       [&] { ann->Send(CSRefiningExpReq{.refining_exp_type = 1}); }},
      {"a wing evolution buying its feather at the mall's price",
       {.money = INGOTS, .amount = 20},
       [&] { ann->Send(CSWingPromoteJinghua{.is_auto_buy = 1, .repeat_times = 1}); }},
      {"a medal's upgrade",
       {.money = BOUND_COINS, .amount = 20'000},
       [&] { ann->Send(CSAchieveUpgradeMedal{}); },
       [&] {
         EXPECT_TRUE(game.world.SetAttrs(*buyer, {{OBJ_ATTR::CREATURE_LEVEL, 35},
                                                  {OBJ_ATTR::ACTOR_ACHIEVE_VALUE, 40'000},
                                                  {OBJ_ATTR::ACTOR_MEDAL_LEVEL, MEDAL_FIRST_STAR}}));
       }},
      {"a wing feeding buying its five feathers",
       {.money = INGOTS, .amount = 100},
       [&] { ann->Send(CSWingUpgrade{.usGold = 1}); },
       [&] { ann->Send(CSWingUpgrade{}); }},  // Opened.
      {"a soul exchange",
       {.money = COINS, .amount = 40'000},
       [&] { ann->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE}); },
       [&] {
         std::vector<AttrChange> level = RoleProgress::ExperienceSlots(200'000);
         level.push_back({OBJ_ATTR::CREATURE_LEVEL, 95});
         EXPECT_TRUE(game.world.SetAttrs(*buyer, level));
       }},
      {"a strengthening of slot 0 for its stone",
       {.money = BOUND_COINS, .amount = 2'000},
       [&] { ann->Send(CSEquipStrengthen{.type = EQUIP_POS_STRENG_OPTYPE::STRENG, .slot = 0}); },
       [&] {
         ItemStore store = Store(game);
         const int cell = store.FreeCell(buyer->id, ItemStore::BAG, 0, 40).value_or(0);
         EXPECT_TRUE(store.Add(
             buyer->id,
             {.item_id = STRENGTHEN_STONE, .num = 1, .is_bind = 0, .page = ItemStore::BAG, .cell = cell}));
       }},
      {"a make-up sign-in",
       {.money = INGOTS, .amount = 20},
       [&] { ann->Send(CSOnSign{.sign_day = 1}); },
       [&] { EXPECT_TRUE(game.world.SetNow(NOON + 14 * DAY)); }},  // The 15th: the 1st can be made up.
  };
  // Balances that what the requests give cannot fill.
  constexpr double PLENTY = 1'000'000;
  std::vector<AttrChange> plenty;
  for (const uint8_t slot : MONEY) plenty.push_back({slot, PLENTY});
  ASSERT_TRUE(game.world.SetAttrs(*buyer, plenty));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    if (c.state) c.state();
    const bool in_coins = c.price.money == BOUND_COINS;
    const uint8_t slot = PriceSlot(c.price.money).value();
    // One short: bound coins and coins together count for bound coins.
    const double balance = static_cast<double>(c.price.amount - 1);
    ASSERT_TRUE(game.world.SetAttrs(
        *buyer, in_coins ? std::vector<AttrChange>{{slot, balance}, {OBJ_ATTR::ACTOR_COIN, 0}}
                         : std::vector<AttrChange>{{slot, balance}}));
    ann->Take();
    const std::map<int, double> before = Holdings();
    c.send();
    ann->Take();
    EXPECT_EQ(Holdings(), before);
    EXPECT_THAT(ann->All<SCSendNotEnough>(),
                testing::ElementsAre(testing::AllOf(
                    testing::Field(&SCSendNotEnough::currencyType, static_cast<uint8_t>(c.price.money)),
                    testing::Field(&SCSendNotEnough::currencyCount, 1))));
    // Exactly the price: for bound coins the bound coins go first and a coin makes up the rest.
    ASSERT_TRUE(game.world.SetAttrs(
        *buyer, {in_coins ? AttrChange{OBJ_ATTR::ACTOR_COIN, 1} : AttrChange{slot, balance + 1}}));
    ann->Take();
    c.send();
    ann->Take();
    EXPECT_FALSE(ann->Received<SCSendNotEnough>());
    EXPECT_EQ(buyer->attr.Get(slot), 0);
    if (in_coins) EXPECT_EQ(buyer->attr.Get(OBJ_ATTR::ACTOR_COIN), 0);
    ASSERT_TRUE(game.world.SetAttrs(*buyer, {{slot, PLENTY}, {OBJ_ATTR::ACTOR_COIN, PLENTY}}));
  }
}

}  // namespace
}  // namespace ostrel::testserver
