/*
 * Puts a table of purchases through PayIngotsForItemsKeeping, each in a fresh in-memory world with
 * one role. After each call it compares the returned answer, the message told, the ingots, the
 * feature's record and the bag, which must all agree on whether the purchase stood.
 */
#include "testserver/game/handlers/IngotPurchase.h"

#include <gmock/gmock.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr uint16_t GOODS = 979;

// Passed to the call as the tip for a purchase that cannot be kept, so a refused record and a full
// bag are told alike.
constexpr const char* NOT_KEPT = "背包空间不足";

// A purchase and the record of the feature that sells it stand together or not at all; a refusal is told.
TEST(IngotPurchaseTest, APurchaseKeepsTheFeaturesRecordOrNothingAtAll) {
  const struct {
    std::string_view what;
    double gold;
    double bag_cells;
    bool record_taken;
    bool bought;
    int64_t cost = 60;
    std::string_view tip = "";  // Else too few ingots are told as the not-enough message.
  } cases[] = {
      {"bought", 100, 20, true, true},
      {"too few ingots", 59, 20, true, false},
      {"the record is refused", 100, 20, false, false, 60, NOT_KEPT},
      {"no room in the bag", 100, 0, true, false, 60, NOT_KEPT},
      {"a cost that is no amount", 100, 20, true, false, -1, TIP_NOT_POSSIBLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::LogCapture log;
    test::TempDir folder;
    Game game;
    ASSERT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    ASSERT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    Role* role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    ASSERT_TRUE(game.world.SetAttrs(
        *role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, c.bag_cells}, {OBJ_ATTR::ACTOR_GOLD, c.gold}}));
    KeptRecords records(game.world, "role_new_year");
    BagEquipmentItems items(game);
    test::RoleLine line(game, *role);

    // The callback writes the record first and only then answers with record_taken. In the refused
    // case there is thus a written record to undo, and the check that Read finds nothing proves it
    // was undone.
    const bool bought = PayIngotsForItemsKeeping(
        game, line.Session(), items, *role, c.cost, {ItemRecord{.item_id = GOODS, .num = 2}}, "test purchase",
        [&] { return records.Write(role->id, Json::Object({{"bought", 1}})) && c.record_taken; }, NOT_KEPT);
    line.Take();
    EXPECT_EQ(bought, c.bought);
    if (!c.bought && c.tip.empty()) EXPECT_TRUE(line.Received<SCSendNotEnough>());
    if (!c.tip.empty()) EXPECT_EQ(line.Last<SCSystemTipsMsg>().content, c.tip);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), c.bought ? c.gold - 60 : c.gold);
    EXPECT_EQ(records.Read(role->id).has_value(), c.bought);
    int64_t held = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG)) held += item.num;
    EXPECT_EQ(held, c.bought ? 2 : 0);
  }
}

}  // namespace
}  // namespace ostrel::testserver
