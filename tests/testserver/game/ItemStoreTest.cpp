/*
 * Runs ItemStore against a real database file in a temporary folder, opened through World so that
 * the schema is brought up to date on the way. A test gives a role items, then reads them back
 * through a new ItemStore, in places after closing and reopening the file to stand for a server
 * restart. Two tests first write a file with an earlier schema and let World upgrade it. The last
 * one drives Put with a table of cases, with a new role and the same four starting stacks for
 * each.
 */
#include "testserver/game/ItemStore.h"

#include <gmock/gmock.h>

#include <tuple>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/World.h"
#include "testserver/store/Schema.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class ItemStoreTest : public testing::Test {
 protected:
  std::unique_ptr<World> OpenWorld() const {
    auto opened = std::make_unique<World>();
    EXPECT_TRUE(opened->Open(path));
    return opened;
  }
  uint32_t NewRole(const char* name) {
    return world->AddRole(world->AccountId("ann").value(), {.name = name})->id;
  }
  // Made anew for each call because a restart replaces world, and with it the store an ItemStore
  // is built on.
  ItemStore Items() { return ItemStore(world->Store()); }

  test::LogCapture log;
  test::TempDir folder;
  // Members are initialised in the order they stand: the path needs the folder, and the
  // initialiser of world reads the path. They are destroyed the other way round, so the file is
  // closed before its folder goes.
  std::string path = folder.path() + "world.db";
  std::unique_ptr<World> world = OpenWorld();
};

TEST_F(ItemStoreTest, ItemsAndTheStorageOutliveARestart) {
  const uint32_t role = NewRole("a");
  EXPECT_TRUE(Items().Seed(role, {{.item_id = 5, .num = 2, .cell = 0}, {.item_id = 6, .num = 1, .cell = 1}}));
  EXPECT_FALSE(Items().Seed(role, {{.item_id = 7, .cell = 2}}));  // Only the first entry gives items.
  const auto stored = Items().Add(role, {.item_id = 8, .num = 1, .page = 2, .cell = 1});
  ASSERT_TRUE(stored);
  EXPECT_TRUE(Items().SaveStorage(role, {.lock_state = LOCKSTATEID::LOCKED, .password_digest = "d", .coins = 9}));

  // The reset has to come first. With the assignment alone, the second World would open the file
  // while the first still held it.
  world.reset();
  world = OpenWorld();
  EXPECT_THAT(Items().Items(role, ItemStore::BAG),
              ElementsAre(Field(&StoredItem::item_id, 5), Field(&StoredItem::item_id, 6)));
  EXPECT_EQ(Items().Find(role, stored->series)->page, 2);
  EXPECT_EQ(Items().Storage(role).coins, 9);
  EXPECT_EQ(Items().Storage(role).lock_state, LOCKSTATEID::LOCKED);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ItemStoreTest, FreeCellsAreTheLowestGapsOfAPage) {
  const uint32_t role = NewRole("a");
  for (const int cell : {0, 1, 3}) ASSERT_TRUE(Items().Add(role, {.item_id = 5, .num = 1, .cell = cell}));
  EXPECT_EQ(Items().FreeCell(role, ItemStore::BAG, 0, 4), 2);
  ASSERT_TRUE(Items().Add(role, {.item_id = 5, .num = 1, .cell = 2}));
  EXPECT_EQ(Items().FreeCell(role, ItemStore::BAG, 0, 4), std::nullopt);
  // The third argument is the lowest cell that may be given: page 1 is empty, yet the answer is 1
  // and not 0.
  EXPECT_EQ(Items().FreeCell(role, 1, 1, 25), 1);
  // Two items in one cell cannot be.
  EXPECT_FALSE(Items().Add(role, {.item_id = 5, .num = 1, .cell = 2}));
}

