// The guild table's lookups, the depot exchange values, the donatable bag items and the bonfire questions.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/guild/GuildData.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// itemLevel lists the upper bound first. The row with 99 has its bounds the other way round and
// stands in front, so a lookup that let it match would show 99 at once. Upgrade row 2 is a string
// where an object belongs. The depot keys have to be spelled as the packaged table spells them.
constexpr std::string_view GUILD_CONFIG = R"({
  "guildLevel": {"1": {"needExp": 100, "maxMember": 30, "maxDepotBagCount": 160},
                 "2": {"needExp": 400, "maxMember": 35, "maxDepotBagCount": 160}},
  "guildUpgrade": {"1": {"needGuildCoin": 5000}, "2": "broken"},
  "global": {"leftTimeLimit": 24},
  "GuildFlagBufs": [{"buffId": 1}, {"buffId": 2}, {"buffId": 3}],
  "guildDepot": {
    "itemIputIn": [{"itemCircle": 0, "itemLevel": [1, 10], "addGX": {"1": 99}},
                   {"itemCircle": 0, "itemLevel": [10, 1], "addGX": {"2": 7}},
                   {"itemCircle": 0, "itemLevel": [10, 1], "addGX": {"1": 5, "3": 0}},
                   {"itemCircle": 1, "itemLevel": [80, 1], "addGX": {"1": 40}}],
    "itemGetOut": [{"itemCircle": 0, "itemLevel": [10, 1], "addGX": {"2": 9}},
                   {"itemCircle": 0, "itemLevel": [10, 1], "addGX": {"1": 50}}]}
})";

// Builds an item with both use conditions the depot lookup depends on, level and circle. The id
// plays no part in the value and serves to tell the cases apart.
ItemConfigRecord Equip(uint16_t item_id, uint8_t type, int level, int circle = 0) {
  ItemConfigRecord config{.item_id = item_id, .name = "equip", .type = type};
  config.conds = {{.cond = UseCondition::ucLevel, .value = level},
                  {.cond = UseCondition::ucMinCircle, .value = circle}};
  return config;
}

class GuildConfigTest : public testing::Test {
 protected:
  // Writes the table after the members are built and before any lookup. Tests that need another
  // table, or the packaged one, do not use this fixture.
  GuildConfigTest() { ui.WriteModule("config/server/config/guild/GuildConfig", GUILD_CONFIG); }

  TestUi ui;
  FakeRole role;
  GuildData data;
};

// Rows are keyed from 1, so 0 and 3 lie just outside the two rows on either side. The row lookup
// answers with an empty result, the number lookups with 0.
TEST_F(GuildConfigTest, LevelRowsAnswerAndMissingRowsGiveNothing) {
  ASSERT_TRUE(GuildData::GetGuildLevelCfgBylevel(2));
  EXPECT_EQ((*GuildData::GetGuildLevelCfgBylevel(2))["maxMember"].AsInt(), 35);
  EXPECT_FALSE(GuildData::GetGuildLevelCfgBylevel(0));
  EXPECT_FALSE(GuildData::GetGuildLevelCfgBylevel(3));
  EXPECT_EQ(GuildData::GetGuildUpgradeCoin(1), 5000);
  EXPECT_EQ(GuildData::GetGuildUpgradeCoin(2), 0);  // A malformed row.
  EXPECT_EQ(GuildData::GetGuildUpgradeCoin(9), 0);
  EXPECT_EQ(GuildData::GetGuildLeaveCD(), 24);
  // 7 is no key of guildLevel, yet the answer is the 160 that both rows carry.
  EXPECT_EQ(GuildData::GetGuildMaxDepotBagCount(7), 160);

  EXPECT_EQ(data.GetGuildNextLevelNeedExp(), 0);  // No guild: level 0.
  // The need comes from the row of the guild's current level: 400 is in row 2 itself.
  data.SetGuildInfo({.is_join_guild = 1, .info = GuildDetails{.cur_guild_level = 2}});
  EXPECT_EQ(data.GetGuildNextLevelNeedExp(), 400);
}

