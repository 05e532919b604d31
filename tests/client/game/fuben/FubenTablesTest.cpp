/*
 * Checks how the dungeon tables are read, once from the packaged data and once from small JSON
 * texts with broken rows. Rows from several sources end up in one FubenTables, and FubenData looks
 * a dungeon's type up in it. The inherited log_ shows whether rows were dropped: the packaged data
 * must log no error, the broken texts a known number of lines.
 */
#include "client/game/fuben/FubenTables.h"

#include <gmock/gmock.h>

#include "client/game/fuben/FubenData.h"
#include "protocolcommon/records/FubenType.h"
#include "engine/base/Json.h"
#include "support/DataFixture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

class FubenTablesTest : public DataFixture {};

TEST_F(FubenTablesTest, ThePackagedTablesHoldEveryDungeon) {
  const FubenTables tables = FubenTables::Load();
  // ASSERT stops the test on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(tables.material.size(), 5u);
  const FubenAwardRow& feather = tables.material[2];
  EXPECT_EQ(feather.fubenId, 21);
  EXPECT_EQ(feather.fbname, "羽毛副本");
  EXPECT_EQ(feather.Number, 13);
  EXPECT_EQ(feather.double_price, 98);
  EXPECT_THAT(feather.award, ElementsAre(Field(&FubenAward::count, 500000), Field(&FubenAward::id, 467)));

  ASSERT_EQ(tables.personal_boss.size(), 6u);
  const GameFubenRow& last = tables.personal_boss.back();
  EXPECT_EQ(last.fubenId, 15);
  EXPECT_EQ(last.fubenName, "九天神雷魔");
  EXPECT_EQ(last.need_item_id, 678);
  EXPECT_EQ(last.need_item_count, 3);
  EXPECT_EQ(last.circle, 5);
  EXPECT_EQ(last.drops.size(), 9u);
  EXPECT_EQ(last.drops.front().bind, 1);

  ASSERT_TRUE(tables.tafang);
  EXPECT_EQ(tables.tafang->fubenId, 65);
  EXPECT_EQ(tables.tafang->finishTime, 350);
  EXPECT_EQ(tables.tafang->placePosT.size(), 17u);
  EXPECT_THAT(tables.tafang->optItems,
              ElementsAre(Field(&TafangOptItem::item_id, 828), Field(&TafangOptItem::item_id, 826),
                          Field(&TafangOptItem::item_id, 827), Field(&TafangOptItem::item_id, 825)));
  ASSERT_TRUE(tables.warfare);
  EXPECT_EQ(tables.warfare->sceneId, 170);
  ASSERT_TRUE(tables.challenge);
  EXPECT_FALSE(tables.challenge->RoundList.empty());
  // Five material rows and six personal-boss rows make the eleven.
  ASSERT_EQ(tables.fuben.size(), 11u);  // Every material and personal-boss dungeon.
  EXPECT_EQ(tables.fuben.at(19).sceneID, 140);
  EXPECT_EQ(tables.fuben.at(19).pass_monster_count, 13);
  EXPECT_EQ(tables.fuben.at(10).awards.at(0).count, 3500000);
  EXPECT_FALSE(tables.challenge->BoxAwards.empty());
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(FubenTablesTest, EveryPackagedDungeonIdHasOneType) {
  FubenData data(FubenTables::Load(), [] { return 0.0; });
  struct Case {
    int fuben_id;
    int type;
  };
  // The challenge's id comes from the loaded table, so the case holds whatever number it has
  // there. 32 and 0 belong to no dungeon in the tables and give type 0.
  for (const Case& c :
       {Case{10, FubenType::PersonalBoss}, Case{15, FubenType::PersonalBoss}, Case{19, FubenType::Material},
        Case{23, FubenType::Material}, Case{65, FubenType::Tafang},
        Case{data.Tables().challenge->fubenId, FubenType::Strength}, Case{32, 0}, Case{0, 0}}) {
    EXPECT_EQ(data.GetFubenTypeById(c.fuben_id), c.type) << c.fuben_id;
  }
}

TEST_F(FubenTablesTest, RowsWithoutADungeonIdAreLoggedAndLeftOut) {
  // A wrongly typed list, such as award "none" or optItems 3, leaves the row in place with an
  // empty list; a missing, non-numeric or negative fubenId costs the whole row.
  const FubenTables tables = FubenTables::FromJson(
      *Json::Parse(R"([{"fubenId": 19, "award": "none"}, {"fbname": "x"}, 7, {"fubenId": -2}])"),
      *Json::Parse(R"({"fubenList": [{"fubenId": "ten"}, {"fubenId": 11, "drops": [{"id": 14}]}]})"),
      *Json::Parse(R"({"fubenId": 65, "placePosT": [{"x": 1, "y": 2}, {"x": "a"}], "optItems": 3})"),
      *Json::Parse(R"({"sceneId": "here"})"), *Json::Parse(R"({"RoundList": []})"));
  ASSERT_EQ(tables.material.size(), 1u);
  EXPECT_TRUE(tables.material[0].award.empty());
  ASSERT_EQ(tables.personal_boss.size(), 1u);
  EXPECT_EQ(tables.personal_boss[0].drops.at(0).id, 14);
  ASSERT_TRUE(tables.tafang);
  EXPECT_EQ(tables.tafang->placePosT.size(), 1u);
  EXPECT_TRUE(tables.tafang->optItems.empty());
  EXPECT_FALSE(tables.warfare);
  EXPECT_FALSE(tables.challenge);
  // Three material entries, one boss row and the challenge lack a usable fubenId, which makes
  // five; the lost tile is the one whose x is a string.
  EXPECT_EQ(log_.Count("without fubenId is left out"), 5);
  EXPECT_EQ(log_.Count("without a tile is left out"), 1);
}

}  // namespace
}  // namespace ostrel::test