TEST_F(ItemStoreTest, ADeletedRoleTakesItsItemsAndSeriesAreNotUsedAgain) {
  const uint32_t gone = NewRole("gone");
  const uint64_t series = Items().Add(gone, {.item_id = 5, .num = 1})->series;
  ASSERT_TRUE(world->RemoveRole(gone));
  EXPECT_EQ(Items().Find(gone, series), std::nullopt);
  const uint32_t next = NewRole("next");
  // The removed role's item was the only one, so numbering from the highest series present would
  // begin again and hand out the same number. A strictly greater one keeps a remembered series
  // from meaning another item.
  EXPECT_GT(Items().Add(next, {.item_id = 5, .num = 1})->series, series);
  EXPECT_FALSE(Items().Remove(series));
}

TEST_F(ItemStoreTest, WashLinesAreKeptWithTheItemAndGoInItsRecord) {
  const uint32_t role = NewRole("a");
  const auto given = Items().Add(role, {.item_id = 231, .num = 1, .smith = {1, 2, 3, 4, 5}});
  ASSERT_TRUE(given);
  const auto plain = Items().Add(role, {.item_id = 231, .num = 1, .cell = 1});
  ASSERT_TRUE(plain);
  // Both values need more than 16 bits and have zeros between them, so a narrowed value or a
  // shifted position shows after the restart.
  EXPECT_TRUE(Items().SetSmith(plain->series, {0x10005, 0, 0, 0x3001B, 0}));
  EXPECT_FALSE(Items().SetSmith(plain->series + 100, {1, 1, 1, 1, 1}));  // No such item.

  world.reset();
  world = OpenWorld();
  const ItemRecord record = Items().Find(role, given->series)->ToRecord();
  EXPECT_EQ(std::vector({record.smith_1, record.smith_2, record.smith_3, record.smith_4, record.smith_5}),
            std::vector({1, 2, 3, 4, 5}));
  EXPECT_EQ(Items().Find(role, plain->series)->smith, (std::array<int32_t, 5>{0x10005, 0, 0, 0x3001B, 0}));
}

TEST_F(ItemStoreTest, ItemsOfAFileWithoutWashLinesGainEmptyOnes) {
  world.reset();
  const std::string old_path = folder.path() + "old.db";
  {
    // Only the first three migrations are applied here, which gives a file from before the wash
    // lines. The inner scope closes it before World opens it and applies the rest.
    const auto old = Database::Open(old_path, SchemaMigrations().first(3));
    ASSERT_TRUE(old);
    old->Sql().exec("INSERT INTO accounts (name) VALUES ('ann')");
    old->Sql().exec("INSERT INTO roles (account_id, name, scene_id, created_at) VALUES (1, 'kept', 1, 0)");
    // The role above is inserted without an id; this row and the read below count on 1001 being
    // the one it gets.
    old->Sql().exec("INSERT INTO role_items (role_id, item_id, num, page, cell) VALUES (1001, 231, 2, 0, 0)");
  }
  World upgraded;
  ASSERT_TRUE(upgraded.Open(old_path));
  const std::vector<StoredItem> items = ItemStore(upgraded.Store()).Items(1001, ItemStore::BAG);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].num, 2);
  EXPECT_EQ(items[0].smith, (std::array<int32_t, 5>{}));
}