// Flag levels count from 1 and the array from 0, so level 2 gives the second entry. No level, 0
// and negative levels give the first, and 9 gives the last of the three.
TEST_F(GuildConfigTest, AFlagLevelIsHeldToTheTable) {
  const std::pair<std::optional<int>, int> cases[] = {
      {std::nullopt, 1}, {0, 1}, {-3, 1}, {2, 2}, {3, 3}, {9, 3}};
  for (const auto& [level, buff] : cases) {
    // -99 merely marks the case without a level in a failure message.
    EXPECT_EQ(GuildData::GetGuildFlagCfg(level)["buffId"].AsInt(), buff) << level.value_or(-99);
  }
}

TEST_F(GuildConfigTest, DepotValuesTakeTheFirstRowOfTheCircleAndLevelBand) {
  struct Case {
    ItemConfigRecord config;
    int value;
    int cost;
  };
  // Item 1, of type 1, level 5 and circle 0, passes the reversed row, finds no type 1 in the
  // second and takes 5 from the third. Taking out, its first matching row has type 2 only, so the
  // cost is 0 and the 50 below is not reached. Item 5 is of type 2 and gets 7 and 9 from those
  // same rows.
  const Case cases[] = {
      // Putting in: a band listed low bound first matches nothing, and a row without the type's value is
      // passed over. Taking out stops at the first row of the band, which has no value for type 1.
      {Equip(1, 1, 5), 5, 0},      {Equip(2, 1, 1), 5, 0},   // Both bounds belong to the band...
      {Equip(3, 1, 10), 5, 0},     {Equip(4, 1, 11), 0, 0},  // ...and nothing beyond.
      {Equip(5, 2, 3), 7, 9},      {Equip(6, 3, 3), 0, 0},   // The row's own value is 0.
      {Equip(7, 1, 60, 1), 40, 0},                           // No taking-out row for that circle.
      {Equip(8, 1, 5, 2), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GuildData::GetDonateEquipValue(&c.config), c.value) << c.config.item_id;
    EXPECT_EQ(GuildData::GetDonateEquipCost(&c.config), c.cost) << c.config.item_id;
  }
  // A null item is worth 0 both ways.
  EXPECT_EQ(GuildData::GetDonateEquipValue(nullptr), 0);
  EXPECT_EQ(GuildData::GetDonateEquipCost(nullptr), 0);
}

// In bag order: series 1 is bound, series 2 is worth 5, series 3 is level 50 and in no band of
// circle 0, series 4 is worth 7, and series 5 has no configuration. Series 6 is worth 5 but lies
// behind the unknown item, so it is left out.
TEST_F(GuildConfigTest, TheDonatableListSkipsBoundAndWorthlessItemsAndStopsAtAnUnknownOne) {
  // The bag gets ten grids, room for the six items added below.
  role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
  ItemData items;
  items.AddItemConfig({Equip(11, 1, 5), Equip(12, 1, 5), Equip(13, 1, 50), Equip(14, 2, 5)});
  const ItemRecord bag[] = {{.series = {1}, .item_id = 12, .is_bind = 1},
                            {.series = {2}, .item_id = 11},
                            {.series = {3}, .item_id = 13},
                            {.series = {4}, .item_id = 14},
                            {.series = {5}, .item_id = 77},
                            {.series = {6}, .item_id = 11}};
  for (const ItemRecord& item : bag) items.AddOneItem(item, ItemGetType::OtherGetItem);

  // Item 77's configuration has not arrived: the walk ends there.
  EXPECT_THAT(data.GetDonateEquipList(),
              ElementsAre(Field(&ItemRecord::series, Identity{2}), Field(&ItemRecord::series, Identity{4})));
  // Both getters return a reference to one and the same list, so they cannot disagree.
  EXPECT_EQ(&data.GetGuildBagList(), &data.GetDonateEquipList());

  // Once the configuration is there, the next call walks the bag again: series 5 is worth 7, and
  // series 6 behind it is reached at last.
  items.AddItemConfig({Equip(77, 2, 5)});
  EXPECT_THAT(data.GetDonateEquipList(),
              ElementsAre(Field(&ItemRecord::series, Identity{2}), Field(&ItemRecord::series, Identity{4}),
                          Field(&ItemRecord::series, Identity{5}), Field(&ItemRecord::series, Identity{6})));
}

