// The worn equipment, served in the process: a bag piece is put on and taken off over the role's bag in the
// store, and a request the role may not make changes nothing.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/WearHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Checks how worn equipment moves between a role's bag and its worn slots. Pieces are put straight
// into the store, requests go in over ann's line, and the result is read from two sides: the
// messages drained with Take, and the pages of the store. Both are compared in order, so an extra
// message or a piece in another cell fails a test. Refused requests are matched against the
// captured log as well, since several of them send the same kind of tip.
constexpr std::string_view WORLD = R"({"items": [
  {"item_id": 561, "type": 103}, {"item_id": 1001, "type": 1, "level": 10},
  {"item_id": 1002, "type": 1, "level": 10}, {"item_id": 1003, "type": 7},
  {"item_id": 1004, "type": 1, "level": 50}, {"item_id": 1005, "type": 2, "job": 2},
  {"item_id": 1006, "type": 2, "sex": 1}, {"item_id": 1007, "type": 3, "circle": 1},
  {"item_id": 1008, "type": 2, "sex": 2, "job": 1}, {"item_id": 1009, "type": 29}]})";
constexpr int POTION = 561;
constexpr int SWORD = 1001;
constexpr int BETTER_SWORD = 1002;
constexpr int RING = 1003;
constexpr int HIGH_SWORD = 1004;     // Level 50.
constexpr int MAGE_DRESS = 1005;     // Profession 2.
constexpr int FEMALE_DRESS = 1006;   // Sex 1.
constexpr int CIRCLE_HELMET = 1007;  // One reincarnation.
constexpr int WARRIOR_DRESS = 1008;  // Profession 1, either sex.
constexpr int MIND_PIECE = 1009;     // Stays on once worn.
// The slot follows the item's type: here type 1 lands in slot 0, type 2 in slot 1 and type 29 in
// slot 29. Type 7 has two slots, and the request's seat picks between them: seat 0 gives 7, seat 1
// gives 8.
constexpr int WEAPON_SLOT = 0, DRESS_SLOT = 1, RING_LEFT = 7, RING_RIGHT = 8, MIND_SLOT = 29;

// Ann is of profession 1, sex 0 and level 20, with a bag of 3 cells; the pieces in the table are
// chosen to pass or fail against these values. Changing one of them shifts which refusals are
// reached.
class WearHandlersTest : public testing::Test {
 protected:
  // The tables are loaded and the store opened before the roles are added to the world. Ann's line
  // is made last because it needs her role, which is why it is an optional.
  WearHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddWearHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    other = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 3}, {OBJ_ATTR::CREATURE_LEVEL, 20}}));
  }

  // Puts one piece into the first free bag cell and answers its series, or 0 when the store does
  // not take it. It writes to the store directly, so no message reaches the line and a test's next
  // Take shows only what its requests caused.
  uint64_t Give(int item_id, const Role* owner = nullptr) {
    // A default argument cannot name the member `role`, so null stands for ann.
    owner = owner != nullptr ? owner : role;
    ItemStore store = Store(game);
    // The 3 matches the bag cells set for ann in the constructor; change both together. A full bag
    // fails the check below, and value_or then keeps the empty optional from being read.
    const auto cell = store.FreeCell(owner->id, ItemStore::BAG, 0, 3);
    EXPECT_TRUE(cell);
    const auto added = store.Add(owner->id, {.item_id = static_cast<uint16_t>(item_id),
                                             .num = 1,
                                             .page = ItemStore::BAG,
                                             .cell = cell.value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // (item id, cell) of one page.
  std::vector<std::pair<int, int>> Page(int page) {
    // Plain pairs let a test compare item and cell at once with Pair. For the worn page the cell
    // is the slot.
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, page))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  std::vector<std::pair<int, int>> Worn() { return Page(ItemStore::WORN); }
  std::vector<std::pair<int, int>> Bag() { return Page(ItemStore::BAG); }

  // Only sends the request: the answers stay on the line until a test calls Take, which is why
  // tests drain it before the step they check.
  void Wear(uint64_t series, uint8_t seat = 0) {
    line->Send(CSFitOutEquip{.series = {series}, .seat = seat});
  }
  void TakeOff(uint64_t series) { line->Send(CSTakeOffEquip{.series = {series}}); }

  test::TempDir folder;
  // Members are destroyed in reverse order, so the line goes before the game it was made with, and
  // the folder outlasts both. The two role pointers are borrowed from the world.
  Game game;
  Role* role = nullptr;
  Role* other = nullptr;
  std::optional<test::RoleLine> line;
};

// The potion takes cell 0 and the sword cell 1, so the potion left at 0 shows that wearing empties
// just the sword's cell and does not shift the rest.
TEST_F(WearHandlersTest, ABagPieceIsWornAndListed) {
  Give(POTION);
  const uint64_t sword = Give(SWORD);
  Wear(sword);
  EXPECT_THAT(line->Take(), ElementsAre(SCDeleteOneItem::MSG_TYPE, SCOneEquip::MSG_TYPE));
  EXPECT_EQ(line->Last<SCDeleteOneItem>().series.bits, sword);
  const ItemRecord worn = line->Last<SCOneEquip>().equip;
  EXPECT_EQ(worn.series.bits, sword);
  EXPECT_EQ(worn.item_id, SWORD);
  EXPECT_THAT(Worn(), ElementsAre(Pair(SWORD, WEAPON_SLOT)));
  EXPECT_THAT(Bag(), ElementsAre(Pair(POTION, 0)));

  line->Send(CSGetOwnEquipInfo{});
  EXPECT_THAT(line->Take(), ElementsAre(SCEquipList::MSG_TYPE));
  const auto list = line->Last<SCEquipList>().equip_list;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].series.bits, sword);
}

