// The item operations of the bag's windows, served in the process: each request is checked against the role's
// bag, money and room, and changes all of it or none.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// The kinds that the rules read; the tables are the data folder's own.
constexpr std::string_view WORLD = R"({"items": [
  {"item_id": 561, "type": 103}, {"item_id": 601, "type": 105}, {"item_id": 1318, "type": 102},
  {"item_id": 1001, "type": 1, "level": 35}, {"item_id": 1002, "type": 2, "level": 45},
  {"item_id": 1003, "type": 4, "level": 85}, {"item_id": 1004, "type": 1, "circle": 1},
  {"item_id": 979, "type": 103, "heal": 30}, {"item_id": 991, "type": 102}]})";
constexpr int POTION = 561;  // Sold by the bag shop, 10 for 2000 bound coins.
constexpr int GEM = 601;     // Sold for 20 ingots.
constexpr int GIFT = 1318;   // Offers 1001 and 1002 to profession 1, 561 and 601 to everyone.
constexpr int SWORD = 1001;
constexpr int DRESS = 1002;
constexpr int OLD_RING = 1003;
constexpr int CIRCLE_SWORD = 1004;
constexpr uint8_t BAG_SHOP = 1;
// Both 0 and 3 are real kinds in these tests (bound coins and ingots), so "no notice" needs a
// value outside them; a plain 0 would read as a lack of bound coins.
constexpr uint8_t NO_MONEY_KIND = 0xFF;

// Each test starts from a fresh in-memory world with one role of profession 1, an empty bag of
// three cells and a line through which requests are sent. Only the item operation handlers are
// registered here, so a test that sends a plain item use over the line has to add the item
// handlers itself.
class ItemOperationsTest : public testing::Test {
 protected:
  // The order matters: the kinds are loaded and the database opened before the role is added, and
  // the line is built last because it needs the role. The bag size is set through SetAttr, which
  // dereferences the role.
  ItemOperationsTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddItemOperationHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    SetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 3);
  }

  // Goes through the world rather than writing to role->attr, so a failed change shows up as a
  // test failure at once.
  void SetAttr(uint8_t slot, double value) { EXPECT_TRUE(game.world.SetAttrs(*role, {{slot, value}})); }
  double Attr(uint8_t slot) const { return role->attr.Get(slot); }

  // Puts a stack straight into the first free cell without any request, and returns its series for
  // later requests. The stack is not marked as bound, so Bag() lists it under the positive id.
  // EXPECT is used since ASSERT cannot stand in a function that returns a value; with no free cell
  // the test is marked as failed and the code goes on with cell 0, and a failed add returns 0.
  uint64_t Give(int item_id, int64_t num = 1, std::array<int32_t, 5> smith = {}) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(role->id, ItemStore::BAG, 0, BagCells(game, line->Session()));
    EXPECT_TRUE(cell);
    const auto added = store.Add(role->id, {.item_id = static_cast<uint16_t>(item_id),
                                            .num = num,
                                            .page = ItemStore::BAG,
                                            .cell = cell.value_or(0),
                                            .smith = smith});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // The bag as (item id, count) pairs, a bound stack counted under the negative id.
  std::vector<std::pair<int, int64_t>> Bag() {
    std::vector<std::pair<int, int64_t>> bag;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG)) {
      // The sign keeps bound and unbound stacks of one kind apart: {-561, 10} is ten bound
      // potions, {561, 5} five unbound ones. The tests compare the whole list, so the order in
      // which the store returns the stacks counts too.
      bag.emplace_back(item.is_bind != 0 ? -item.item_id : item.item_id, item.num);
    }
    return bag;
  }

  // The kind of money of the not-enough notice among what arrived; none when there was none.
  uint8_t MissingMoney() const {
    // The tests rely on this looking only at what the latest Take collected: in the shop's table a
    // case without a notice follows cases that had one.
    return line->Received<SCSendNotEnough>() ? line->Last<SCSendNotEnough>().currencyType : NO_MONEY_KIND;
  }

  // Members are destroyed in reverse order, so the line goes before the game it was built on, and
  // the log, made first, captures errors during the whole life of the game. The role pointer is
  // not owned here; it comes from the world inside the game.
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

