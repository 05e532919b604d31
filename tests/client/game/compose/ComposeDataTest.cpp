/*
 * Checks the lookups behind the compose pages: upgrade chains, the red dot, shop rows, ways to get
 * material, rings and offices. Three small JSON tables are parsed into ComposeData for each test,
 * and the page constants of TabIndex select the chain, equipment position and currency. The
 * answers combine these tables with the profession, level and currencies of the fake role and with
 * the pieces in FakeWorn, all read at the time of the call. A test can therefore change the role
 * between two calls and expect another answer from the same data.
 */
#include "client/game/compose/ComposeData.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Json.h"
#include "support/FakeEquipment.h"
#include "support/FakeRole.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using namespace TabIndex;
using testing::ElementsAre;
using testing::Field;

// Lingyu has a chain per profession; the other slots share one chain; Lingzhu's second row has no award.
constexpr std::string_view STOVE = R"({
  "Lingyu": [
    [{"award": {"id": 11}}, {"award": {"id": 12}, "consume": [{"count": 50}]}, {"award": {"id": 13}, "consume": [{"count": 90}]}],
    [{"award": {"id": 21}}, {"award": {"id": 22}, "consume": [{"count": 70}]}]],
  "Lingdun": [{"award": {"id": 31}}, {"award": {"id": 32}, "consume": [{"count": 40}]}],
  "Lingzhu": [{"award": {"id": 41}}, {"award": {}}, {"award": {"id": 43}}],
  "SpecialRing": [[{"award": {"id": 51}}], [{"award": {"id": 61}}, {"award": {"id": 62}}], [{"award": {"id": 71}}]],
  "activeLevels": [10, 20],
  "GotoGetStuff": [[{"str": "a", "goToType": 2, "sceneId": 3, "pos": {"x": 4, "y": 5}}], []]})";
// OFFICE_ID maps a profession to an item id, and GetOfficeProf searches it the other way round.
// The cost of a level stands beside its jobs and is shared by them.
constexpr std::string_view OFFICE = R"({"level_list": [
  {"jobs": {"1": {"name": "校尉", "attrs": [{"type": 9, "value": 5}]}, "2": {"name": "参军"}}, "consume": {"count": 100}}],
  "OFFICE_ID": {"1": 845, "2": 846}})";
// The last item has no id on purpose: it must be left out with a log line.
constexpr std::string_view STORE = R"([{"items": [
  {"id": 7, "item": 965, "price": [{"price": 30}], "dayLimit": 5},
  {"id": 8, "item": 967, "price": [{"price": 20}], "dayLimit": 9},
  {"id": 9, "item": 973, "price": [{"price": 10}], "dayLimit": 4},
  {"item": 974}]}])";

class ComposeDataTest : public testing::Test {
 protected:
  // The body runs after data is built, so the tables are loaded before the role has a profession
  // or level.
  ComposeDataTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 10;
  }

  // Declared before data, because the lines about bad rows are written while the tables are loaded
  // and would otherwise be missed.
  LogCapture log;
  FakeRole role;
  FakeWorn worn;
  ComposeData data{ComposeTables::FromJson(*Json::Parse(STOVE), *Json::Parse(OFFICE), *Json::Parse(STORE))};
};

TEST_F(ComposeDataTest, PagesNameTheirPositionsCodesAndCurrencies) {
  EXPECT_EQ(ComposeData::GetEquipIndex(compose_lingyu), 11);
  EXPECT_EQ(ComposeData::GetEquipIndex(compose_lingfu), 14);
  // The ring page covers two positions, so the side decides: 0 is 15 and 1 is 16, which is also
  // the default.
  EXPECT_EQ(ComposeData::GetEquipIndex(compose_ring, 0), 15);
  EXPECT_EQ(ComposeData::GetEquipIndex(compose_ring, 1), 16);
  EXPECT_EQ(ComposeData::GetEquipIndex(compose_ring), 16);
  EXPECT_EQ(ComposeData::GetEquipIndex(compose_office), std::nullopt);
  EXPECT_EQ(ComposeData::GetShenqiType(compose_lingzhu), 3);
  // 0 stands for a page without a code; the rings and the office have none.
  EXPECT_EQ(ComposeData::GetShenqiType(compose_office), 0);
  EXPECT_EQ(ComposeData::GetShenqiType(compose_ring, 0), 0);
  role.attrs[OBJ_ATTR::ACTOR_XUAN_WU] = 33;
  EXPECT_EQ(ComposeData::GetHasStuff(compose_lingfu), 33);
  EXPECT_EQ(ComposeData::GetHasStuff(compose_ring), 0);
  EXPECT_EQ(ComposeData::PageOfStuffAttr(OBJ_ATTR::ACTOR_WHITE_TIGER), compose_lingdun);
}

