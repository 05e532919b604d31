/*
 * Checks how the god equipment table is read, both from the packaged data and from small JSON
 * snippets, and how the compose page of the equipment window uses it. The packaged values are
 * pinned, so a change to that table shows up here. Material records are reduced to a four-number
 * cost, and unusable members become empty ones.
 */
#include "client/game/godequip/GodEquipConfig.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/ComposeRules.h"
#include "engine/base/Json.h"
#include "support/FakeEquipment.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

TEST(GodEquipConfigTest, ThePackagedTableMakesTheEightFirstPiecesFromTheirFragments) {
  TestUi ui;
  const GodEquipConfig config = GodEquipConfig::Load();
  EXPECT_EQ(config.GodEquipNumber, 8);
  EXPECT_EQ(config.GodEquiPosName.at(1), "神器");
  EXPECT_EQ(config.GodEquiPosName.at(8), "护心");
  // Slots count from 1 and their equip positions from 19, so slot 8 sits at 8 + 18 = 26.
  EXPECT_EQ(config.GodEquipIndexCorrespondPos.at(8), 26);
  ASSERT_FALSE(config.Composite.empty());
  const GodEquipConfig::ComposeSet& first = config.Composite.front();
  EXPECT_EQ(first.title, "一阶神装");
  ASSERT_EQ(first.items.size(), 8u);
  std::vector<int> counts, products;
  for (const auto& item : first.items) {
    counts.push_back(item.consumes.at(0).count);
    products.push_back(item.awards.at(0).id);
    EXPECT_EQ(item.consumes.at(0).id, 1317);
  }
  EXPECT_THAT(counts, ElementsAre(15, 12, 5, 5, 5, 5, 5, 5));
  EXPECT_THAT(products, ElementsAre(1309, 1310, 1311, 1312, 1313, 1314, 1315, 1316));
  EXPECT_TRUE(config.has_advanced_config);
  // Indexed by slot, then by level: the first level of slot 1 awards the same item as the first
  // compose row above.
  EXPECT_EQ(config.GodEquipPosAdvancedConsumeAndAward.at(1).at(1).awards->id, 1309);
}

TEST(GodEquipConfigTest, ACostLevelIsFourNumbersWithTheLastMaterialCounting) {
  struct Case {
    const char* records;
    GodEquipConfig::Cost cost;
  };
  // The numbers are item id, item count, needYb and coins. In the second case the item record
  // gives 1317, 2 and 10, and the type 3 record gives the 9. In the third, 1318 with 4 replaces
  // 1317 with 2; nothing is added up. No records give four zeros.
  const Case cases[] = {
      {R"([{"type": 3, "id": 0, "count": 500}])", {0, 0, 0, 500}},
      {R"([{"type": 0, "id": 1317, "count": 2, "needYb": 10}, {"type": 3, "id": 0, "count": 9}])",
       {1317, 2, 10, 9}},
      {R"([{"type": 0, "id": 1317, "count": 2}, {"type": 0, "id": 1318, "count": 4}])", {1318, 4, 0, 0}},
      {"[]", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GodEquipConfig::ReadCost(ReadItemEntries(*Json::Parse(c.records))), c.cost);
}

TEST(GodEquipConfigTest, AMalformedTableReadsAsEmpty) {
  // Each member present has the wrong JSON type and the advanced section is absent; reading still
  // has to return a usable, empty config.
  const GodEquipConfig config =
      GodEquipConfig::Read(*Json::Parse(R"({"Composite": 3, "GodEquiPosName": "x"})"));
  EXPECT_TRUE(config.Composite.empty());
  EXPECT_TRUE(config.GodEquiPosName.empty());
  EXPECT_FALSE(config.has_advanced_config);
}

TEST(GodEquipConfigTest, TheGodEquipmentComposePageListsTheCompositeWithItsConsumesAsInput) {
  TestUi ui;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  EquipmentCtrl ctrl;
  const SuitList& suits = ComposeRules::SuitListOf(ctrl.Data(), TabIndex::compose_view_god_equip);
  ASSERT_FALSE(suits.empty());
  const ComposeRow& weapon = suits.front().items.front();
  // One fragment more than the row needs, so that the owned and the needed number cannot be
  // mistaken for each other.
  bag.items[0] = {.series = {1}, .item_id = 1317, .num = 16};
  // The item was put in directly, so the revision is raised by hand to mark the bag as changed.
  ++bag.revision;
  const EquipmentData::HaveNeed counts =
      ComposeRules::RowCount(ctrl.Data(), TabIndex::compose_view_god_equip, weapon);
  EXPECT_EQ(counts.have, 16);
  EXPECT_EQ(counts.need, 15);
  EXPECT_EQ(weapon.awards.front().id, 1309);
}

}  // namespace
}  // namespace ostrel::test