// One purchase: the state set up before it, then the bag, the balances and the refusal notices
// expected after it. Since the loop sets every one of these starting values anew, cases do not
// depend on each other.
struct ShopCase {
  const char* name;
  int item_id;
  uint8_t store;
  int open_day;
  int bag_cells;  // One potion stack takes the first.
  double bound_coins;
  double ingots;
  std::vector<std::pair<int, int64_t>> bag;  // After the purchase.
  double bound_coins_after;
  double ingots_after;
  uint8_t missing_money;
  bool bag_full;
};

TEST_F(ItemOperationsTest, TheBagShopSellsWhatItOffersForItsPriceIntoAFreeCell) {
  // Every refused purchase must leave exactly the five unbound potions that the loop hands out.
  const std::vector<std::pair<int, int64_t>> untouched{{POTION, 5}};
  const ShopCase cases[] = {
      {"potions for bound coins",
       POTION,
       BAG_SHOP,
       1,
       3,
       2500,
       0,
       {{POTION, 5}, {-POTION, 10}},
       500,
       0,
       NO_MONEY_KIND,
       false},
      {"a gem for ingots", GEM, BAG_SHOP, 1, 3, 0, 25, {{POTION, 5}, {-GEM, 1}}, 0, 5, NO_MONEY_KIND, false},
      {"too few bound coins", POTION, BAG_SHOP, 1, 3, 1999, 9999, untouched, 1999, 9999, 0, false},
      {"too few ingots", GEM, BAG_SHOP, 1, 3, 0, 19, untouched, 0, 19, 3, false},
      {"a full bag", GEM, BAG_SHOP, 1, 1, 0, 25, untouched, 0, 25, NO_MONEY_KIND, true},
      {"an item on sale from day 3", 602, BAG_SHOP, 2, 3, 0, 100, untouched, 0, 100, NO_MONEY_KIND, false},
      {"the same item on day 3",
       602,
       BAG_SHOP,
       3,
       3,
       0,
       100,
       {{POTION, 5}, {-602, 1}},
       0,
       40,
       NO_MONEY_KIND,
       false},
      {"an item not sold", SWORD, BAG_SHOP, 1, 3, 9999, 9999, untouched, 9999, 9999, NO_MONEY_KIND, false},
      {"a store that is not", POTION, 9, 1, 3, 9999, 9999, untouched, 9999, 9999, NO_MONEY_KIND, false},
  };
  // All cases share one role, so the bag is emptied and the calendar, the bag size and both
  // balances are set again for each.
  for (const ShopCase& shop : cases) {
    SCOPED_TRACE(shop.name);
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      Store(game).Remove(item.series);
    // This runs while the previous case's bag size still holds, which works because the bag has
    // just been emptied and no case has fewer than one cell.
    Give(POTION, 5);
    // The day decides whether 602 is on sale: on day 2 the request changes nothing, on day 3 it
    // costs 60 of the 100 ingots and leaves 40.
    game.world.SetCalendar(shop.open_day, 0);
    SetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, shop.bag_cells);
    SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, shop.bound_coins);
    SetAttr(OBJ_ATTR::ACTOR_GOLD, shop.ingots);
    // The count is of offers, not pieces: one offer of potions is ten of them, so 2500 bound coins
    // become 500 and the bag gains a stack of ten.
    line->Send(CSNpcShopBuy{
        .item_id = static_cast<int16_t>(shop.item_id), .item_count = 1, .npc_stord_id = shop.store});
    const std::vector<uint16_t> answer = line->Take();
    EXPECT_EQ(Bag(), shop.bag);
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), shop.bound_coins_after);
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), shop.ingots_after);
    EXPECT_EQ(MissingMoney(), shop.missing_money);
    EXPECT_EQ(std::ranges::count(answer, SCBagIsNotEnough::MSG_TYPE), shop.bag_full ? 1 : 0);
    // A sale always adds a second entry to the expected bag, because bought goods are bound and do
    // not join the unbound potions already there. A refusal leaves one entry, and then neither a
    // new item nor a balance change may be sent.
    const bool bought = shop.bag.size() > 1;
    EXPECT_EQ(std::ranges::count(answer, SCAddOneItemToBag::MSG_TYPE), bought ? 1 : 0);
    EXPECT_EQ(std::ranges::count(answer, SCMainRoleAttrChange::MSG_TYPE), bought ? 1 : 0);
  }
  // More pieces than a stack holds are not sold at once.
  SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 1e9);
  // 6554 offers of ten are 65540 pieces, the first multiple of ten above 65535, the largest 16-bit
  // number. They would cost 13,108,000, far below the billion carried, so money cannot be the
  // reason for the refusal.
  line->Send(CSNpcShopBuy{.item_id = POTION, .item_count = 6554, .npc_stord_id = BAG_SHOP});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Told why.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), 1e9);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// Coins and bound coins are one balance: a price in bound coins takes the coins for what they do not cover.
