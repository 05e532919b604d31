// Inner strength served in the process with the packaged table, over a store file that a restarted server
// reads again: its experience comes from kills and from the pills of the catalogue, a level is taken only for
// its experience, which it spends, and sets the level's maximum inner power with the inner power filled.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/InnerHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using namespace OBJ_ATTR;

// Drives the inner strength and item handlers through one role, with a store file that outlives
// the server. Start builds the server and can be called again in a test to act as a restart; the
// role is then found by the id kept from the first start. Experience arrives by kill events, by
// using a pill or by setting the attribute directly, Upgrade sends the request for a level, and
// the outcome is read from the role's attributes.
class InnerHandlersTest : public testing::Test {
 protected:
  InnerHandlersTest() { Start(); }

  // A (re)started server over the same store file; ann is made at the first start.
  void Start() {
    // The line goes before the game it was made with, and the game before a new one opens the same
    // store file. The role pointer belongs to the old world too, so it is fetched anew below.
    line.reset();
    game.reset();
    control.emplace();
    game.emplace();
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", R"({"items": [
        {"item_id": 1955, "name": "内功丹", "type": 102, "inner": 100},
        {"item_id": 1957, "name": "大内功丹", "type": 102, "inner": 1000}]})")));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    AddInnerHandlers(*game);
    AddItemHandlers(*game, *control);
    // A role_id of 0 means no role was made yet; later starts must find the stored one, or nothing
    // kept would be tested.
    role = role_id == 0 ? game->world.AddRole(game->world.AccountId("ann").value(),
                                              {.name = "ann", .sex = 0, .prof = 1})
                        : game->world.FindRole(role_id);
    role_id = role->id;
    line.emplace(*game, *role);
  }
  void Upgrade() { line->Send(CSInnerUpgradeReq{}); }
  void Kills(int count) {
    for (int kill = 0; kill < count; ++kill) game->monster_killed.Emit(role->id, 1, 1000 + kill);
  }
  double Attr(int slot) const { return role->attr.Get(slot); }

  test::TempDir folder;
  std::optional<ControlRegistry> control;
  std::optional<Game> game;
  uint32_t role_id = 0;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(InnerHandlersTest, ALevelIsTakenForItsExperienceAndSpendsIt) {
  ASSERT_TRUE(game->world.SetAttrs(*role, {{ACTOR_INNER_STRENGTH_EXP, 99}}));
  Upgrade();  // The first level needs 100.
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 0);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 99);
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "内功经验不足") << "the refusal reaches the player";

  // One request takes one level and only its price: 250 - 100 leaves 150.
  ASSERT_TRUE(game->world.SetAttrs(*role, {{ACTOR_INNER_STRENGTH_EXP, 250}}));
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 1);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 150);
  EXPECT_EQ(Attr(ACTOR_MAX_INNER), 500);
  EXPECT_EQ(Attr(ACTOR_INNER_VALUE), 500) << "a new level's inner power starts full";
}

TEST_F(InnerHandlersTest, KillsGatherTheExperienceOfALevelThatIsKeptAcrossARestart) {
  // Nine kills give 90, one kill short of the first level's 100, and the tenth reaches it exactly,
  // leaving 0 after the upgrade.
  Kills(9);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 9 * INNER_EXP_PER_KILL);
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 0) << "90 of the 100 the first level needs";
  Kills(1);
  line->Take();
  // A single attribute in the message means the kill changed the experience and nothing else.
  EXPECT_EQ(line->Last<SCMainRoleAttrChange>().attr_list.size(), 1U) << "each gain is told";
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 1);

  Start();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 1);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 0);
  EXPECT_EQ(Attr(ACTOR_MAX_INNER), 500);
  EXPECT_EQ(Attr(ACTOR_INNER_VALUE), 500);
}

TEST_F(InnerHandlersTest, APillGivesItsExperienceForEachPieceUsed) {
  ASSERT_TRUE(game->world.SetAttrs(*role, {{ACTOR_BAG_GRID_COUNT, 2}}));
  const auto pill =
      Store(*game).Add(role->id, {.item_id = 1957, .num = 2, .page = ItemStore::BAG, .cell = 0});
  ASSERT_TRUE(pill);
  CSUseItemReq use;
  use.series.bits = pill->series;
  line->Send(use);
  // The stack holds two pills, and a use that names no count takes one: 1000 and not 2000. The
  // upgrade then leaves 1000 - 100 = 900.
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 1000);
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 1);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 900);
}

TEST_F(InnerHandlersTest, TheTopLevelIsNeverPassedAndKillsNoLongerAddToIt) {
  // The experience is far from the limit of what a double holds exactly, so even one kill's 10
  // added to 1e9 would show in the comparison below.
  ASSERT_TRUE(game->world.SetAttrs(*role, {{ACTOR_INNER_STRENGTH_LV, 20}, {ACTOR_INNER_STRENGTH_EXP, 1e9}}));
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 20);
  Kills(1);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 1e9);
}

}  // namespace
}  // namespace ostrel::testserver
