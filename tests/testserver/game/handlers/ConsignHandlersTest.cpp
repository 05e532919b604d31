// The consignment market, served in the process: a listed item leaves its seller's bag, a purchase moves it
// to the buyer and the ingots to the seller in one step, nothing is duplicated or lost, and each refusal
// answers the request's own result with nothing changed and tells its player why.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/ConsignStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/ConsignHandlers.h"
#include "testserver/game/handlers/HeroHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/store/Schema.h"

namespace ostrel::testserver {
namespace {

// The item most tests list and sell. It comes in stacks of two, so one listing moves 2 in the
// holdings.
constexpr uint16_t GEM = 601;
constexpr uint16_t CUFF = 701;  // A piece of the hero's, for its slot 1.
// In ingots. It fits the buyer's 1000, and PRICE - 1 is used as the largest sum that is still too
// little.
constexpr int64_t PRICE = 120;

// Two roles with a line each on an in-memory database: bob sells and starts with no ingots, ann
// buys and starts with 1000. Requests go through the lines, while the store and the control calls
// set up and inspect the state.
class ConsignHandlersTest : public testing::Test {
 protected:
  ConsignHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": [{"item_id": 701, "type": 130}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();
    // No bots are passed, so the listings in these tests are the ones bob makes.
    AddConsignHandlers(game, control, nullptr);
    seller = Add("bob", 0);
    buyer = Add("ann", 1000);
    // The lines are optionals because a RoleLine needs its role, and the roles are made in this
    // body, after the world is loaded and open. The two session numbers must differ.
    bob.emplace(game, *seller, 1);
    ann.emplace(game, *buyer, 2);
    bob->Enter();
    ann->Enter();
  }

  // Creates the account and its role with a bag of five cells. Give and fill_bag look for free
  // cells in the same range, 0 to 5, so the three must change together.
  Role* Add(const std::string& name, double gold) {
    Role* role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}, {OBJ_ATTR::ACTOR_GOLD, gold}}));
    return role;
  }
  // Stores a stack of two in the first free bag cell and returns its series, which the requests
  // use as the item's guid. The caller must leave a cell free; a failed add fails the test and
  // returns 0.
  uint64_t Give(Role& role, uint8_t bind = 0, uint16_t item_id = GEM) {
    const std::optional<int> cell = Store(game).FreeCell(role.id, ItemStore::BAG, 0, 5);
    const std::optional<StoredItem> item = Store(game).Add(
        role.id,
        {.item_id = item_id, .num = 2, .is_bind = bind, .page = ItemStore::BAG, .cell = cell.value_or(0)});
    EXPECT_TRUE(item.has_value());
    return item ? item->series : 0;
  }
  // The gems in each bag and each role's ingots.
  std::map<std::string, double> Holdings() {
    std::map<std::string, double> held;
    for (Role* role : {seller, buyer}) {
      held[role->name + " ingots"] = role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
      held[role->name + " gems"] = 0;
      // Whatever lies in the bag is summed, bound stacks and other items included, so a refusal
      // that moved something else would show as well. Items on the market page are not counted.
      for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
        held[role->name + " gems"] += static_cast<double>(item.num);
    }
    return held;
  }
  // The handle of the last listing in the control call's answer, or 0 when the market is empty.
  // With a single listing it is that one's.
  uint32_t Handle() {
    const Json listings = test::RunControl(control, "game/consign/listings", Json::Object());
    return listings.Size() == 0 ? 0
                                : static_cast<uint32_t>(listings.At(listings.Size() - 1)["handle"].AsInt64());
  }

  // Members are destroyed in reverse order, so the lines go before the game they were built on,
  // and the log capture lasts through the whole life of the game.
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* seller = nullptr;
  Role* buyer = nullptr;
  std::optional<test::RoleLine> bob;
  std::optional<test::RoleLine> ann;
};