TEST_F(ItemOperationsTest, APriceInBoundCoinsTakesCoinsForTheRest) {
  // 1500 bound coins and 400 coins make 1900 against a price of 2000. The notice names the missing
  // 100, not the whole price, and its kind is that of the price, 0.
  SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 1500);
  SetAttr(OBJ_ATTR::ACTOR_COIN, 400);
  line->Send(CSNpcShopBuy{.item_id = POTION, .item_count = 1, .npc_stord_id = BAG_SHOP});
  line->Take();
  EXPECT_EQ(MissingMoney(), 0);
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 100);
  EXPECT_THAT(Bag(), IsEmpty());

  // The refusal took nothing, so the 1500 bound coins are still there. They are spent first, then
  // 500 of the 600 coins, which leaves 0 and 100.
  SetAttr(OBJ_ATTR::ACTOR_COIN, 600);
  line->Send(CSNpcShopBuy{.item_id = POTION, .item_count = 1, .npc_stord_id = BAG_SHOP});
  line->Take();
  EXPECT_THAT(Bag(), ElementsAre(Pair(-POTION, 10)));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), 0);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 100);
}

// One choice from a gift. The index counts along the gift's whole list, not only along the rewards
// open to the role: profession 2 takes the gems with 4 and is refused at 1, the sword of
// profession 1.
struct GiftCase {
  const char* name;
  int profession;
  int gifts;      // In one stack; none when 0.
  int bag_cells;  // The gift's stack and a potion take the first two.
  uint8_t index;
  std::vector<std::pair<int, int64_t>> bag;  // After the choice.
  bool opened;
  bool bag_full;
};

TEST_F(ItemOperationsTest, ARecoveryItemHealsUpToTheMaximum) {
  constexpr int SUN_WATER = 979;  // Heals 30.
  SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 100);
  SetAttr(OBJ_ATTR::CREATURE_HP, 50);
  const uint64_t series = Give(SUN_WATER, 2);
  // UseItem is called directly because the fixture does not register the handler of this request.
  // The first use lifts 50 to 80; the second would reach 110 and is held at the maximum of 100.
  // The series stays the same while the stack shrinks.
  UseItem(game, line->Session(), CSUseItemReq{.series = {series}});
  EXPECT_EQ(Attr(OBJ_ATTR::CREATURE_HP), 80);
  UseItem(game, line->Session(), CSUseItemReq{.series = {series}});
  EXPECT_EQ(Attr(OBJ_ATTR::CREATURE_HP), 100);
  EXPECT_THAT(Bag(), IsEmpty());
  // The potion's row in WORLD has no heal value, so the health must stay at 50. Whether the potion
  // is used up is not checked here.
  const uint64_t potion = Give(POTION);  // No heal of its own.
  SetAttr(OBJ_ATTR::CREATURE_HP, 50);
  UseItem(game, line->Session(), CSUseItemReq{.series = {potion}});
  EXPECT_EQ(Attr(OBJ_ATTR::CREATURE_HP), 50);
}

