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
#include "testserver/game/handlers/ClaimRows.h"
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
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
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
  // The race counts what it cost.
  line->Send(CSReqHappyActInfo{.actType = HappyActDataType::MaterialsAthleticsBuy});
  line->Take();
  EXPECT_EQ(line->Last<SCHappyActData>().consumeCount, static_cast<uint32_t>(-c.row.ingots));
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

}  // namespace
}  // namespace ostrel::testserver
