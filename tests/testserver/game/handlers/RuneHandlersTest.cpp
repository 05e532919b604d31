// The rune vessels, served in the process: a bag rune goes into its vessel's hole, a cut rune becomes the
// role's essence, and an upgrade moves that essence into the vessel up to its level's need.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/RuneHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// In the packaged table rune 2203 fills hole 2 of vessel 0 and yields 100 essence; vessel 0 needs 400 at
// level 0.
constexpr int RUNE = 2203;

// The store lives in memory, since nothing here restarts the server. The bag gets 5 cells, few
// enough for a test to fill it completely.
class RuneHandlersTest : public testing::Test {
 protected:
  RuneHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": []})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddRuneHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}}));
  }

  // Puts the stack into the given cell as it is and does not join it to a stack of the same rune,
  // which lets a test fill cells with single runes.
  uint64_t GiveRune(int cell, int64_t num) {
    const auto added =
        Store(game).Add(role->id, {.item_id = RUNE, .num = num, .page = ItemStore::BAG, .cell = cell});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // Pairs of item id and stack size, one for each stack. This reads the store and leaves the
  // messages waiting on the line untouched.
  std::vector<std::pair<int, int>> Bag() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      items.emplace_back(item.item_id, item.num);
    return items;
  }
  // The vessels as CSRuneInfo answers them.
  std::map<uint8_t, RuneVessel> Vessels() {
    line->Take();
    line->Send(CSRuneInfo{});
    line->Take();
    return line->Last<SCGetRuneInfo>().runeInfo;
  }
  double Essence() const { return role->attr.Get(OBJ_ATTR::ACTOR_RUNE_ESSENCE); }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(RuneHandlersTest, AWornRuneLeavesTheBagForItsHole) {
  // Two runes in one stack show that a wear uses a single rune: one stays in the bag and one sits
  // in hole 2.
  const uint64_t series = GiveRune(0, 2);
  line->Send(CSRuneWear{.seriesNum = {series}});
  EXPECT_THAT(Bag(), ElementsAre(Pair(RUNE, 1)));
  EXPECT_THAT(line->Take(), testing::IsSupersetOf({SCRuneWear::MSG_TYPE, SCShowrRuneEffect::MSG_TYPE}));
  EXPECT_THAT(Vessels()[0].holeList, ElementsAre(Pair(2, RUNE)));
}

TEST_F(RuneHandlersTest, ARuneWornIntoAnOccupiedHoleSendsTheOldOneBackToTheBag) {
  // The first wear leaves 1 in the bag. The second takes that one out and sends the replaced one
  // back, so the bag holds 1 again and not 0 or 2.
  const uint64_t series = GiveRune(0, 2);
  line->Send(CSRuneWear{.seriesNum = {series}});
  line->Send(CSRuneWear{.seriesNum = {series}});
  EXPECT_THAT(Bag(), ElementsAre(Pair(RUNE, 1))) << "one rune in the hole, the one it replaced in the bag";
  EXPECT_THAT(Vessels()[0].holeList, ElementsAre(Pair(2, RUNE)));
}

// A hole takes one kind of rune, so the rune a wear sends back goes onto the stack of its kind: a full bag
// does not refuse it.
TEST_F(RuneHandlersTest, AFullBagTakesBackTheRuneAWearReplacesOntoItsStack) {
  const uint64_t series = GiveRune(0, 3);  // The stack keeps its cell after each wear.
  line->Send(CSRuneWear{.seriesNum = {series}});
  // The first wear has left 2 runes in cell 0, and these four fill cells 1 to 4, so no cell of the
  // 5 is free. The second wear then takes 1 from the stack and gives 1 back to it, which leaves 2.
  for (int cell = 1; cell < 5; ++cell) GiveRune(cell, 1);
  line->Take();
  line->Send(CSRuneWear{.seriesNum = {series}});
  EXPECT_THAT(line->Take(), testing::Contains(SCRuneWear::MSG_TYPE));
  EXPECT_THAT(Bag(), ElementsAre(Pair(RUNE, 2), Pair(RUNE, 1), Pair(RUNE, 1), Pair(RUNE, 1), Pair(RUNE, 1)));
  EXPECT_THAT(Vessels()[0].holeList, ElementsAre(Pair(2, RUNE)));
}