// Wearing the first sword frees cell 0, which the first potion takes; the better sword gets 1 and
// the second potion 2. With no cell free, the swap works only if the new sword leaves cell 1
// before the old one is put there.
TEST_F(WearHandlersTest, TheWornPieceGoesBackToTheBagWhenAnotherTakesItsSlot) {
  const uint64_t sword = Give(SWORD);
  Wear(sword);
  Give(POTION);
  const uint64_t better = Give(BETTER_SWORD);
  Give(POTION);  // The bag is full: the old piece takes the cell that the new one leaves.
  line->Take();
  Wear(better);
  EXPECT_THAT(line->Take(),
              ElementsAre(SCDeleteOneItem::MSG_TYPE, SCOneEquip::MSG_TYPE, SCAddOneItemToBag::MSG_TYPE));
  EXPECT_EQ(line->Last<SCOneEquip>().equip.series.bits, better);
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().equip.series.bits, sword);
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().reason, ItemGetType::TakeOffItem);
  EXPECT_THAT(Worn(), ElementsAre(Pair(BETTER_SWORD, WEAPON_SLOT)));
  EXPECT_THAT(Bag(), ElementsAre(Pair(POTION, 0), Pair(SWORD, 1), Pair(POTION, 2)));
}

// Both rings have the same item id, so slots 7 and 8 tell them apart in the store, and hand_pos 0
// and 1 in the list.
TEST_F(WearHandlersTest, RingsAreWornOnTheSeatsHand) {
  const uint64_t left = Give(RING), right = Give(RING);
  Wear(left, 0);
  Wear(right, 1);
  EXPECT_THAT(Worn(), ElementsAre(Pair(RING, RING_LEFT), Pair(RING, RING_RIGHT)));
  line->Take();
  line->Send(CSGetOwnEquipInfo{});
  line->Take();
  const auto list = line->Last<SCEquipList>().equip_list;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].hand_pos, 0);
  EXPECT_EQ(list[1].hand_pos, 1);
}

// One refused request: `name` becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores; `why` is a piece of the expected log text.
struct Refusal {
  const char* name;
  int item_id;
  uint8_t seat;
  const char* why;
};

// The base fixture is a plain testing::Test, so the parameter interface is added beside it for
// TEST_P.
class WearRefusalTest : public WearHandlersTest, public testing::WithParamInterface<Refusal> {};

// The piece is alone in the bag, so it must still be in cell 0 afterwards, with nothing worn and a
// single tip sent.
TEST_P(WearRefusalTest, IsToldAndChangesNothing) {
  const Refusal& refusal = GetParam();
  const uint64_t piece = Give(refusal.item_id);
  test::LogCapture log;
  Wear(piece, refusal.seat);
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_THAT(Worn(), IsEmpty());
  EXPECT_THAT(Bag(), ElementsAre(Pair(refusal.item_id, 0)));
  EXPECT_TRUE(log.Contains(refusal.why));
}