TEST_F(ComposeDataTest, TheChainLookupFollowsTheRolesProfession) {
  // Id 0 means nothing is worn. There is no current row then, and the next step is the first of
  // the chain, which has no cost.
  const auto first = data.GetComposeConsumeCfg(0, compose_lingyu);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->row, nullptr);
  EXPECT_EQ(first->next->award_id, 11);
  EXPECT_FALSE(first->next->cost);

  // The cost belongs to the step being reached, so wearing 12 asks for the 90 listed with 13.
  const auto middle = data.GetComposeConsumeCfg(12, compose_lingyu);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->row->award_id, 12);
  EXPECT_EQ(middle->next->cost, 90);
  // At the top the lookup still succeeds, with no next step. An id that the role's chain does not
  // hold gives no result at all.
  EXPECT_EQ(data.GetComposeConsumeCfg(13, compose_lingyu).value().next, nullptr);  // The top.
  EXPECT_FALSE(data.GetComposeConsumeCfg(22, compose_lingyu));               // Another profession's.

  role.attrs[OBJ_ATTR::ACTOR_PROF] = 12;  // Profession 2 at its first stage.
  EXPECT_EQ(data.GetComposeConsumeCfg(21, compose_lingyu).value().next->award_id, 22);
  EXPECT_EQ(data.GetComposeConsumeCfg(31, compose_lingdun).value().next->award_id,
            32);                                                                  // One chain for everybody.
  EXPECT_FALSE(data.GetComposeConsumeCfg(0, compose_lingfu));                     // No chain at all.
  EXPECT_FALSE(data.GetComposeConsumeCfg(0, compose_office));
  // The row without an award was left out, with a line saying so.
  EXPECT_EQ(data.GetComposeConsumeCfg(41, compose_lingzhu).value().next->award_id, 43);
  // Rows are counted from 1 in the log. Leaving out the second one makes 43 the step after 41.
  EXPECT_TRUE(log.Contains("Lingzhu row 2 has no award id"));
}

struct RemindCase {
  std::string name;
  int worn;  // 0 for none.
  int level;
  int stuff;
  int expected;
};

TEST_F(ComposeDataTest, TheRedDotRule) {
  // The first case has too low a level, 9 against the first active level of 10. For the rest,
  // wearing 11 needs the 50 listed with item 12, so 50 is enough and 49 is not.
  const std::vector<RemindCase> cases{
      {"empty slot below its level", 0, 9, 0, 0},
      {"empty slot at its level", 0, 10, 0, 1},
      {"next step affordable to the point", 11, 10, 50, 1},
      {"next step too dear", 11, 10, 49, 0},
      {"top of the chain", 13, 10, 999, 0},
      {"a piece the chain does not hold", 22, 10, 999, 0},
  };
  for (const RemindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The worn pieces outlive a case, so they are cleared; without this the empty-slot cases would
    // depend on their order.
    worn.worn.clear();
    // 11 is the position of the compose_lingyu page, and ACTOR_CHING_DRAGON below is the currency
    // it spends.
    if (c.worn != 0) worn.worn[11] = ItemRecord{.item_id = static_cast<uint16_t>(c.worn)};
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = c.level;
    role.attrs[OBJ_ATTR::ACTOR_CHING_DRAGON] = c.stuff;
    EXPECT_EQ(data.GetLingYuRemind(), c.expected);
  }
  EXPECT_EQ(data.GetNum(compose_office), 0);
}