TEST_F(RuneHandlersTest, ACutStackBecomesEssenceAndAnUpgradeSpendsIt) {
  // Cutting takes the whole stack: 5 runes at 100 each make 500 essence.
  const uint64_t series = GiveRune(0, 5);
  line->Send(CSRuneChangePithy{.seriesNum = {series}});
  EXPECT_THAT(Bag(), IsEmpty());
  EXPECT_EQ(Essence(), 500);
  EXPECT_THAT(line->Take(), testing::Contains(SCChangePithyResponse::MSG_TYPE));

  // Vessel 0 needs 400 for its first level, so 100 of the 500 stay with the role. The vessel
  // reaches level 1 and its own count starts again at 0.
  line->Send(CSRuneUpgrade{.opType = 2, .index = 0});
  EXPECT_EQ(Essence(), 100);
  EXPECT_THAT(line->Take(),
              testing::IsSupersetOf({SCUpGradeRuneVessel::MSG_TYPE, SCShowrRuneEffect::MSG_TYPE}));
  const RuneVessel vessel = Vessels()[0];
  EXPECT_EQ(vessel.vesselLevel, 1);
  EXPECT_EQ(vessel.runePithyCount, 0);
}

TEST_F(RuneHandlersTest, VesselsKeptInTheOlderFormStillLoadAndAreKeptOnInTheRecordsOwnFields) {
  // The record is written before the role's first rune request, so the handlers meet the older
  // form, with vessels as objects, when they load it.
  ASSERT_TRUE(KeptRecords(game.world, "role_runes")
                  .Write(role->id, *Json::Parse(R"({"vessels": [{"index": 1, "level": 2, "essence": 30,
                                                    "holes": [{"hole": 5, "item_id": 2205}]}]})")));
  // Wearing a rune in vessel 0 changes the record and so makes the server write it again, vessel 1
  // from the older form included.
  line->Send(CSRuneWear{.seriesNum = {GiveRune(0, 1)}});
  const auto vessels = Vessels();
  ASSERT_EQ(vessels.size(), 2u);
  EXPECT_THAT(vessels.at(0).holeList, ElementsAre(Pair(2, RUNE)));
  EXPECT_THAT(vessels.at(1).holeList, ElementsAre(Pair(5, 2205)));
  EXPECT_EQ(vessels.at(1).vesselLevel, 2);
  EXPECT_EQ(vessels.at(1).runePithyCount, 30);
  // Read from the store, not through the handlers. In the newer form each vessel is a string, so
  // an entry still kept as an object fails here.
  const std::optional<Json> kept = KeptRecords(game.world, "role_runes").Read(role->id);
  ASSERT_TRUE(kept);
  for (const Json& entry : (*kept)["vessels"].Items()) EXPECT_TRUE(entry.IsString()) << entry.Dump();
}

// Unknown series, too little essence and an unknown vessel are each answered with one tip, four in
// all. Vessels stays empty because a refused upgrade of vessel 0 must not create it either.
TEST_F(RuneHandlersTest, ARequestForNothingChangesNothing) {
  line->Send(CSRuneWear{.seriesNum = {999}});
  line->Send(CSRuneChangePithy{.seriesNum = {999}});
  line->Send(CSRuneUpgrade{.opType = 2, .index = 0});  // No essence.
  line->Send(CSRuneUpgrade{.opType = 2, .index = 50});
  EXPECT_THAT(line->Take(), testing::AllOf(testing::SizeIs(4), testing::Each(SCSystemTipsMsg::MSG_TYPE)));
  EXPECT_THAT(Vessels(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