TEST_F(ConsignHandlersTest, APurchaseMovesTheItemToTheBuyerAndTheIngotsToTheSellerOnce) {
  const uint64_t gems = Give(*seller);
  std::map<std::string, double> before = Holdings();
  bob->Send(CSConsignItemReq{.item_guid = Identity{gems}, .item_price = PRICE});
  bob->Take();
  EXPECT_EQ(bob->Last<SCConsignItem>().result, 1);
  // Listing takes the 2 gems out of bob's bag and leaves the ingots alone: no fee is expected.
  std::map<std::string, double> listed = before;
  listed["bob gems"] = 0;
  EXPECT_EQ(Holdings(), listed) << "the listed item waits on the market";

  // A purchase names both the item and the listing's handle, so the handle must be read after the
  // listing is made.
  const CSBuyConsignItemReq buy{.item_guid = Identity{gems}, .item_handle = Handle()};
  ann->Send(buy);
  ann->Take();
  EXPECT_EQ(ann->Last<SCBuyConsignItem>().result, 1);
  // Built on the listed state: ann ends with 2 gems and 1000 - 120 = 880 ingots, bob with 0 + 120
  // = 120. Comparing the whole map also catches ingots or gems that appear or vanish elsewhere.
  std::map<std::string, double> sold = listed;
  sold["ann gems"] = 2;
  sold["ann ingots"] -= PRICE;
  sold["bob ingots"] += PRICE;
  EXPECT_EQ(Holdings(), sold);

  ann->Send(buy);  // Bought already: the listing is gone.
  ann->Take();
  EXPECT_EQ(ann->Last<SCBuyConsignItem>().result, 0);
  EXPECT_EQ(Holdings(), sold);
}

TEST_F(ConsignHandlersTest, ARefusedRequestAnswersItsResultAndChangesNothing) {
  const uint64_t gems = Give(*seller);
  const uint64_t bound = Give(*seller, 1);
  bob->Send(CSConsignItemReq{.item_guid = Identity{gems}, .item_price = PRICE});
  bob->Take();
  const uint32_t handle = Handle();
  // A row sends its request, then refused collects the answers and tells whether the result was 0.
  // prepare is optional and defaults to null, so the loop tests it before calling.
  const struct {
    const char* name;
    std::function<void()> send;
    std::function<bool()> refused;
    std::function<void()> prepare = nullptr;
  } cases[] = {
      {"a bound item listed",
       [&] { bob->Send(CSConsignItemReq{.item_guid = Identity{bound}, .item_price = PRICE}); },
       [&] { return bob->Take(), bob->Last<SCConsignItem>().result == 0; }},
      {"an item listed without a price",
       [&] { bob->Send(CSConsignItemReq{.item_guid = Identity{bound}, .item_price = 0}); },
       [&] { return bob->Take(), bob->Last<SCConsignItem>().result == 0; }},
      {"the seller's own listing bought",
       [&] { bob->Send(CSBuyConsignItemReq{.item_guid = Identity{gems}, .item_handle = handle}); },
       [&] { return bob->Take(), bob->Last<SCBuyConsignItem>().result == 0; }},
      {"a listing bought with too few ingots",
       [&] { ann->Send(CSBuyConsignItemReq{.item_guid = Identity{gems}, .item_handle = handle}); },
       [&] {
         // The answers must be taken before Last and Received are asked, which is why the shorter
         // rows do it with a comma in the same return. This refusal also sends the not-enough
         // message beside the result 0.
         ann->Take();
         return ann->Last<SCBuyConsignItem>().result == 0 && ann->Received<SCSendNotEnough>();
       },
       [&] { ASSERT_TRUE(game.world.SetAttrs(*buyer, {{OBJ_ATTR::ACTOR_GOLD, PRICE - 1}})); }},
      {"a running listing taken back as ended",
       [&] {
         // Operation 1 is for a listing that has ended, so it is refused while the listing runs;
         // operation 0 takes a running one back, as the end of this test shows.
         bob->Send(
             CSCancelConsignItemReq{.item_guid = Identity{gems}, .item_handle = handle, .operation = 1});
       },
       [&] { return bob->Take(), bob->Last<SCCancelConsignItem>().result == 0; }},
      {"another's listing taken back",
       [&] {
         // The guid and the handle are both right here, so what is wrong with the request is that
         // ann is not the seller.
         ann->Send(
             CSCancelConsignItemReq{.item_guid = Identity{gems}, .item_handle = handle, .operation = 0});
       },
       [&] { return ann->Take(), ann->Last<SCCancelConsignItem>().result == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs before the holdings are counted, or its own change of ann's ingots to 119 would look
    // like an effect of the refused request.
    if (c.prepare) c.prepare();
    const std::map<std::string, double> before = Holdings();
    c.send();
    EXPECT_TRUE(c.refused());
    EXPECT_EQ(Holdings(), before);
  }
  // Taken back by its seller, the listing comes back to the bag.
  const std::map<std::string, double> before = Holdings();
  // The same listing and handle went through the refused rows, so its success also shows that none
  // of them ended it. bob's bag goes from the 2 bound gems to 4.
  bob->Send(CSCancelConsignItemReq{.item_guid = Identity{gems}, .item_handle = handle, .operation = 0});
  bob->Take();
  EXPECT_EQ(bob->Last<SCCancelConsignItem>().result, 1);
  EXPECT_EQ(Holdings().at("bob gems"), before.at("bob gems") + 2);
  EXPECT_EQ(Handle(), 0u);
}

TEST_F(ConsignHandlersTest, EachRefusalTellsThePlayerWhy) {
  const uint64_t gems = Give(*seller);
  bob->Send(CSConsignItemReq{.item_guid = Identity{gems}, .item_price = PRICE});
  bob->Take();
  const uint32_t handle = Handle();
  // Fills whatever cells are left of the five, so it works on an empty bag as well as on one with
  // items left by an earlier row.
  const auto fill_bag = [&](Role& role) {
    // Bound gems: a stack the unbound ones of the listing cannot go onto.
    while (Store(game).FreeCell(role.id, ItemStore::BAG, 0, 5)) Give(role, 1);
  };
  const CSBuyConsignItemReq buy{.item_guid = Identity{gems}, .item_handle = handle};
  // The rows capture it by reference: the table is built before a row's prepare gives the item,
  // and send reads the series afterwards.
  uint64_t offered = 0;  // The item a row offers, given before the holdings are counted.
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> send;
    test::RoleLine& line;
    std::string tip;
  } cases[] = {
      {"a bound item listed", [&] { offered = Give(*seller, 1); },
       [&] { bob->Send(CSConsignItemReq{.item_guid = Identity{offered}, .item_price = PRICE}); }, *bob,
       "绑定物品无法寄售"},
      {"an eleventh listing",
       [&] {
         // One listing already runs, so nine more make ten. The bag has five cells, so this works
         // because a sent listing is served at once and frees its cell before the next Give.
         for (int listed = 1; listed < 10; ++listed)
           bob->Send(CSConsignItemReq{.item_guid = Identity{Give(*seller)}, .item_price = PRICE});
         bob->Take();
         // The item for the eleventh listing. It is refused and therefore stays in the bag, which
         // a later row has to undo.
         offered = Give(*seller);
       },
       [&] { bob->Send(CSConsignItemReq{.item_guid = Identity{offered}, .item_price = PRICE}); }, *bob,
       "寄售物品数量已达上限"},
      {"one's own listing bought", [] {}, [&] { bob->Send(buy); }, *bob, "不能购买自己寄售的物品"},
      {"a listing bought into a full bag", [&] { fill_bag(*buyer); }, [&] { ann->Send(buy); }, *ann,
       "背包空间不足"},
      {"a listing taken back into a full bag",
       [&] {
         // The gems the eleventh listing left in the bag are a stack the listing would go back onto.
         ASSERT_TRUE(Store(game).Remove(offered));
         // The bound stack from the first row already takes a cell; the rest are filled, so the
         // listing has neither a free cell nor a stack to join.
         fill_bag(*seller);
       },
       [&] {
         bob->Send(
             CSCancelConsignItemReq{.item_guid = Identity{gems}, .item_handle = handle, .operation = 0});
       },
       *bob, "背包空间不足"},
      {"an ended listing bought",
       [&] { test::RunControl(control, "game/consign/end", Json::Object({{"role", "bob"}})); },
       [&] { ann->Send(buy); }, *ann, "该寄售物品已下架"},
  };
  // The rows share one market and run in order, so moving a row can change its answer. ann's bag
  // is still full in the last row, for example, yet the tip expected there is that the listing has
  // ended.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    const std::map<std::string, double> before = Holdings();
    c.send();
    c.line.Take();
    // Compares the text of the last tip on the row's own line, which is the request's, since the
    // set-up has finished by then.
    EXPECT_EQ(c.line.Last<SCSystemTipsMsg>().content, c.tip);
    EXPECT_EQ(Holdings(), before);
  }
}

