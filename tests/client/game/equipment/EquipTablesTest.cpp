/*
 * Checks the equipment tables as they are read from the packaged modules and from short JSON
 * texts. The first two tests hold the packaged data against known rows, through EquipTables and
 * through EquipmentData. The next ones feed the readers misnumbered or empty input and look at the
 * result together with the captured error log. suitIndex and posIndex are compared with the
 * position in the list, counted from 1, and a mismatch is reported. The last test covers how a
 * stored wash value is shown.
 */
#include "client/game/equipment/EquipTables.h"

#include <gmock/gmock.h>

#include "client/game/equipment/EquipmentData.h"
#include "engine/base/Json.h"
#include "support/DataFixture.h"
#include "support/FakeRole.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

class EquipTablesTest : public DataFixture {
 protected:
  // Built without arguments, so it reads the packaged tables and not a set made in code.
  EquipTables tables;
};

// Reduces each row to its first consume and first award, which is enough to compare a suit. Both
// lists must have an entry, since front() on an empty one is undefined.
std::vector<std::pair<int, int>> InputAndProduct(const ComposeSuit& suit) {
  std::vector<std::pair<int, int>> rows;
  for (const ComposeRow& row : suit.items) rows.emplace_back(row.consume.front().id, row.awards.front().id);
  return rows;
}

TEST_F(EquipTablesTest, ThePackagedTablesHoldTheGivenRowsAndAreNumberedByPosition) {
  const EquipAdvanceCfg& advance = tables.Advance();
  ASSERT_EQ(advance.clg.size(), 3U);
  const SuitList& first = advance.clg[0][0];
  ASSERT_EQ(first.size(), 3U);
  EXPECT_THAT(
      InputAndProduct(first[0]),
      ElementsAre(std::pair{228, 1469}, std::pair{229, 1470}, std::pair{231, 1472}, std::pair{232, 1473},
                  std::pair{233, 1474}, std::pair{234, 1475}, std::pair{235, 1476}, std::pair{236, 1477}));
  EXPECT_THAT(InputAndProduct(first[1]), ElementsAre(std::pair{255, 1496}, std::pair{256, 1497}));
  EXPECT_EQ(InputAndProduct(first[2]).back(), (std::pair{269, 1510}));
  EXPECT_EQ(first[0].items[0].consume.front().count, 3);
  // The second index is the sex: the same row gives 1605 for one and 1606 for the other.
  EXPECT_EQ(advance.sheng[0][0][0].items[1].awards.front().id, 1605);
  EXPECT_EQ(advance.sheng[0][1][0].items[1].awards.front().id, 1606);
  EXPECT_EQ(advance.sheng[0][0][0].items[7].awards.front().id, 1612);

  const SuitList& materials = tables.Materials();
  ASSERT_EQ(materials.size(), 1U);
  EXPECT_THAT(InputAndProduct(materials[0]), ElementsAre(std::pair{1073, 1074}, std::pair{1074, 1075}));
  EXPECT_EQ(materials[0].items[0].consume.front().count, 10);

  const ReincarnationEquipConfig& reincarnation = tables.Reincarnation();
  EXPECT_EQ(reincarnation.EquipMinCircle, 7);
  EXPECT_EQ(reincarnation.NoCanComposeID.size(), 42U);
  EXPECT_TRUE(reincarnation.NoCanComposeID.contains(2070));
  EXPECT_FALSE(reincarnation.NoCanComposeID.contains(2107));
  const ReincarnItem& row2 = reincarnation.Composite[0].items[1];
  EXPECT_EQ(row2.consumes.entries.front().count, 3);
  EXPECT_EQ(row2.needEquipCircle, 10);
  EXPECT_EQ(row2.needEquipType, 3);
  EXPECT_THAT(row2.awards,
              ElementsAre(testing::Field(&ItemEntry::id, 2047), testing::Field(&ItemEntry::id, 2053),
                          testing::Field(&ItemEntry::id, 2059)));

  // Captions are the language sheet's texts, not its keys.
  EXPECT_EQ(tables.Composite().titles.front(), "战士装备");
  EXPECT_EQ(tables.Composite().by_prof.front().front().title, "40级装备");
  EXPECT_EQ(tables.Strong().names.size(), 11U);
  EXPECT_EQ(tables.Strong().props.size(), 20U);
  EXPECT_EQ(tables.Inlay().front().size(), 45U);
  EXPECT_FALSE(tables.Diamond().empty());
  EXPECT_FALSE(tables.Appraisal().AppraisalShiftConsumeCfg.empty());
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

// An item_id of 0 stands for no cost, and a null pointer for no attributes. The two must agree at
// every level: slot 4 has neither, the other slots have both.
TEST_F(EquipTablesTest, ThePackagedStrengthenTableCostsEveryLevelAndSkipsTheDecoration) {
  FakeRole role;
  EquipmentData data;
  for (int slot = 0; slot <= MAX_STRENGTHEN_SLOT; ++slot) {
    for (int level = 1; level <= data.GetTopStrengthLevel(); ++level) {
      const bool has_slot = slot != 4;
      EXPECT_EQ(data.GetStrengthenConsume(slot, level).item_id != 0, has_slot) << slot << " " << level;
      EXPECT_EQ(data.GetStrengthenAttrCfg(slot, level) != nullptr, has_slot) << slot << " " << level;
    }
  }
}

TEST_F(EquipTablesTest, SuitsAndRowsOutOfPlaceAreLogged) {
  // The second row says 3 where 2 is due, and the second suit says 5 where 2 is due.
  const auto suits = Json::Parse(R"([{"suitIndex": 1, "items": [{"posIndex": 1}, {"posIndex": 3}]},
                                     {"suitIndex": 5, "items": []}])");
  const SuitList read = ReadSuitList(*suits, "Test");
  // A wrong number is logged but does not cost the suit its place in the list.
  EXPECT_EQ(read.size(), 2U);
  EXPECT_THAT(log_.Errors(), ElementsAre(testing::HasSubstr("row\t2\thas posIndex\t3"),
                                         testing::HasSubstr("suit\t2\thas suitIndex\t5")));
}