// The bag's use button: an item that does something when used is used up; one that does nothing (a gem) is
// kept, and so is a use of an item that is not in the bag; either refusal is told.
TEST_F(ItemOperationsTest, AUseThatDoesNothingIsRefusedAndToldAndTakesNothing) {
  constexpr int SUN_WATER = 979;  // Heals 30.
  ControlRegistry control;
  // Without this the use requests sent over the line below would have no handler.
  AddItemHandlers(game, control);
  SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 100);
  SetAttr(OBJ_ATTR::CREATURE_HP, 50);
  const uint64_t water = Give(SUN_WATER, 2);
  const uint64_t gem = Give(GEM, 3);
  constexpr int TELEPORT_STONE = 991;  // Its use opens the client's window of destinations.
  const uint64_t stone = Give(TELEPORT_STONE, 2);
  // One use of an item. These cases run in order on one bag that is never reset, so each expected
  // bag continues from the case before: the second leaves one water, and the third and fourth
  // still show that one. Moving a case means changing the bags of those after it.
  struct UseCase {
    const char* name;
    uint64_t series;
    uint8_t result;
    const char* tip;  // None when empty.
    int32_t code;     // The result code told instead of a tip; none when 0.
    std::vector<std::pair<int, int64_t>> bag;
  };
  const UseCase cases[] = {
      {"a gem, which has no use of its own",
       gem,
       0,
       TIP_NO_USE_OF_ITS_OWN,
       0,
       {{SUN_WATER, 2}, {GEM, 3}, {TELEPORT_STONE, 2}}},
      {"a recovery item", water, 1, "", 0, {{SUN_WATER, 1}, {GEM, 3}, {TELEPORT_STONE, 2}}},
      {"the teleport stone", stone, 1, "", 0, {{SUN_WATER, 1}, {GEM, 3}, {TELEPORT_STONE, 1}}},
      {"an item not in the bag",
       424242,
       0,
       TIP_NOT_IN_BAG,
       0,
       {{SUN_WATER, 1}, {GEM, 3}, {TELEPORT_STONE, 1}}},
  };
  for (const UseCase& use : cases) {
    SCOPED_TRACE(use.name);
    // Drops whatever is still waiting, so that the checks below see only the answer to this use.
    line->Take();
    line->Send(CSUseItemReq{.series = {use.series}});
    line->Take();
    ASSERT_TRUE(line->Received<SCUseItemResult>());
    EXPECT_EQ(line->Last<SCUseItemResult>().result, use.result);
    // The tip is a C string, so it is tested by its first character; an empty one means that no
    // tip may arrive at all.
    EXPECT_EQ(line->Received<SCSystemTipsMsg>(), *use.tip != '\0');
    if (*use.tip != '\0') EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, use.tip);
    // Every case has code 0, so this checks that no such notice is sent, whether the use succeeds
    // or is refused.
    EXPECT_EQ(line->Received<SCNoticeNumAck>(), use.code != 0);
    if (use.code != 0) EXPECT_EQ(line->Last<SCNoticeNumAck>().result, use.code);
    EXPECT_EQ(Bag(), use.bag);
  }
  // Of the four uses only the water heals, once: 50 + 30.
  EXPECT_EQ(Attr(OBJ_ATTR::CREATURE_HP), 80);
}