// The series of the items on one of the role's pages.
std::vector<uint64_t> SeriesOn(Game& game, const Role& role, int page) {
  // Kept in the order the store returns them; the tests compare whole vectors, so a changed order
  // fails as well as a missing or extra item.
  std::vector<uint64_t> series;
  for (const StoredItem& item : Store(game).Items(role.id, page)) series.push_back(item.series);
  return series;
}

// The hero's pieces and the listed items lie on pages of their own: a put-on or a take-off leaves every listing
// with its item on the market, and a purchase takes the listed item and nothing else of its seller's.
TEST_F(ConsignHandlersTest, AHerosPutOnOrTakeOffLeavesTheListingsAndAPurchaseTakesTheListedItemOnly) {
  AddHeroHandlers(game, control);
  // The three are stored in this order, and the later comparisons expect first before second.
  const uint64_t first = Give(*seller), second = Give(*seller), cuff = Give(*seller, 0, CUFF);
  for (const uint64_t gems : {first, second})
    bob->Send(CSConsignItemReq{.item_guid = Identity{gems}, .item_price = PRICE});
  bob->Take();
  // Kept for two uses: its first entry gives the handle for buying the first item, and its full
  // text is compared again after the hero's changes.
  const Json listed = test::RunControl(control, "game/consign/listings", Json::Object());
  ASSERT_EQ(listed.Size(), 2u);
  const uint32_t handle = static_cast<uint32_t>(listed.At(0)["handle"].AsInt64());

  bob->Send(CSHeroActivateReq{});
  bob->Send(CSHeroPutOnEquipReq{.series = Identity{cuff}});
  bob->Take();
  EXPECT_EQ(bob->Last<SCHeroPutOnEquip>().item_data.series.bits, cuff) << "the piece is put on";
  bob->Send(CSHeroPutOffEquipReq{.series = Identity{first}});  // A listed item is none of the hero's.
  // Asks for the hero's list anew, so that what it wears is read after the refused take-off and
  // not from an earlier answer.
  bob->Send(CSGetHeroesListReq{});
  bob->Take();
  EXPECT_FALSE(bob->Received<SCHeroPutOffEquip>());
  const std::vector<ItemRecord> worn = bob->Last<SCIssueOwnedEquipList>().equip_data_list;
  ASSERT_EQ(worn.size(), 1u) << "the hero wears its piece and no listed item";
  EXPECT_EQ(worn[0].series.bits, cuff);
  // Both listed items are still on the market's page while the hero wears the cuff.
  EXPECT_EQ(SeriesOn(game, *seller, ItemStore::MARKET), (std::vector<uint64_t>{first, second}));

  bob->Send(CSHeroPutOffEquipReq{.series = Identity{cuff}});
  bob->Take();
  EXPECT_EQ(bob->Last<SCHeroPutOffEquip>().series.bits, cuff) << "the piece is taken off";
  EXPECT_EQ(SeriesOn(game, *seller, ItemStore::BAG), (std::vector<uint64_t>{cuff}));
  EXPECT_EQ(SeriesOn(game, *seller, ItemStore::MARKET), (std::vector<uint64_t>{first, second}));
  // Comparing the dumped text covers every field the control call reports, the handles, and the
  // order of the listings.
  EXPECT_EQ(test::RunControl(control, "game/consign/listings", Json::Object()).Dump(), listed.Dump())
      << "the listings stay as they were";

  // Bought after the put-on and the take-off, so a handle or an item disturbed by them would show
  // here. bob keeps the cuff in his bag and the second listing on the market.
  ann->Send(CSBuyConsignItemReq{.item_guid = Identity{first}, .item_handle = handle});
  ann->Take();
  ASSERT_EQ(ann->Last<SCBuyConsignItem>().result, 1);
  EXPECT_EQ(Holdings().at("ann gems"), 2);
  EXPECT_EQ(SeriesOn(game, *seller, ItemStore::BAG), (std::vector<uint64_t>{cuff}));
  EXPECT_EQ(SeriesOn(game, *seller, ItemStore::MARKET), (std::vector<uint64_t>{second}));
  EXPECT_TRUE(SeriesOn(game, *seller, ItemStore::HERO).empty());
}

