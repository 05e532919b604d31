// The recovery and travel items that the options' drop-downs offer, served in the process with the packaged
// tables and world file: each does what its name says when used from the bag.

#include <gmock/gmock.h>

#include <optional>
#include <regex>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/TravelHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// Sets up one level of game with an in-memory store, puts a single role in the village and drives
// it through the messages a client would send. Most tests put an item in the bag directly through
// the store, use it over the role's line, then compare the bag, the role's attributes or place,
// and the server's answers. The shop test sends a purchase instead.
constexpr int VILLAGE = 1;
constexpr Tile VILLAGE_START{70, 171};
constexpr int MAIN_CITY = 2;
constexpr Tile CITY_TRANSPORTER{63, 136};  // NPC 21.

class QuickItemsTest : public testing::Test {
 protected:
  // The order matters: the world is loaded and opened before a role can be added, the scene rules
  // exist before the travel handlers take them, and the role has its place before its line enters.
  QuickItemsTest() {
    EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddItemHandlers(game, control);
    AddItemOperationHandlers(game);
    scenes = AddSceneHandlers(game, control);
    AddTravelHandlers(game, scenes);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
    line.emplace(game, *role);
    line->Enter();
  }

  // Puts one piece straight into the store, with no message sent, and returns the series by which
  // a use request names it. A failed add is recorded as a test failure and returns 0; ASSERT is no
  // option here, since it needs a void function.
  uint64_t Give(int item_id) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(role->id, ItemStore::BAG, 0, 60);
    const auto added = store.Add(role->id, {.item_id = static_cast<uint16_t>(item_id),
                                            .num = 1,
                                            .page = ItemStore::BAG,
                                            .cell = cell.value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // Sums the counts over the bag's stacks, read from the store afresh at each call.
  int Held(int item_id) {
    int held = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) held += static_cast<int>(item.num);
    return held;
  }
  void Use(uint64_t series) {
    // Drains what earlier steps sent, so that the answers checked after the second Take belong to
    // this use.
    line->Take();
    line->Send(CSUseItemReq{.series = {series}, .num = 1});
    line->Take();
  }
  double Hp() const { return role->attr.Get(OBJ_ATTR::CREATURE_HP); }

  test::LogCapture log;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  // Points to a role that the world owns, so it is valid only while game lives.
  Role* role = nullptr;
  // Optional because a line needs a role, which exists only once the world is open. Declared after
  // game, it is destroyed before it.
  std::optional<test::RoleLine> line;
};

TEST_F(QuickItemsTest, TheQuickRecoveryPotionHeals) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_MAX_HP, 200}, {OBJ_ATTR::CREATURE_HP, 20}}));
  Use(Give(1254));
  // 20 + 60 = 80, well under the maximum of 200, so the cap does not hide the amount healed.
  EXPECT_EQ(Hp(), 80);
  EXPECT_EQ(Held(1254), 0);
}

TEST_F(QuickItemsTest, TheTownScrollTakesTheRoleToTheMainCity) {
  Use(Give(992));
  EXPECT_EQ(Held(992), 0);
  EXPECT_EQ(role->scene_id, MAIN_CITY);
  // One tile of slack on each axis: x from 62 to 64, y from 135 to 137.
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_X) - CITY_TRANSPORTER.x), 1);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_Y) - CITY_TRANSPORTER.y), 1);
}

TEST_F(QuickItemsTest, TheRandomScrollMovesTheRoleWithinItsScene) {
  Use(Give(993));
  EXPECT_EQ(Held(993), 0);
  EXPECT_EQ(role->scene_id, VILLAGE);
  // One changed coordinate is enough, since a random tile may share its x or y with the start.
  const bool moved = role->attr.GetInt(OBJ_ATTR::ENTITY_X) != VILLAGE_START.x ||
                     role->attr.GetInt(OBJ_ATTR::ENTITY_Y) != VILLAGE_START.y;
  EXPECT_TRUE(moved);
}

TEST_F(QuickItemsTest, TheBagShopSellsTheSunWaterThatTheOptionsBuy) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 10000}}));
  line->Send(CSNpcShopBuy{.item_id = 979, .item_count = 1, .npc_stord_id = 1});
  line->Take();
  EXPECT_EQ(Held(979), 1);
  // Checks only that something was paid, so a change of price does not break the test.
  EXPECT_LT(role->attr.Get(OBJ_ATTR::ACTOR_COIN), 10000);
}

// The quick-use popup's money boxes promise "获得{…;N}绑定金币": using one from the bag gives those coins and
// takes the box; a piece of equipment that shares a row's id is the catalogue's own.
TEST_F(QuickItemsTest, AMoneyBoxOfTheQuickUsePopupGivesTheBoundCoinsItsTextPromises) {
  const std::optional<Json> client =
      Json::Parse(ReadFile(FindPackageRoot() + "data/config/config_other.json").value_or(""));
  ASSERT_TRUE(client);
  // Anchored at both ends, so a text with another currency or further words does not match. From
  // "获得{wordcolor;1cf21c;100}绑定金币" the group takes "100".
  const std::regex promise(R"(^获得\{wordcolor;[0-9a-f]+;(\d+)\}绑定金币$)");
  const auto kinds = ReadItemKinds(game.world.Config()["items"]);
  int boxes = 0;
  for (const auto& [id, text] : (*client)["AutoUseItemCommon"].Members()) {
    std::smatch amount;
    // A named string, because the match keeps iterators into it and amount is read at the end of
    // the loop.
    const std::string words = text.AsString();
    const auto item_id = static_cast<uint16_t>(std::stoi(id));
    const auto kind = kinds.find(item_id);
    // The check against end() must stand before the look at the type, which dereferences the
    // iterator.
    if (!std::regex_match(words, amount, promise) || kind == kinds.end() || kind->second.type < 100) continue;
    SCOPED_TRACE(words);
    ++boxes;
    // Read anew for each box, as the same role keeps the coins of the boxes before it.
    const double before = role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    Use(Give(item_id));
    EXPECT_EQ(Held(item_id), 0);
    ASSERT_TRUE(line->Received<SCUseItemResult>());
    EXPECT_EQ(line->Last<SCUseItemResult>().result, 1);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN) - before, std::stod(amount[1].str()));
  }
  // Without this count the test would pass even if the loop had skipped every entry.
  EXPECT_GE(boxes, 2);  // 999 and 1000.
}

// What no rule uses stays in the bag, and the player is told so as a tip.
TEST_F(QuickItemsTest, AnItemWithNoUseIsKeptAndThePlayerToldAsATip) {
  const uint64_t stone = Give(601);
  // Counted after the giving, so the check holds whatever the bag held before.
  const int held = Held(601);
  Use(stone);
  EXPECT_EQ(Held(601), held);
  ASSERT_TRUE(line->Received<SCUseItemResult>());
  EXPECT_EQ(line->Last<SCUseItemResult>().result, 0);
  ASSERT_TRUE(line->Received<SCSystemTipsMsg>());
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该物品不能直接使用");
}

}  // namespace
}  // namespace ostrel::testserver
