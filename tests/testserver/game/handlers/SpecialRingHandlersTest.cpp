// The special rings, served in the process: a slot's first ring is worn and then replaced by the next of its
// chain for the packaged table's bound coins and ring material, and a request the role cannot pay changes
// nothing.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SpecialRingHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The same item id as in the world's JSON below, whose name for it appears in the tip about
// missing material.
constexpr int MATERIAL = 1227;
// Cells of the worn page. View type 1 fills the left one and view type 2 the right one.
constexpr int LEFT = 15, RIGHT = 16;

// Tests send an upgrade request through `line`, then compare the worn page, the bag and the bound
// coins with what they were before.
class SpecialRingHandlersTest : public testing::Test {
 protected:
  SpecialRingHandlersTest() {
    EXPECT_TRUE(
        game.world.Load(folder.Write("world.json", R"({"items": [{"item_id": 1227, "name": "特戒碎片"}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddSpecialRingHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    // Level 70 is the lowest that may upgrade, and 30000 bound coins pay exactly for the first two
    // steps of 10000 and 20000.
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 3},
                                            {OBJ_ATTR::CREATURE_LEVEL, 70},
                                            {OBJ_ATTR::ACTOR_BIND_COIN, 30000}}));
  }

  void GiveMaterial(int64_t num) {
    EXPECT_TRUE(
        Store(game).Add(role->id, {.item_id = MATERIAL, .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  // Pairs of item id and number, while `Worn` pairs the item id with the cell.
  std::vector<std::pair<int, int>> Page(int page) {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, page))
      items.emplace_back(item.item_id, item.num);
    return items;
  }
  std::vector<std::pair<int, int>> Worn() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::WORN))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  void UpLevel(uint8_t view_type) { line->Send(CSSpecialRingUpLevel{.viewType = view_type}); }
  double BoundCoins() const { return role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(SpecialRingHandlersTest, TheFirstRingIsWornAndThenReplacedByTheNext) {
  // Ten pieces pay for exactly two steps: the first takes 2 and leaves 8, the second takes those
  // 8.
  GiveMaterial(10);
  UpLevel(1);
  EXPECT_THAT(Worn(), ElementsAre(Pair(1177, LEFT)));
  EXPECT_EQ(BoundCoins(), 20000);
  EXPECT_THAT(Page(ItemStore::BAG), ElementsAre(Pair(MATERIAL, 8)));
  EXPECT_THAT(line->Take(), testing::Contains(SCOneEquip::MSG_TYPE));

  UpLevel(1);
  // The match is exact, so it also shows that ring 1177 is gone and not worn beside its successor.
  EXPECT_THAT(Worn(), ElementsAre(Pair(1178, LEFT)));
  EXPECT_EQ(BoundCoins(), 0);
  // A stack used up leaves the bag altogether; no entry with a count of zero stays behind.
  EXPECT_THAT(Page(ItemStore::BAG), IsEmpty());
}

TEST_F(SpecialRingHandlersTest, TheRightSlotOfProfessionOneWearsTheParalysisChain) {
  GiveMaterial(2);
  UpLevel(2);
  EXPECT_THAT(Worn(), ElementsAre(Pair(1077, RIGHT)));
}

TEST_F(SpecialRingHandlersTest, ARequestTheRoleCannotPayOrNamesNoSlotChangesNothing) {
  // One piece is half of what the first ring costs, so the valid request below fails on material
  // although the coins suffice.
  GiveMaterial(1);
  UpLevel(3);  // No such slot: a bad request, told as one.
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  UpLevel(1);
  EXPECT_THAT(Worn(), IsEmpty());
  EXPECT_EQ(BoundCoins(), 30000);
  EXPECT_THAT(Page(ItemStore::BAG), ElementsAre(Pair(MATERIAL, 1)));
}

// Each refusal tells the player why: the money short by the not-enough message, anything else by a tip.
TEST_F(SpecialRingHandlersTest, ARefusalTellsThePlayerWhy) {
  struct Case {
    const char* what;
    int level;
    double coins;
    int64_t material;
    std::optional<std::string> tip;  // None: the not-enough message of bound coins.
  };
  // Each row breaks one condition and meets the other two: level 69 of 70, 1 piece of 2, or 9000
  // coins of 10000. The refusal can therefore have one cause only.
  const Case cases[] = {
      {"level", 69, 30000, 2, "等级达到70级才可升级特戒"},
      {"material", 70, 30000, 1, "特戒碎片不足，还需1个"},
      {"bound coins", 70, 9000, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bag is emptied between cases because a refusal takes nothing. The 2 pieces of the first
    // case plus the 1 of the second would otherwise be enough.
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      Store(game).Remove(item.series);
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(c.level)},
                                            {OBJ_ATTR::ACTOR_BIND_COIN, c.coins}}));
    GiveMaterial(c.material);
    // Drops what the setup may have sent, so that the checks below see answers to this request
    // alone.
    line->Take();
    UpLevel(1);
    EXPECT_THAT(Worn(), IsEmpty());
    // Collects the answers for the checks below. `Received` is asserted first, so `Last` is not
    // asked for a message that never came.
    line->Take();
    if (c.tip) {
      ASSERT_TRUE(line->Received<SCSystemTipsMsg>());
      EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, *c.tip);
      EXPECT_EQ(line->Last<SCSystemTipsMsg>().tips_type, tagTipmsgType::ttTipmsgWindow);
    } else {
      ASSERT_TRUE(line->Received<SCSendNotEnough>());
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 0);
      // The count is what is missing, not the price: 10000 needed less 9000 held.
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 1000);
    }
  }
}

}  // namespace
}  // namespace ostrel::testserver