// A store kept when the hero's pieces and the listed items shared a page: the pieces no listing names go to
// the hero's page, each listing whose item still lies on the market stays with it, and a listing whose item a
// hero's change had moved ends, the item left where its seller holds it.
TEST(ConsignMigrationTest, TheHerosPiecesLeaveTheMarketsPageAndEveryItemIsKept) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string path = folder.path() + "old.db";
  {
    // Builds a store with just the first 47 migrations, so its tables have the older shape. The
    // block closes it before the world opens the same file.
    const auto old = Database::Open(path, SchemaMigrations().first(47));
    ASSERT_TRUE(old);
    old->Sql().exec("INSERT INTO accounts (name) VALUES ('bob')");
    // The item and listing rows below refer to this role as 1001, and so does the reading at the
    // end.
    old->Sql().exec("INSERT INTO roles (account_id, name, scene_id, created_at) VALUES (1, 'bob', 1, 0)");
    // Series 1, 2 and 4 lie on the shared page -2 and series 3 in the bag, page 0. The listings
    // below name 1, 3 and 4, so 2 is the hero's piece and 3 is the listed item that was moved
    // away.
    old->Sql().exec(
        "INSERT INTO role_items (series, role_id, item_id, num, page, cell) VALUES "
        "(1, 1001, 601, 2, -2, 0), (2, 1001, 701, 1, -2, 1), "
        "(3, 1001, 602, 1, 0, 0), (4, 1001, 603, 1, -2, 2)");
    old->Sql().exec(
        "INSERT INTO consign_listings (handle, role_id, series, price, money_type, end_time) VALUES "
        "(1, 1001, 1, 120, 3, 0), (2, 1001, 3, 130, 3, 0), (3, 1001, 4, 140, 3, 0)");
  }
  // Opening the world brings the file up to the present schema, and it is that step the checks
  // below are about.
  World upgraded;
  ASSERT_TRUE(upgraded.Open(path));
  ItemStore items(upgraded.Store());
  // Pairs of series and cell, so the checks cover where an item lies on its page and not just
  // which page it is on.
  const auto series = [&](int page) {
    std::vector<std::pair<uint64_t, int>> held;
    for (const StoredItem& item : items.Items(1001, page)) held.emplace_back(item.series, item.cell);
    return held;
  };
  using Held = std::vector<std::pair<uint64_t, int>>;
  // Cells are kept as they were: series 4 stays in cell 2 although the piece in cell 1 has left,
  // and that piece is in cell 1 of the hero's page.
  EXPECT_EQ(series(ItemStore::MARKET), (Held{{1, 0}, {4, 2}}));
  EXPECT_EQ(series(ItemStore::HERO), (Held{{2, 1}}));
  EXPECT_EQ(series(ItemStore::BAG), (Held{{3, 0}}));
  std::vector<uint32_t> handles;
  for (const StoredListing& listing : ConsignStore(upgraded.Store()).All()) handles.push_back(listing.handle);
  // Handle 2 is gone because its item, series 3, lies in the bag; handles 1 and 3 keep their
  // numbers.
  EXPECT_EQ(handles, (std::vector<uint32_t>{1, 3}));
}

