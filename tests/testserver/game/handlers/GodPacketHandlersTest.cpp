// The gift packs, served in the process with the packaged table (1 free at level 1, 2 for 10 ingots at
// level 30, ...): claims go in order, from the pack's level, for its price, each once.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/GodPacketHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Each test sets the role's attributes, sends claims over a client line and checks three things:
// the flags told back, the award messages and the attributes left. The constructor registers the
// handlers and opens the world before it makes the role, because the line needs both the game and
// the role. Claim leaves just the messages of its own claim to be read, so a test checks them
// before it claims again.
class GodPacketHandlersTest : public testing::Test {
 protected:
  GodPacketHandlersTest() {
    AddItemHandlers(game, control);
    AddGodPacketHandlers(game);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::CREATURE_LEVEL, 1}}));
    line.emplace(game, *role);
    line->Enter();
  }
  // Reads the last flags among the messages taken. With none it gives an empty list, which does
  // not match five zeros, so the checks after a refused claim also prove that the refusal is
  // answered with the flags.
  std::vector<uint8_t> Flags() const {
    const auto all = line->All<SCGodPacketInfo>();
    return all.empty() ? std::vector<uint8_t>{} : all.back().info;
  }
  // The first Take drops what came before, such as the awards of an earlier claim; the second
  // collects what this claim brought.
  void Claim(uint8_t index) {
    line->Take();
    line->Send(CSGetGodPacketReward{.index = index});
    line->Take();
  }

  test::LogCapture log;
  // Declared before the game, so it is destroyed after it: the folder outlives the world whose
  // database lies in it.
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(GodPacketHandlersTest, PacksAreClaimedInOrderOnceEachWithTheirAwards) {
  EXPECT_THAT(Flags(), ElementsAre(0, 0, 0, 0, 0));
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 45}}));
  Claim(3);  // Pack 2 first.
  EXPECT_THAT(Flags(), ElementsAre(0, 0, 0, 0, 0));
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
  Claim(1);
  EXPECT_THAT(Flags(), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), SizeIs(2));  // Two items, and the bound coins.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 20000);
  Claim(1);
  EXPECT_THAT(Flags(), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
  // Five flags stand for the five packs, so 9 lies past the end and must leave them as they are.
  Claim(9);  // No such pack.
  EXPECT_THAT(Flags(), ElementsAre(1, 0, 0, 0, 0));
}

TEST_F(GodPacketHandlersTest, APackWaitsForItsLevelAndTakesItsPrice) {
  Claim(1);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 25}}));
  // The 25 ingots would cover the price of 10, so the level alone refuses this claim.
  Claim(2);  // Level 1 of 30.
  EXPECT_THAT(Flags(), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 25);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 30}, {OBJ_ATTR::ACTOR_GOLD, 4}}));
  Claim(2);
  EXPECT_THAT(Flags(), ElementsAre(1, 0, 0, 0, 0));
  ASSERT_TRUE(line->Received<SCSendNotEnough>());
  // The notice tells what is missing, not the price: 10 less the 4 held is 6.
  EXPECT_EQ(line->All<SCSendNotEnough>().back().currencyCount, 6);
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 25}}));
  Claim(2);
  EXPECT_THAT(Flags(), ElementsAre(1, 1, 0, 0, 0));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 15);
  // Its ten bound healing potions go onto the five bound ones of the first pack.
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), SizeIs(2));
  ASSERT_TRUE(line->Received<SCItemChangeNum>());
  EXPECT_EQ(line->All<SCItemChangeNum>().back().num, 15);
}

}  // namespace
}  // namespace ostrel::testserver
