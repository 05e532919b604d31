// The merged-server carnival served in the process with the packaged table on the first merged day: each
// claim and purchase changes the role by its table's row, once.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/MergeServerHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.

struct CarnivalCase {
  const char* name;
  int64_t paid = 0;  // Ingots recharged today first.
  CSReqCombineAct request;
  RowChange row;
  Again again = Again::REFUSED;
};

const CarnivalCase CARNIVAL_CASES[] = {
    {.name = "LoginGift",
     .request = {.actType = CombineActType::LoginGift},
     .row = {.item_id = 966, .items = 1}},
    {.name = "DailyRecharge",
     .paid = 500,
     .request = {.actType = CombineActType::DailyRecharge},
     .row = {.item_id = 561, .items = 2, .bound_ingots = 1888}},
    {.name = "Goods",  // The first of the goods dealt: one 1001 for 78, ten of them a role.
     .request = {.actType = CombineActType::LimitShop, .index = 1},
     .row = {.item_id = 1001, .items = 1, .ingots = -78},
     .again = Again::SERVED},
    {.name = "Refresh",
     .request = {.actType = CombineActType::LimitShop, .isFlush = 1},
     .row = {.ingots = -50},
     .again = Again::SERVED},
};

class MergeServerRowTest : public testing::TestWithParam<CarnivalCase> {
 protected:
  MergeServerRowTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    EXPECT_TRUE(game.world.SetCalendar(1, 1));
    AddMergeServerHandlers(game, control);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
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

TEST_P(MergeServerRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const CarnivalCase& c = GetParam();
  if (c.paid > 0) game.payment_credited.Emit(role->id, c.paid);
  ExpectRow(game, *role, *line, c.row, [&] { line->Send(c.request); }, c.again);
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeServerRowTest, testing::ValuesIn(CARNIVAL_CASES),
                         [](const testing::TestParamInfo<CarnivalCase>& info) { return info.param.name; });

// Once the carnival's days are over, its recharge ranks go to the roles whose recharge of the event reaches
// them, once.
TEST(MergeServerRankTest, TheRechargeRanksAreGivenOnceTheCarnivalIsOver) {
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  ASSERT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
  ASSERT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  game.world.SetNow(NOON);
  game.world.HoldClock();
  ASSERT_TRUE(game.world.SetCalendar(1, 1));
  AddMergeServerHandlers(game, control);
  Role* ann = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
  ASSERT_TRUE(game.world.SetAttrs(*ann, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  test::RoleLine line(game, *ann);
  line.Enter();
  game.ticked.Emit(0);
  game.payment_credited.Emit(ann->id, 50000);  // The first rank's.
  const auto held = [&] { return BagEquipmentItems(game).Count(ann->id, 1860); };
  for (const int day : {5, 6, 7}) {  // The carnival's five days, then two past them.
    ASSERT_TRUE(game.world.SetNow(NOON + (day - 1) * 86400));
    game.ticked.Emit(0);
    EXPECT_EQ(held(), day > 5 ? 1 : 0) << "merged day " << day;
  }
  EXPECT_EQ(BagEquipmentItems(game).Count(ann->id, 989), 10);
}

}  // namespace
}  // namespace ostrel::testserver
