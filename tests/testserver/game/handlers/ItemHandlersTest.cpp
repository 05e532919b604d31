// The bag's own requests, served in the process: joining two stacks of a kind, and a use the store refuses.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <tuple>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Sends the bag's merge and use requests for one role in an in-memory world and compares the bag,
// the attributes and the messages told before and after. Give fills the bag straight through the
// store, Merge returns the types of the answers to one request, and Bag reduces the contents to
// pairs that can be compared. The last test makes the store refuse one write after another, to
// find whether a use of several writes can be left half done.
constexpr std::string_view WORLD = R"({"items": [
  {"item_id": 561, "type": 103}, {"item_id": 601, "type": 105, "dup": 5}, {"item_id": 1001, "type": 1},
  {"item_id": 1320, "type": 113},
  {"item_id": 1026, "type": 103, "heal": 30, "soul": 100, "exp": 100}]})";
constexpr int POTION = 561;
constexpr int GEM = 601;  // Five to a stack.
constexpr int SWORD = 1001;
constexpr int JADE = 1320;
constexpr int PILL = 1026;  // Heals, gives soul and experience: a write each, after the one that takes it.

class ItemHandlersTest : public testing::Test {
 protected:
  ItemHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddItemHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
  }

  // Puts a stack of its own into the first free of the bag's 10 cells, past the request handlers,
  // so stacks of one kind stay apart until a test joins them. Returns the series that requests
  // name it by, or 0 after a recorded failure.
  uint64_t Give(int item_id, int64_t num, uint8_t is_bind = 0) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(role->id, ItemStore::BAG, 0, 10);
    const auto added = store.Add(role->id, {.item_id = static_cast<uint16_t>(item_id),
                                            .num = num,
                                            .is_bind = is_bind,
                                            .page = ItemStore::BAG,
                                            .cell = cell.value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // The types of the answers.
  std::vector<uint16_t> Merge(uint64_t source, uint64_t target) {
    // Drops what was told before, so the types returned are the answers to this request alone.
    line->Take();
    line->Send(CSMergeItemReq{.source_series = {source}, .target_series = {target}});
    return line->Take();
  }
  // The bag as (item id, count) pairs, a bound stack under the negative id.
  std::vector<std::pair<int, int64_t>> Bag() {
    // The sign keeps the bind state in the comparison: a bound potion reads as -561, so a join
    // that lost the binding would not pass as equal.
    std::vector<std::pair<int, int64_t>> bag;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      bag.emplace_back(item.is_bind != 0 ? -item.item_id : item.item_id, item.num);
    return bag;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(ItemHandlersTest, AStackJoinsAnotherOfItsKindAndBindStateAndTheClientHearsBoth) {
  // The potion's catalogue entry sets no dup, unlike the gem's, and its stack may grow to 1 + 19 +
  // 2 = 22. The messages checked below are those of the second join, where third is used up.
  const uint64_t first = Give(POTION, 1), second = Give(POTION, 19), third = Give(POTION, 2);
  Merge(second, first);
  Merge(third, first);
  EXPECT_THAT(Bag(), ElementsAre(Pair(POTION, 22)));
  EXPECT_EQ(line->Last<SCDeleteOneItem>().series.bits, third);
  EXPECT_EQ(line->Last<SCItemChangeNum>().series.bits, first);
  EXPECT_EQ(line->Last<SCItemChangeNum>().num, 22);
}

TEST_F(ItemHandlersTest, AJoinMovesOnlyWhatTheStackHoldsAndKeepsTheRest) {
  // With five to a stack the target has room for 2 of the source's 4, so 5 and 2 remain. As the
  // source is not used up, no deletion is told but two new counts, the source's first.
  const uint64_t target = Give(GEM, 3), source = Give(GEM, 4);
  Merge(source, target);
  EXPECT_THAT(Bag(), ElementsAre(Pair(GEM, 5), Pair(GEM, 2)));
  EXPECT_FALSE(line->Received<SCDeleteOneItem>());
  const auto counts = line->All<SCItemChangeNum>();
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].series.bits, source);
  EXPECT_EQ(counts[0].num, 2);
  EXPECT_EQ(counts[1].num, 5);
}

TEST_F(ItemHandlersTest, AJoinThatTheRulesRefuseChangesNothing) {
  struct Case {
    const char* what;
    int item_id;
    uint8_t source_bind;
    int other_id;
    uint8_t target_bind;
  };
  const Case cases[] = {
      {"a bound stack onto an unbound one", POTION, 1, POTION, 0},
      {"an unbound stack onto a bound one", POTION, 0, POTION, 1},
      {"another kind", POTION, 0, GEM, 0},
      {"pieces of equipment", SWORD, 0, SWORD, 0},
      {"experience jades", JADE, 0, JADE, 0},
  };
  for (const Case& c : cases) {
    // The cases share one role, so the bag is emptied first; stacks left by an earlier case would
    // otherwise enter the comparison.
    SCOPED_TRACE(c.what);
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      Store(game).Remove(item.series);
    const uint64_t target = Give(c.other_id, 1, c.target_bind), source = Give(c.item_id, 1, c.source_bind);
    const auto before = Bag();
    EXPECT_THAT(Merge(source, target), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Told why, nothing else.
    EXPECT_EQ(Bag(), before);
  }
  const uint64_t potion = Give(POTION, 2);
  EXPECT_THAT(Merge(potion, potion), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  // No stack has this series, so the target is missing; the case before it names the same stack
  // twice.
  EXPECT_THAT(Merge(potion, 424242), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(log.Contains("a stack onto itself"));
}

// A use whose every write the store refuses in turn, the item's, its heal's, its gain's or its experience's,
// is refused whole: the item stays, nothing is healed or given, the player is told to try again and the log
// says the use was refused; the use the store lets through takes one and gives all.
TEST_F(ItemHandlersTest, AUseTheStoreRefusesAtAnyWriteIsRefusedWholeAndTold) {
  // Health starts 50 below its maximum, so the pill's 30 fits whole and a heal is visible as 80.
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_MAX_HP, 100}, {OBJ_ATTR::CREATURE_HP, 50}}));
  const uint64_t pill = Give(PILL, 2);
  // Gathers all that the use may change into one value, so that a single comparison shows whether
  // a refused use left anything behind.
  const auto state = [&] {
    return std::tuple(Bag(), role->attr.Get(OBJ_ATTR::CREATURE_HP),
                      role->attr.Get(OBJ_ATTR::ACTOR_CIRCLE_SOUL), role->attr.Get(OBJ_ATTR::ACTOR_EXP_L));
  };
  const auto before = state();
  const std::string refused = "use item\tof role\t" + std::to_string(role->id) + "\trefused:";
  Database& store = game.world.Store();
  constexpr int MOST_WRITES = 20;
  // Each round refuses the next write in order. A refused use changes nothing, so the following
  // round starts from the same state without a reset.
  for (int nth = 1; nth <= MOST_WRITES; ++nth) {
    SCOPED_TRACE("write " + std::to_string(nth) + " refused");
    line->Take();
    log.Clear();
    store.FailWrite(nth);
    line->Send(CSUseItemReq{.series = {pill}});
    const int writes = store.WritesBegun();
    // Ends the refusal before the checks, once the number of writes begun has been read.
    store.FailWrite(0);
    const std::vector<uint16_t> told = line->Take();
    // Fewer writes than nth means the one to be refused never came. If a use writes four times,
    // rounds 1 to 4 are refused and round 5 goes through, which is why nth must be above 4 here.
    if (writes < nth) {  // None refused: the use went through whole.
      EXPECT_GT(nth, 4) << "the item, the heal, the gain and the experience each write";
      // One of two pills is left, health is 50 + 30, and the soul and the experience each rose
      // from 0 to 100.
      EXPECT_EQ(state(), std::tuple(std::vector<std::pair<int, int64_t>>{{PILL, 1}}, 80.0, 100.0, 100.0));
      EXPECT_EQ(line->Last<SCUseItemResult>().result, 1);
      EXPECT_FALSE(log.Contains(refused));
      return;
    }
    EXPECT_EQ(state(), before);
    EXPECT_THAT(told, ElementsAre(SCSystemTipsMsg::MSG_TYPE));
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, TIP_TRY_AGAIN);
    EXPECT_TRUE(log.Contains(refused)) << testing::PrintToString(log.Lines());
    EXPECT_FALSE(log.Contains("items: the store cannot take")) << "logged as if the use stood";
  }
  // Reached only if every round up to the bound had a write to refuse; the bound keeps the loop
  // from running on without end.
  FAIL() << "the use writes more than " << MOST_WRITES << " times";
}

}  // namespace
}  // namespace ostrel::testserver