// A row should break one rule only, or another check could answer first with a different reason.
// The ring, for instance, has no level or profession of its own, and fails by seat 2 alone.
INSTANTIATE_TEST_SUITE_P(
    Wear, WearRefusalTest,
    testing::Values(Refusal{"NotEquipment", POTION, 0, "not a piece of equipment"},
                    Refusal{"NoSuchSeat", RING, 2, "no such seat"},
                    Refusal{"LevelTooLow", HIGH_SWORD, 0, "the level is too low"},
                    Refusal{"OtherProfession", MAGE_DRESS, 0, "another profession's piece"},
                    Refusal{"OtherSex", FEMALE_DRESS, 0, "the other sex's piece"},
                    Refusal{"NoReincarnation", CIRCLE_HELMET, 0, "too few reincarnations"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(WearHandlersTest, APieceForTheRolesProfessionAndEitherSexIsWorn) {
  Wear(Give(WARRIOR_DRESS));
  EXPECT_THAT(Worn(), ElementsAre(Pair(WARRIOR_DRESS, DRESS_SLOT)));
}

// The piece lies in bob's bag while ann sends its series. Two different log texts are expected, so
// the line logged for the first request cannot satisfy the check on the second.
TEST_F(WearHandlersTest, AnotherRolesPieceIsNeitherWornNorTakenOff) {
  const uint64_t theirs = Give(SWORD, other);
  test::LogCapture log;
  Wear(theirs);
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(log.Contains("no such bag item"));
  TakeOff(theirs);
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(log.Contains("no such worn piece"));
  EXPECT_THAT(Store(game).Items(other->id, ItemStore::BAG), testing::SizeIs(1));
}

// The potion holds cell 0 and wearing the sword has emptied cell 1, so 1 is the first free cell
// when it comes off.
TEST_F(WearHandlersTest, APieceTakenOffGoesToTheFirstFreeCell) {
  Give(POTION);
  const uint64_t sword = Give(SWORD);
  Wear(sword);
  line->Take();
  TakeOff(sword);
  EXPECT_THAT(line->Take(), ElementsAre(SCTakeOffOneEquip::MSG_TYPE, SCAddOneItemToBag::MSG_TYPE));
  EXPECT_EQ(line->Last<SCTakeOffOneEquip>().series.bits, sword);
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().equip.series.bits, sword);
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().reason, ItemGetType::TakeOffItem);
  EXPECT_THAT(Worn(), IsEmpty());
  EXPECT_THAT(Bag(), ElementsAre(Pair(POTION, 0), Pair(SWORD, 1)));
}

// The sword leaves cell 0 when worn, so three potions fill cells 0 to 2. The refusal comes as the
// bag's own message in place of the usual tip, and the sword stays in its slot.
TEST_F(WearHandlersTest, ATakeOffIntoAFullBagIsRefusedWithTheBagsNotice) {
  const uint64_t sword = Give(SWORD);
  Wear(sword);
  Give(POTION);
  Give(POTION);
  Give(POTION);
  line->Take();
  test::LogCapture log;
  TakeOff(sword);
  EXPECT_THAT(line->Take(), ElementsAre(SCBagIsNotEnough::MSG_TYPE));
  EXPECT_TRUE(log.Contains("the bag is full"));
  EXPECT_THAT(Worn(), ElementsAre(Pair(SWORD, WEAPON_SLOT)));
}

TEST_F(WearHandlersTest, APieceThatStaysOnIsNotTakenOff) {
  const uint64_t mind = Give(MIND_PIECE);
  Wear(mind);
  line->Take();
  TakeOff(mind);
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_THAT(Worn(), ElementsAre(Pair(MIND_PIECE, MIND_SLOT)));
}

// BagEquipmentItems is used here without a request: Find reaches a worn piece by its series, and
// SaveLines stores the changed record.
TEST_F(WearHandlersTest, TheEquipmentRulesWashAWornPieceAndTellItAsWornButNeverTakeIt) {
  const uint64_t sword = Give(SWORD);
  Wear(sword);
  line->Take();
  BagEquipmentItems items(game);
  auto record = items.Find(role->id, {sword});
  ASSERT_TRUE(record);
  record->smith_1 = 7;
  ASSERT_TRUE(items.SaveLines(role->id, *record));
  // Take runs after both this refused removal and Tell, so the single SCOneEquip expected below
  // also shows that the removal announced nothing.
  EXPECT_FALSE(items.Remove(role->id, {sword}));
  items.Tell();
  EXPECT_THAT(line->Take(), ElementsAre(SCOneEquip::MSG_TYPE));
  EXPECT_EQ(line->Last<SCOneEquip>().equip.smith_1, 7);
  EXPECT_EQ(line->Last<SCOneEquip>().equip.hand_pos, 0);
  EXPECT_THAT(Worn(), ElementsAre(Pair(SWORD, WEAPON_SLOT)));
}

}  // namespace
}  // namespace ostrel::testserver