TEST_F(ItemStoreTest, AFileOfTheFirstSchemaGainsTheItemTablesAndKeepsItsRoles) {
  world.reset();
  const std::string old_path = folder.path() + "old.db";
  {
    const auto old = Database::Open(old_path, SchemaMigrations().first(1));
    ASSERT_TRUE(old);
    old->Sql().exec("INSERT INTO accounts (name) VALUES ('ann')");
    old->Sql().exec("INSERT INTO roles (account_id, name, scene_id, created_at) VALUES (1, 'kept', 1, 0)");
  }
  World upgraded;
  ASSERT_TRUE(upgraded.Open(old_path));
  EXPECT_EQ(upgraded.Store().Version(), std::ssize(SchemaMigrations()));
  const Role* kept = upgraded.FindRole("kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(ItemStore(upgraded.Store()).Add(kept->id, {.item_id = 5, .num = 1}));
}

// An item put into the bag fills the stacks of its id and binding first, up to the stack size, in cell
// order, then begins stacks in the lowest free cells; one that does not fit is refused with nothing of it
// kept.
TEST_F(ItemStoreTest, APutFillsTheStacksOfItsKindFirstAndIsRefusedWholeWhenItDoesNotFit) {
  using Cells = std::vector<std::tuple<int, int, int64_t, int>>;  // cell, item id, num, bound.
  constexpr int64_t STACK = 10;
  // `cells` is the size of the bag and `after` its full content in cell order. The bound stacks of
  // item 5 start at 8 and 2, with room for 2 + 8 = 10. Putting 25 fills both, leaves 15 and so
  // adds stacks of 10 and 5 in cells 4 and 5. Putting 21 into five cells leaves 11: cell 4 takes
  // 10 and the last one has no place, so nothing changes.
  const struct Case {
    std::string_view what;
    StoredItem put;
    int cells;
    bool fits;
    Cells after;
  } cases[] = {
      {"onto the stacks of the same id and binding, in cell order",
       {.item_id = 5, .num = 6, .is_bind = 1},
       4,
       true,
       {{0, 5, 10, 1}, {1, 5, 2, 0}, {2, 5, 6, 1}, {3, 6, 1, 0}}},
      {"another binding begins a stack of its own",
       {.item_id = 5, .num = 3, .is_bind = 0},
       5,
       true,
       {{0, 5, 8, 1}, {1, 5, 5, 0}, {2, 5, 2, 1}, {3, 6, 1, 0}}},
      {"beyond the stacks' room, new stacks of at most the stack size in the free cells",
       {.item_id = 5, .num = 25, .is_bind = 1},
       6,
       true,
       {{0, 5, 10, 1}, {1, 5, 2, 0}, {2, 5, 10, 1}, {3, 6, 1, 0}, {4, 5, 10, 1}, {5, 5, 5, 1}}},
      {"wash lines make another kind",
       {.item_id = 5, .num = 1, .is_bind = 1, .smith = {7}},
       5,
       true,
       {{0, 5, 8, 1}, {1, 5, 2, 0}, {2, 5, 2, 1}, {3, 6, 1, 0}, {4, 5, 1, 1}}},
      {"a bag that holds too little refuses the whole",
       {.item_id = 5, .num = 21, .is_bind = 1},
       5,
       false,
       {{0, 5, 8, 1}, {1, 5, 2, 0}, {2, 5, 2, 1}, {3, 6, 1, 0}}},
      {"a full bag fills what room its stacks have",
       {.item_id = 5, .num = 10, .is_bind = 1},
       4,
       true,
       {{0, 5, 10, 1}, {1, 5, 2, 0}, {2, 5, 10, 1}, {3, 6, 1, 0}}},
      {"a full bag refuses what its stacks cannot hold",
       {.item_id = 6, .num = 10},
       4,
       false,
       {{0, 5, 8, 1}, {1, 5, 2, 0}, {2, 5, 2, 1}, {3, 6, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A role for each case keeps the bags apart. The texts are string literals, so data() ends in
    // a null as NewRole needs.
    const uint32_t role = NewRole(c.what.data());
    ASSERT_TRUE(Items().Seed(role, {{.item_id = 5, .num = 8, .is_bind = 1, .cell = 0},
                                    {.item_id = 5, .num = 2, .is_bind = 0, .cell = 1},
                                    {.item_id = 5, .num = 2, .is_bind = 1, .cell = 2},
                                    {.item_id = 6, .num = 1, .cell = 3}}));
    const std::optional<PutItems> put = Items().Put(role, c.put, c.cells, STACK);
    EXPECT_EQ(put.has_value(), c.fits);
    Cells after;
    for (const StoredItem& item : Items().Items(role, ItemStore::BAG))
      after.emplace_back(item.cell, item.item_id, item.num, item.is_bind);
    EXPECT_EQ(after, c.after);
    if (!put) continue;
    // What it reports is what it kept.
    for (const auto& stacks : {put->counted, put->added}) {
      // Both lists carry the number a stack holds after the put, not what was added to it, so it
      // can be compared with the stored row directly.
      for (const StoredItem& stack : stacks) EXPECT_EQ(Items().Find(role, stack.series)->num, stack.num);
    }
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