// A player alone finds the bot's ware whenever it looks: listed once, listed anew when bought or ended.
TEST(ConsignStockTest, ABotKeepsItsWareOnTheMarketForAPlayerAlone) {
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  // The second stock row names a bot that is not in the bots list. It must be passed over with a
  // log line, checked at the end, without stopping the first row from being listed.
  EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({
    "bots": [{"name": "lin", "prof": 2, "sex": 1, "level": 28, "online": true, "scene_id": 1, "x": 1, "y": 1}],
    "consign_stock": [{"bot": "lin", "item_id": 602, "num": 2, "price": 200}, {"bot": "nobody", "item_id": 1}]
  })")));
  EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  game.world.HoldClock();
  AddConsignHandlers(game, control, AddBotHandlers(game, control));
  Role* ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
  ASSERT_TRUE(game.world.SetAttrs(*ann, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
  test::RoleLine line(game, *ann, 1);
  line.Enter();
  // Sends a search without conditions and returns the list by value, so a result stays usable for
  // comparison after later looks.
  const auto look = [&] {
    line.Send(CSSearchConsignItemsReq{});
    line.Take();
    return line.Last<SCSearchConsignItems>().item_list;
  };
  const auto wares = look();
  // One ware from two stock rows: the row without a bot puts nothing on the market.
  ASSERT_EQ(wares.size(), 1U);
  EXPECT_EQ(wares[0].item_data.item_id, 602);
  EXPECT_EQ(wares[0].item_price, 200U);
  EXPECT_EQ(wares[0].seller_name, "lin");
  EXPECT_EQ(look().at(0).item_handle, wares[0].item_handle) << "a running ware is not listed twice";

  line.Send(CSBuyConsignItemReq{.item_guid = wares[0].item_data.series, .item_handle = wares[0].item_handle});
  line.Take();
  ASSERT_EQ(line.Last<SCBuyConsignItem>().result, 1);
  const auto anew = look();
  ASSERT_EQ(anew.size(), 1U);
  // The series is compared, not just the item id, because the new ware is the same kind of item
  // and would otherwise look like the old one.
  EXPECT_NE(anew[0].item_data.series.bits, wares[0].item_data.series.bits) << "a new ware";

  test::RunControl(control, "game/consign/end", Json::Object({{"role", "lin"}}));
  const auto after_end = look();
  ASSERT_EQ(after_end.size(), 1U);
  EXPECT_NE(after_end[0].item_data.series.bits, anew[0].item_data.series.bits) << "a new ware";
  // Counts what the market itself holds, so an ended listing that was merely left out of the
  // search would still be found here.
  EXPECT_EQ(test::RunControl(control, "game/consign/listings", Json::Object()).Size(), 1U)
      << "the ended ware is taken off";
  EXPECT_TRUE(log.Contains("consign_stock: a row without a bot"));
}

}  // namespace
}  // namespace ostrel::testserver
