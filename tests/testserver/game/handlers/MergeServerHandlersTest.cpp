// The merged-server carnival served in the process with the packaged table on the first merged day: each
// claim and purchase changes the role by its table's row, once.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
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

class MergeServerTest : public testing::Test {
 protected:
  MergeServerTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    EXPECT_TRUE(game.world.SetCalendar(1, 1));
    AddMergeServerHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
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

class MergeServerRowTest : public MergeServerTest, public testing::WithParamInterface<CarnivalCase> {};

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
  Role* ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
  ASSERT_TRUE(game.world.SetAttrs(*ann, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  test::RoleLine line(game, *ann);
  line.Enter();
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  test::RoleLine bob_line(game, *bob, 2);
  bob_line.Enter();
  game.ticked.Emit(0);
  game.payment_credited.Emit(ann->id, 50000);  // The first rank's.
  game.payment_credited.Emit(bob->id, 2000);   // Only the last rank's.
  const auto held = [&] { return BagEquipmentItems(game).Count(ann->id, 1860); };
  for (const int day : {5, 6, 7}) {  // The carnival's five days, then two past them.
    ASSERT_TRUE(game.world.SetNow(NOON + (day - 1) * 86400));
    game.ticked.Emit(0);
    EXPECT_EQ(held(), day > 5 ? 1 : 0) << "merged day " << day;
  }
  EXPECT_EQ(BagEquipmentItems(game).Count(ann->id, 989), 10);
  EXPECT_EQ(BagEquipmentItems(game).Count(bob->id, 1258), 1);
  EXPECT_EQ(BagEquipmentItems(game).Count(bob->id, 989), 1);
}

// The awards the carnival shows for other features are paid by them while it runs: the find-box awards of
// the role's profession on its first treasure hunt of each merged day, the imperial-city awards to a castle
// war's winners and the hegemony awards to its castellan; one that finds no room waits for the next entry.
class MergeServerShowcaseTest : public MergeServerTest {
 protected:
  int64_t Held(int item_id) { return BagEquipmentItems(game).Count(role->id, item_id); }
  void Hunt() { game.deed_done.Emit(role->id, Deed::HUNTED_TREASURE, 1); }
  void OnDay(int day) {
    ASSERT_TRUE(game.world.SetNow(NOON + (day - 1) * 86400));
    game.ticked.Emit(0);
  }
};

TEST_F(MergeServerShowcaseTest, TheTreasureHuntPaysTheFindBoxAwardsOfTheProfessionOnceADay) {
  Hunt();
  EXPECT_EQ(Held(1004), 1);  // Profession 1's piece, not the others'.
  EXPECT_EQ(Held(1005) + Held(1006), 0);
  EXPECT_EQ(Held(986), 2);
  Hunt();  // The same merged day: paid already.
  EXPECT_EQ(Held(1004), 1);
  OnDay(2);
  Hunt();
  EXPECT_EQ(Held(1004), 2);
  OnDay(6);  // After the carnival.
  Hunt();
  EXPECT_EQ(Held(1004), 2);
}

TEST_F(MergeServerShowcaseTest, TheCastleWarPaysItsWinnersAndItsCastellanWhileTheCarnivalRuns) {
  game.castle_war_won.Emit(role->id);
  EXPECT_EQ(Held(1860), 1);
  EXPECT_EQ(Held(989), 5);
  EXPECT_EQ(Held(1461), 0);
  game.castellan_crowned.Emit(role->id);
  EXPECT_EQ(Held(1461), 1);
  EXPECT_EQ(Held(977), 5);
  OnDay(6);
  game.castle_war_won.Emit(role->id);
  game.castellan_crowned.Emit(role->id);
  EXPECT_EQ(Held(1860), 1);
  EXPECT_EQ(Held(1461), 1);
}

TEST_F(MergeServerShowcaseTest, AnAwardWithoutRoomIsToldAndGivenOnTheNextEntry) {
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0}}));
  line->Take();
  Hunt();
  EXPECT_THAT(line->Take(), testing::Contains(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(Held(1004), 0);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  Hunt();  // Paid already today: the owed award is what comes.
  EXPECT_EQ(Held(1004), 0);
  line->Enter();
  EXPECT_EQ(Held(1004), 1);
  EXPECT_EQ(Held(986), 2);
}

}  // namespace
}  // namespace ostrel::testserver