TEST_F(ItemOperationsTest, ADeadRoleCannotDrinkARecoveryItemAndIsToldWhy) {
  constexpr int SUN_WATER = 979;
  SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 100);
  // Zero health is what makes the role dead. The maximum is set above it, so the refusal is not
  // due to full health.
  SetAttr(OBJ_ATTR::CREATURE_HP, 0);
  const uint64_t series = Give(SUN_WATER, 2);
  line->Take();
  UseItem(game, line->Session(), CSUseItemReq{.series = {series}});
  line->Take();
  // The refusal still answers with a result, here 0, next to the tip, and both waters stay in the
  // bag.
  EXPECT_TRUE(line->Received<SCUseItemResult>());
  EXPECT_EQ(Attr(OBJ_ATTR::CREATURE_HP), 0);
  EXPECT_THAT(Bag(), ElementsAre(Pair(SUN_WATER, 2)));
  EXPECT_EQ(line->Last<SCUseItemResult>().result, 0);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "死亡状态下无法使用该物品");
}

TEST_F(ItemOperationsTest, AGiftIsOpenedForTheChosenRewardOfferedToTheRole) {
  const GiftCase cases[] = {
      {"the role's profession's sword", 1, 2, 3, 1, {{GIFT, 1}, {POTION, 1}, {-SWORD, 1}}, true, false},
      {"a reward for everyone", 2, 2, 3, 4, {{GIFT, 1}, {POTION, 1}, {-GEM, 2}}, true, false},
      {"another profession's sword", 2, 2, 3, 1, {{GIFT, 2}, {POTION, 1}}, false, false},
      {"no such reward", 1, 2, 3, 7, {{GIFT, 2}, {POTION, 1}}, false, false},
      {"no gift in the bag", 1, 0, 3, 3, {{POTION, 1}}, false, false},
      {"a full bag", 1, 2, 2, 3, {{GIFT, 2}, {POTION, 1}}, false, true},
      {"a full bag but the last gift", 1, 1, 2, 3, {{-POTION, 20}, {POTION, 1}}, true, false},
  };
  // The gift goes in first and the potion second, so their cells are known. With two cells and two
  // gifts, using one frees no cell and the reward has no room. With a single gift its cell is
  // freed, and the 20 bound potions take it, which is why they are listed before the unbound one.
  for (const GiftCase& gift : cases) {
    SCOPED_TRACE(gift.name);
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      Store(game).Remove(item.series);
    // Set before anything is given, as Give looks for a free cell within this size; both stacks
    // fit in the smallest bag used, two cells.
    SetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, gift.bag_cells);
    SetAttr(OBJ_ATTR::ACTOR_PROF, gift.profession);
    if (gift.gifts > 0) Give(GIFT, gift.gifts);
    Give(POTION, 1);
    line->Send(CSUseItemGift{.item_id = GIFT, .index = gift.index});
    const std::vector<uint16_t> answer = line->Take();
    EXPECT_EQ(Bag(), gift.bag);
    // A result is expected in each case, 1 for an opened gift and 0 for a refusal, so the client
    // is never left without an answer.
    EXPECT_EQ(line->Last<SCUseItemResult>().result, gift.opened ? 1 : 0);
    EXPECT_EQ(std::ranges::count(answer, SCBagIsNotEnough::MSG_TYPE), gift.bag_full ? 1 : 0);
    EXPECT_EQ(std::ranges::count(answer, SCAddOneItemToBag::MSG_TYPE), gift.opened ? 1 : 0);
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ItemOperationsTest, RecyclingTakesEveryPieceForItsBandsExperienceOrNone) {
  SetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, 30);
  const uint64_t sword = Give(SWORD), dress = Give(DRESS), ring = Give(OLD_RING), circle = Give(CIRCLE_SWORD);
  // The same kind as the plain sword, but with a value in its smith data, which alone makes it
  // unfit for recycling.
  const uint64_t washed = Give(SWORD, 1, {0x10005, 0, 0, 0, 0}), potion = Give(POTION);
  const uint64_t other =
      Store(game)
          .Add(game.world.AddRole(role->account_id, {.name = "bob"})->id, {.item_id = SWORD, .num = 1})
          ->series;
  line->Take();

  struct Refused {
    const char* name;
    std::vector<uint64_t> series;
  };
  // Where a bad piece is listed with the good sword, the sword must survive too: the list is
  // checked as a whole before any piece is taken. The last two cases cover a list naming the sword
  // twice, which must not be paid twice, and an empty list.
  for (const Refused& refused :
       {Refused{"a piece of another role", {sword, other}}, Refused{"a washed piece", {sword, washed}},
        Refused{"no equipment", {potion}}, Refused{"above every level band", {ring}},
        Refused{"a circle band not open yet", {circle}}, Refused{"one piece twice", {sword, sword}},
        Refused{"nothing", {}}}) {
    SCOPED_TRACE(refused.name);
    std::vector<Identity> list;
    for (const uint64_t series : refused.series) list.push_back({series});
    line->Send(CSEquipRecycle{.equip_t = list});
    EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Told why.
  }
  // Sword, dress, ring, circle sword, washed sword and potion; the other role's sword is not in
  // this bag.
  EXPECT_EQ(Bag().size(), 6U);

  line->Send(CSEquipRecycle{.equip_t = {{sword}, {dress}}});
  EXPECT_THAT(line->Take(), ElementsAre(SCMainRoleAttrChange::MSG_TYPE, SCDeleteOneItem::MSG_TYPE,
                                        SCDeleteOneItem::MSG_TYPE, SCEquipRecycleResult::MSG_TYPE));
  // A sword of level 35 gives 10000 in the band up to 40, a dress of level 45 13000 in the band up to 50,
  // which the level table credits as any gain of experience.
  RoleProgress progress(game.world);
  // Guards the next checks: if level 30 needed 23,000 or less, the gain would raise the level and
  // the leftover experience would be a different number.
  ASSERT_GT(progress.Need(30), 23'000);
  EXPECT_EQ(RoleProgress::ExperienceOf(*role), 23'000);
  EXPECT_EQ(Attr(OBJ_ATTR::CREATURE_LEVEL), 30);
  EXPECT_EQ(Store(game).Find(role->id, sword), std::nullopt);
  EXPECT_EQ(Store(game).Find(role->id, dress), std::nullopt);

  // From day 3 the circle band is open; below level 30 nothing is recycled.
  game.world.SetCalendar(3, 0);
  // The band is open by now, so the only thing left to refuse the circle sword is the level, as
  // the tip's text confirms.
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, 29);
  line->Send(CSEquipRecycle{.equip_t = {{circle}}});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "30级才能回收装备");
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, 30);
  // The refusal kept the circle sword, so the same request works once the level is back at 30. The
  // role still has the 23,000 from before, and the sword adds 1,250,000.
  line->Send(CSEquipRecycle{.equip_t = {{circle}}});
  // Enough for a new level: the role rises by the level table and keeps what is left over.
  const std::vector<AttrChange> rise = progress.AfterGain(30, 23'000, 1'250'000);
  EXPECT_THAT(line->Take(), ElementsAre(SCMainRoleAttrChange::MSG_TYPE, SCMainRoleLevelUp::MSG_TYPE,
                                        SCDeleteOneItem::MSG_TYPE, SCEquipRecycleResult::MSG_TYPE));
  // The expected values come from the level table itself, so changed table figures do not break
  // the test as long as the gain still raises the level, which the next check requires.
  for (const AttrChange& change : rise) EXPECT_EQ(Attr(change.index), change.value) << int{change.index};
  EXPECT_GT(Attr(OBJ_ATTR::CREATURE_LEVEL), 30);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ItemOperationsTest, StorageCellsBeyondTheFirstPageCostIngots) {
  // The record holds two numbers: the open storage cells in the upper 16 bits and something else
  // in the lower ones. A purchase must keep the lower half, so it starts with a value that would
  // be missed.
  const double low_bits = 7;  // The lower half of the record is not the storage's.
  SetAttr(OBJ_ATTR::ACTOR_STALL_GRID_COUNT, low_bits);
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  // The 25 cells of the first page are free; cells 26 to 37 cost 25 each, 38 costs 50.
  line->Send(CSStorageBuyCell{.cell_id = 38});
  EXPECT_THAT(line->Take(), ElementsAre(SCSendNotEnough::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 3);
  // Buying a cell opens all those before it as well, so the price is the sum for cells 26 to 38:
  // 12 × 25 + 50 = 350, of which 250 are missing.
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 12 * 25 + 50 - 100);
  line->Send(CSStorageBuyCell{.cell_id = 76});  // Beyond the three pages.
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100);

  // Opens 26, 27 and 28 for 75 ingots and leaves 25. The record becomes 28 × 65536 + 7 = 1835015.
  line->Send(CSStorageBuyCell{.cell_id = 28});
  EXPECT_THAT(line->Take(), ElementsAre(SCMainRoleAttrChange::MSG_TYPE));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 25);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_STALL_GRID_COUNT), (28 << 16) + low_bits);
  // Both requests are sent before one Take, so the answers come in order: a tip for the open cell,
  // which costs nothing, then the change for cell 29, which takes the last 25 ingots.
  line->Send(CSStorageBuyCell{.cell_id = 28});  // Open already.
  line->Send(CSStorageBuyCell{.cell_id = 29});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE, SCMainRoleAttrChange::MSG_TYPE));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 0);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ItemOperationsTest, CoinsAreThrownAwayUpToThoseCarriedAndTheBagDoesNotGrow) {
  SetAttr(OBJ_ATTR::ACTOR_COIN, 100);
  // One coin too many is answered as missing money, while zero is an invalid amount and gets a
  // tip; neither changes the 100 coins.
  line->Send(CSDiscardGoldReq{.num = 101});
  line->Send(CSDiscardGoldReq{.num = 0});
  EXPECT_THAT(line->Take(), ElementsAre(SCSendNotEnough::MSG_TYPE, SCSystemTipsMsg::MSG_TYPE));
  line->Send(CSDiscardGoldReq{.num = 40});
  EXPECT_THAT(line->Take(), ElementsAre(SCMainRoleAttrChange::MSG_TYPE));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 60);

  // The question about the cost and the request to expand both get the same kind of answer, saying
  // that the bag cannot be expanded, and the three cells stay.
  line->Send(CSGetExpandBagCost{.expand_num = 5});
  line->Send(CSExpandBagReq{.expand_num = 5});
  EXPECT_THAT(line->Take(), ElementsAre(SCExpandBagCost::MSG_TYPE, SCExpandBagCost::MSG_TYPE));
  EXPECT_EQ(line->Last<SCExpandBagCost>().is_can_expand, 0);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT), 3);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ItemOperationsTest, AFailingWriteChangesNeitherTheBagNorTheMoney) {
  Give(POTION, 5);
  // The balance is set before the trigger below exists, as the trigger would stop this write as
  // well.
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  line->Take();
  // Only writes to the role's attributes fail, while the bag's own table still accepts them.
  // SQLite's ABORT undoes just the failing statement and keeps earlier ones of the transaction, so
  // the added gem disappears only if the game rolls back the whole purchase.
  game.world.Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE INSERT ON role_attrs BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
      "END");
  line->Send(CSNpcShopBuy{.item_id = GEM, .item_count = 1, .npc_stord_id = BAG_SHOP});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Told to try again, nothing else.
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, TIP_TRY_AGAIN);
  EXPECT_THAT(Bag(), ElementsAre(Pair(POTION, 5)));
  // Reads the role in memory, which must not show the price as paid when the database refused it.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100);
  // Unlike a refusal, which other tests expect to leave the log without errors, a failed write has
  // to be logged.
  EXPECT_THAT(log.Errors(), Not(IsEmpty()));
}

}  // namespace
}  // namespace ostrel::testserver
