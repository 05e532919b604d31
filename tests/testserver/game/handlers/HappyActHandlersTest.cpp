// The group buy served in the process with the packaged table: a purchase costs the tier the world's
// purchases have reached and puts the gift in the bag; the spending race counts what it cost.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/HappyActHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.

struct GroupBuyCase {
  const char* name;
  int theme = 1;
  int64_t others = 0;  // Group buys the world made first.
  RowChange row;
};

const GroupBuyCase GROUP_BUY_CASES[] = {
    {.name = "WingFirstTier", .row = {.item_id = 976, .items = 100, .ingots = -3588}},
    {.name = "WingSecondTier", .others = 20, .row = {.item_id = 976, .items = 100, .ingots = -3288}},
    {.name = "WingLastTier", .others = 50, .row = {.item_id = 976, .items = 100, .ingots = -2988}},
    {.name = "Lingzhu", .theme = 2, .row = {.item_id = 974, .items = 5, .ingots = -3588}},
    {.name = "Lingfu", .theme = 3, .row = {.item_id = 971, .items = 5, .ingots = -3588}},
};

class HappyActRowTest : public testing::TestWithParam<GroupBuyCase> {
 protected:
  HappyActRowTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddHappyActHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 10'000}}));
    line.emplace(game, *role);
    line->Enter();
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_P(HappyActRowTest, APurchaseCostsItsTierAndGivesTheGift) {
  const GroupBuyCase& c = GetParam();
  test::RunControl(control, "game/events/happy",
                   Json::Object({{"theme", c.theme}, {"end_time", NOON - MINI_TIME_BASE + 86400}}));
  if (c.others > 0)
    test::RunControl(control, "game/events/happy_others", Json::Object({{"count", c.others}}));
  ExpectRow(game, *role, *line, c.row, [&] { line->Send(CSReqHappyActOperator{}); }, Again::SERVED);
  // The race counts the material used up, not the ingots a purchase cost.
  line->Send(CSReqHappyActInfo{.actType = HappyActDataType::MaterialsAthleticsBuy});
  line->Take();
  EXPECT_EQ(line->Last<SCHappyActData>().consumeCount, 0u);
}

TEST_P(HappyActRowTest, NothingIsSoldWithoutTheIngotsOrOnceTheEventIsOver) {
  const GroupBuyCase& c = GetParam();
  test::RunControl(control, "game/events/happy",
                   Json::Object({{"theme", c.theme}, {"end_time", NOON - MINI_TIME_BASE + 60}}));
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100}}));
  line->Take();
  line->Send(CSReqHappyActOperator{});
  EXPECT_THAT(line->Take(), testing::Contains(SCSendNotEnough::MSG_TYPE));
  EXPECT_EQ(RoleFigures::Of(game, *role, c.row.item_id), (RoleFigures{.ingots = 100}));
  game.world.SetNow(NOON + 61);
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 10'000}}));
  line->Send(CSReqHappyActOperator{});
  EXPECT_THAT(line->Take(), testing::Contains(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 10'000);
}

INSTANTIATE_TEST_SUITE_P(Rows, HappyActRowTest, testing::ValuesIn(GROUP_BUY_CASES),
                         [](const testing::TestParamInfo<GroupBuyCase>& info) { return info.param.name; });

// At the race's end its places go to the spenders who reach them, once; a holder away finds its place's
// awards in its bag when it next enters.
TEST(HappyActRaceTest, TheRacesPlacesAreGivenOnceAtItsEnd) {
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  ASSERT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
  ASSERT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  game.world.SetNow(NOON);
  game.world.HoldClock();
  AddHappyActHandlers(game, control);
  Role* ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  Role* cid = game.world.AddRole(game.world.AccountId("cid").value(), {.name = "cid", .prof = 3});
  for (Role* role : {ann, bob, cid})
    ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  test::RoleLine line(game, *ann);
  line.Enter();
  test::RunControl(control, "game/events/happy",
                   Json::Object({{"theme", 1}, {"end_time", NOON - MINI_TIME_BASE + 60}}));
  SpendingLedger ledger(game.world);
  // The wing theme ranks the feathers used up (976, and the world's 6101), and its places ask for 10000, 6000
  // and 3000: ann takes the first, bob waits for the third; the ingots spent count for nothing.
  constexpr int FEATHER = 976;
  ASSERT_TRUE(ledger.Record(ann->id, FEATHER, 12000));
  ASSERT_TRUE(ledger.Record(bob->id, 6101, 5000));
  ASSERT_TRUE(ledger.Record(cid->id, FEATHER, 1000));
  ASSERT_TRUE(ledger.Record(cid->id, SpendingLedger::INGOTS, 90000));
  const auto held = [&game](const Role* role, int item_id) {
    return BagEquipmentItems(game).Count(role->id, item_id);
  };
  game.ticked.Emit(0);
  EXPECT_EQ(held(ann, 1860), 0);  // Still running.

  game.world.SetNow(NOON + 61);
  game.ticked.Emit(0);
  EXPECT_EQ(held(ann, 1860), 1);  // In the world: at once.
  EXPECT_EQ(held(ann, 976), 1000);
  EXPECT_EQ(held(bob, 1258), 0);  // Away: when it enters.
  test::RoleLine bobs_line(game, *bob, 2);
  bobs_line.Enter();
  EXPECT_EQ(held(bob, 1258), 1);
  EXPECT_EQ(held(bob, 976), 300);
  EXPECT_EQ(held(cid, 976), 0);

  // Over a later second, and at the next entry, the run is not awarded again.
  game.world.SetNow(NOON + 62);
  game.ticked.Emit(0);
  line.Enter();
  EXPECT_EQ(held(ann, 1860), 1);
  EXPECT_EQ(held(bob, 1258), 1);
}

}  // namespace
}  // namespace ostrel::testserver
