#include "testserver/game/ItemStore.h"

#include <gmock/gmock.h>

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
    return world->AddRole(*world->AccountId("ann"), {.name = name})->id;
  }
  ItemStore Items() { return ItemStore(world->Store()); }

  test::LogCapture log;
  test::TempDir folder;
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
  EXPECT_GT(Items().Add(next, {.item_id = 5, .num = 1})->series, series);
  EXPECT_FALSE(Items().Remove(series));
}

TEST_F(ItemStoreTest, WashLinesAreKeptWithTheItemAndGoInItsRecord) {
  const uint32_t role = NewRole("a");
  const auto given = Items().Add(role, {.item_id = 231, .num = 1, .smith = {1, 2, 3, 4, 5}});
  ASSERT_TRUE(given);
  const auto plain = Items().Add(role, {.item_id = 231, .num = 1, .cell = 1});
  ASSERT_TRUE(plain);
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
    const auto old = Database::Open(old_path, SchemaMigrations().first(3));
    ASSERT_TRUE(old);
    old->Sql().exec("INSERT INTO accounts (name) VALUES ('ann')");
    old->Sql().exec("INSERT INTO roles (account_id, name, scene_id, created_at) VALUES (1, 'kept', 1, 0)");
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

}  // namespace
}  // namespace ostrel::testserver