// The gather id is read from the other_cfg row, and the neighbouring 350 must not match.
TEST_F(GuildConfigTest, TheBonfireIsTheGatherOfTheTable) {
  ui.WriteModule("config/auto_new/guildbonfire_auto",
                 R"({"other_cfg": [{"gathar_id": 351, "timereward_range": 6}]})");
  EXPECT_TRUE(GuildData::IsGatherBonfire(351));
  EXPECT_FALSE(GuildData::IsGatherBonfire(350));
  EXPECT_EQ(GuildData::GetBonfireOtherCfg()["timereward_range"].AsInt(), 6);
}

TEST(GuildConfigTableTest, WithoutATableEveryLookupGivesNothing) {
  TestUi ui;
  // A lone bracket does not parse, while the bonfire table is valid JSON without its row. Both
  // have to end in empty answers rather than a crash.
  ui.WriteModule("config/server/config/guild/GuildConfig", "[");
  ui.WriteModule("config/auto_new/guildbonfire_auto", "{}");
  FakeRole role;
  const ItemConfigRecord config = Equip(1, 1, 5);
  EXPECT_FALSE(GuildData::GetGuildLevelCfgBylevel(1));
  EXPECT_EQ(GuildData::GetGuildUpgradeCoin(1), 0);
  EXPECT_TRUE(GuildData::GetGuildFlagCfg(1).IsNull());
  EXPECT_EQ(GuildData::GetDonateEquipValue(&config), 0);
  // 0 is the telling id here: an absent gathar_id must not be read as 0 and then match.
  EXPECT_FALSE(GuildData::IsGatherBonfire(0));
  EXPECT_THAT(ui.log.Errors(), testing::Not(IsEmpty()));  // The broken table is reported.
}

// The packaged table, which the test server reads too.
TEST(GuildConfigTableTest, ThePackagedDepotBandsListTheUpperBoundFirst) {
  // No table is written here, so the lookups read the packaged one.
  TestUi ui;
  FakeRole role;
  const Json depot = GuildData::GetGuildCfg()["guildDepot"];
  for (const char* rows : {"itemIputIn", "itemGetOut"}) {
    // Without this check an empty table would pass, since the loop below would have nothing to
    // look at.
    ASSERT_GT(depot[rows].Size(), 0U) << rows;
    for (const Json& row : depot[rows].Items()) {
      // The depot lookup matches nothing when the lower bound comes first, so a row entered that
      // way would give no value. Equal bounds are allowed and make a band of one level.
      EXPECT_GE(row["itemLevel"].At(0).AsInt(-1), row["itemLevel"].At(1).AsInt(-1)) << rows;
      EXPECT_TRUE(row["itemCircle"].IsNumber()) << rows;
    }
  }
  ASSERT_TRUE(GuildData::GetGuildLevelCfgBylevel(1));
  EXPECT_GT(GuildData::GetGuildUpgradeCoin(1), 0);
  for (const char* range : {"gold_limite", "count_limite"}) {
    const Json limits = GuildData::GetGuildCfg()["guildRed"][range];
    // The defaults are chosen to fail: with both bounds absent the comparison becomes 1 <= 0.
    EXPECT_LE(limits.At(0).AsInt(1), limits.At(1).AsInt(0)) << range;
  }
  EXPECT_TRUE(GuildData::GetBonfireOtherCfg()["timereward_range"].IsNumber());
}

}  // namespace
}  // namespace ostrel::test