TEST_F(EquipTablesTest, ReincarnationSuitsAreNumberedAcrossBothLists) {
  // Positions run on from Composite into Advanced. With one suit in the first list, the first
  // advanced suit is number 2, so its suitIndex of 1 is reported.
  const auto table = Json::Parse(R"({"Composite": [{"suitIndex": 1, "operatorType": 1}],
                                      "Advanced": [{"suitIndex": 1, "operatorType": 2}]})");
  ReadReincarnationEquipConfig(*table);
  EXPECT_THAT(log_.Errors(), ElementsAre(testing::HasSubstr("suit\t2\thas suitIndex\t1")));
}

TEST_F(EquipTablesTest, AMissingTableReadsAsEmpty) {
  // The module is replaced after `tables` was built, which works because the table is read no
  // earlier than its first use.
  WriteModule("config/server/config/Equip/MaterialsComposite", "{}");
  EXPECT_TRUE(tables.Materials().empty());
  // A default Json, with no table in it at all, must give an empty result too.
  EXPECT_TRUE(ReadEquipPosStrongConfig(Json()).attrs.empty());
}

TEST_F(EquipTablesTest, AWashTypeStoredInTenThousandthsIsShownAsAFraction) {
  FakeRole role;
  EquipmentData data;
  // Type 6 is divided by 10000, so 1500 becomes 0.15, while type 5 goes through unchanged.
  EXPECT_EQ(data.GetAttrContentByParam(6, 1500), RoleData::FormatAttrContent({{.type = 6, .value = 0.15}}));
  EXPECT_EQ(data.GetAttrContentByParam(5, 1500), RoleData::FormatAttrContent({{.type = 5, .value = 1500}}));
}

}  // namespace
}  // namespace ostrel::test
