// The treasure hunt and the score exchange, served in the process on one store file: the points that draws
// credit are the points an exchange spends, and a restarted server still has what is left.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "support/HostileNames.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/TreasurePointStore.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ScoreExchangeHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int OIL = 507;          // Row 6 of the materials group: 2 points.
constexpr uint8_t OIL_ROW = 42;   // After the 12 + 12 + 6 + 6 rows of the groups before it.
constexpr uint8_t TEN_DRAWS = 2;  // 900 ingots, 10 points a prize.
constexpr uint8_t SWORD_ROW = 1;  // Group 1, profession 1: gives up item 14 for 50 points.

// One run of the server on a store file, with ann (a new role the first time) in the world. A run ends as a
// killed server's does, with nothing written at the end.
struct ServerRun {
  explicit ServerRun(const std::string& db_file) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": []})")));
    EXPECT_TRUE(game.world.Open(db_file));
    AddScoreExchangeHandlers(game);
    AddExploreHandlers(game, control);
    role = game.world.FindRole("ann");
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
      EXPECT_TRUE(
          game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}, {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
    }
    line.emplace(game, *role);
    line->Enter();
  }
  // The treasure points last told.
  int32_t Points() const { return line->Last<SCFlushXunbaoJiFen>().xunbao_jifen; }
  template <class M>
  void Send(const M& request) {
    line->Send(request);
    line->Take();
  }
  int64_t Count(int item_id) {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      num += item.item_id == item_id ? item.num : 0;
    return num;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST(ExploreHandlersTest, TheHuntsPointsAreWhatTheExchangeSpendsAndARestartKeepsThem) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  std::vector<uint16_t> drawn;
  {
    ServerRun run(db_file);
    run.Send(CSFirstPageDataReq{});
    EXPECT_EQ(run.Points(), 0);
    run.Send(CSIntegralExchangeBagReq{.index = OIL_ROW, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
    EXPECT_EQ(run.Count(OIL), 0);  // No points yet.
    EXPECT_TRUE(log.Contains("too few points"));

    run.Send(CSXunbaoReq{.type_index = TEN_DRAWS});
    EXPECT_EQ(run.Points(), 100);
    drawn = run.line->Last<SCXunBaoRecord>().record_list;
    ASSERT_EQ(drawn.size(), 10u);
    run.Send(CSIntegralExchangeBagReq{.index = OIL_ROW, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
    EXPECT_EQ(run.Count(OIL), 1);
    EXPECT_EQ(run.Points(), 98);
    EXPECT_EQ(run.line->Last<SCAddAllServerInfo>().info, "{wordcolor;ffdf3c;ann}用2积分兑换了507");
    // A row that gives up an item the bag does not hold, and a row that no group has.
    run.Send(CSIntegralExchangeBagReq{.index = SWORD_ROW, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
    run.Send(CSIntegralExchangeBagReq{.index = 45, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
    EXPECT_FALSE(run.line->Received<SCFlushXunbaoJiFen>());
  }
  ServerRun again(db_file);
  again.Send(CSFirstPageDataReq{});
  EXPECT_EQ(again.Points(), 98);
  EXPECT_EQ(again.Count(OIL), 1);
  // The recent draws and the exchange's announcement are the store's too.
  EXPECT_EQ(again.line->Last<SCXunBaoRecord>().record_list, drawn);
  const auto world = again.line->Last<SCXunBaoSerRecord>().record_list;
  ASSERT_EQ(world.size(), 10u);
  EXPECT_EQ(world[0].roleName, "ann");
  EXPECT_EQ(world[0].item_id, drawn[0]);
  again.Send(CSGetFullScaleAnnouncementInfReq{});
  EXPECT_THAT(again.line->Last<SCFullScaleInfo>().info_list,
              testing::ElementsAre("{wordcolor;ffdf3c;ann}用2积分兑换了507"));
}

// The announcement every client draws as markup, and keeps: a name that spells markup shows as it was typed.
TEST(ExploreHandlersTest, TheExchangesAnnouncementShowsAHostileNameAsPlainText) {
  ServerRun run{std::string(Database::IN_MEMORY)};
  int session_id = 1;
  for (const std::string& name : test::HostileNames()) {
    const std::string account = "player" + std::to_string(++session_id);
    Role* role =
        run.game.world.AddRole(*run.game.world.AccountId(account), {.name = name, .sex = 0, .prof = 1});
    ASSERT_NE(role, nullptr) << name;
    ASSERT_TRUE(run.game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
    ASSERT_TRUE(TreasurePointStore(run.game.world).Save(role->id, 2));
    test::RoleLine line(run.game, *role, session_id);
    line.Enter();
    line.Send(CSIntegralExchangeBagReq{.index = OIL_ROW, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
    line.Take();
    const std::string told = line.Last<SCAddAllServerInfo>().info;
    run.Send(CSGetFullScaleAnnouncementInfReq{});
    const std::vector<std::string> kept = run.line->Last<SCFullScaleInfo>().info_list;
    ASSERT_FALSE(kept.empty()) << name;
    for (const std::string& text : {told, kept.back()}) {
      const test::ReadMarkup read = test::Read(text);
      EXPECT_THAT(read.words, testing::ElementsAre("wordcolor")) << name << " in " << text;
      EXPECT_EQ(read.text, name + "用2积分兑换了507") << text;
    }
  }
}

TEST(ExploreHandlersTest, TheWorldsDrawsKeptInTheOlderFormStillLoad) {
  test::LogCapture log;
  ServerRun run{std::string(Database::IN_MEMORY)};
  const Json older =
      *Json::Parse(R"({"entries": [{"name": "bob", "item": 507}, {"name": "cy", "item": 14}]})");
  ASSERT_TRUE(KeptRecords(run.game.world, "world_lists", "list_id").Write(1, older));
  run.Send(CSFirstPageDataReq{});
  const auto world = run.line->Last<SCXunBaoSerRecord>().record_list;
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0].roleName, "bob");
  EXPECT_EQ(world[0].item_id, 507);
  EXPECT_EQ(world[1].roleName, "cy");
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(ExploreHandlersTest, APurchaseOfThePointsShopIsNoExchange) {
  test::LogCapture log;
  ServerRun run{std::string(Database::IN_MEMORY)};
  run.Send(CSXunbaoReq{.type_index = TEN_DRAWS});
  // Row 1 of the shop: a potion for 10 shop points, which the draws gave as well.
  run.Send(CSIntegralExchangeBagReq{.index = 1, .count = 1});
  EXPECT_EQ(run.Count(561), 1);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_AUTH_SCORE), 90);
  run.Send(CSFirstPageDataReq{});
  EXPECT_EQ(run.Points(), 100);  // The treasure points are the exchange's alone.
}

}  // namespace
}  // namespace ostrel::testserver