TEST_F(ComposeDataTest, ShopRowsFollowTheStripAndShowLimitsOnTheFirstTwoPages) {
  // Each row carries the page it was asked for as its key, and its price is the first entry of the
  // price list.
  EXPECT_THAT(data.GetShopData(compose_lingyu),
              ElementsAre(testing::AllOf(Field(&ComposeShopRow::item_id, 965), Field(&ComposeShopRow::id, 7),
                                         Field(&ComposeShopRow::price, 30), Field(&ComposeShopRow::limit, 5),
                                         Field(&ComposeShopRow::key, compose_lingyu))));
  EXPECT_THAT(data.GetShopData(compose_lingdun), ElementsAre(Field(&ComposeShopRow::limit, 9)));
  // The table gives this item a dayLimit of 4, but the third page reports 0.
  EXPECT_THAT(data.GetShopData(compose_lingzhu), ElementsAre(Field(&ComposeShopRow::limit, 0)));
  EXPECT_TRUE(data.GetShopData(compose_lingfu).empty());  // Its strip sells nothing here.
  EXPECT_TRUE(data.GetShopData(compose_ring).empty());
  EXPECT_TRUE(log.Contains("store/classes/equip has no id or item"));
}

TEST_F(ComposeDataTest, GoGetRingAndOfficeLookups) {
  const auto* ways = data.GetGotoGetStuffCfg(compose_lingyu);
  ASSERT_NE(ways, nullptr);
  EXPECT_THAT(*ways, ElementsAre(testing::AllOf(Field(&GotoGetRow::sceneId, 3), Field(&GotoGetRow::x, 4))));
  // The table has no third entry, so the answer is null and not an empty list; a page number
  // without any entry does the same.
  EXPECT_EQ(data.GetGotoGetStuffCfg(compose_lingzhu), nullptr);
  EXPECT_EQ(data.GetGotoGetStuffCfg(5), nullptr);

  EXPECT_EQ(data.GetSpecialRingData(51, 0).value().second, 1);  // Profession 1's left ring.
  // Ring 62 is in another left-ring chain, which profession 1 does not search. It is found below
  // once the profession is 3.
  EXPECT_FALSE(data.GetSpecialRingData(62, 0));
  EXPECT_EQ(data.GetSpecialRingData(71, 1).value().first->award_id, 71);
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 3;
  EXPECT_EQ(data.GetSpecialRingData(62, 0).value().second, 2);

  EXPECT_EQ(data.GetOfficeProf(846), 2);
  EXPECT_EQ(data.GetOfficeProf(1), std::nullopt);
  // Set back from 3, because the default lookup in the next line takes the role's own profession.
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  EXPECT_EQ(data.GetOfficeItemCfg(1)->name, "校尉");  // The role's own profession by default.
  EXPECT_EQ(data.GetOfficeItemCfg(1, 2)->name, "参军");
  // Office levels count from 1 and the table holds one, so level 2 is past its end.
  EXPECT_EQ(data.GetOfficeItemCfg(2), nullptr);
  EXPECT_EQ(data.GetOfficeList(1)->consume_count, 100);
}

TEST_F(ComposeDataTest, UpgradeResultsAreKeptByCodeTheBambooHatsToo) {
  data.SetShenqiGrade(SCEuipmentUpgradeResult{.equipment_type = 2, .upgrade_grade = 4});
  data.SetShenqiGrade(SCEuipmentUpgradeResult{.equipment_type = ComposeData::HAT_UPGRADE_CODE, .upgrade_grade = 1});
  // The hat's code is 9. Its grade is kept next to that of code 2 and does not replace it.
  EXPECT_THAT(data.GetShenQiLevel(), ElementsAre(std::pair{2, 4}, std::pair{9, 1}));
}

}  // namespace
}  // namespace ostrel::test
