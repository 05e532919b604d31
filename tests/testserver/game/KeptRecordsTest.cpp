/*
 * Checks JSON records kept one to a key in the store's tables: KeptRecords reads and writes them
 * as they are, while KeptStates and KeptCounts hold typed values in memory in front of them. The
 * tests write, call Reopen to close and open the file, and read again through new objects, which
 * shows what the store itself has. The later ones make a transaction or a commit fail and expect
 * the value in memory to return to what the store holds.
 */
#include "testserver/game/KeptRecords.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/ItemStore.h"

namespace ostrel::testserver {
namespace {

using testing::IsEmpty;

// The tables of the features that keep one record a role.
constexpr const char* ROLE_TABLES[] = {"role_logins",    "role_exp_jades",    "role_entrust",  "role_guide",
                                       "role_mailboxes", "role_titles",       "role_wardrobe", "role_wings",
                                       "role_runes",     "role_wraithstones", "role_war_pets", "role_minds",
                                       "role_tower",     "role_revives"};

// The least a state needs here: a default value for a key with no record, ToJson for writing and
// FromJson for reading.
struct Counter {
  int value = 0;

  Json ToJson() const { return Json::Object({{"value", value}}); }
  static Counter FromJson(const Json& record) { return {record["value"].AsInt()}; }
};

class KeptRecordsTest : public testing::Test {
 protected:
  // ASSERT cannot stand in a constructor, so the opening is done by a void method. After a fatal
  // failure in it gtest does not run the test's body.
  KeptRecordsTest() { Reopen(); }

  void Reopen() {
    world.reset();  // Lets go of the file first.
    world = std::make_unique<World>();
    ASSERT_TRUE(world->Open(path));
  }
  uint32_t AddRole(const std::string& name) {
    return world->AddRole(world->AccountId("ann").value(), {.name = name})->id;
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string path = folder.path() + "world.db";
  std::unique_ptr<World> world;
};

TEST_F(KeptRecordsTest, EachFeaturesRecordsOutliveTheServerAndLeaveWithTheirRole) {
  const uint32_t kept = AddRole("kept");
  const uint32_t gone = AddRole("gone");
  for (const char* table : ROLE_TABLES) {
    KeptRecords records(*world, table);
    EXPECT_TRUE(records.Write(kept, Json::Object({{"table", table}, {"list", ListOf({1, 2})}}))) << table;
    EXPECT_TRUE(records.Write(gone, Json::Object({{"table", table}}))) << table;
  }
  // No KeptRecords is alive at this point, so the removal of the role itself has to clear its row
  // from each of the tables.
  EXPECT_TRUE(world->RemoveRole(gone));

  Reopen();
  for (const char* table : ROLE_TABLES) {
    KeptRecords records(*world, table);
    const std::optional<Json> record = records.Read(kept);
    ASSERT_TRUE(record) << table;
    EXPECT_EQ((*record)["table"].AsString(), table);
    EXPECT_EQ(NumbersOf((*record)["list"]), (std::vector<int64_t>{1, 2})) << table;
    EXPECT_FALSE(records.Read(gone)) << table;
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(KeptRecordsTest, AStateIsKeptUntilForgottenAndAPiecesGemsGoWithThePiece) {
  const uint32_t role = AddRole("r");
  ItemStore items(world->Store());
  const uint64_t piece = items.Add(role, {.item_id = 7, .num = 1, .page = ItemStore::BAG, .cell = 0})->series;
  {
    // The third argument makes the state of a key that has no record, here 3. Caches made later
    // without it start from a default Counter, so the 4 read after the restart can only come from
    // the store.
    KeptStates<Counter> states(*world, "role_wings", [] { return Counter{3}; });
    EXPECT_EQ(states.Of(role).value, 3) << "a fresh state";
    EXPECT_TRUE(states.Keep(role, {4}));
    KeptStates<Counter> gems(*world, "item_gems", {}, "series");
    EXPECT_TRUE(gems.Keep(static_cast<int64_t>(piece), {9}));
    KeptRecords teams(*world, "teams", "team_id");
    EXPECT_TRUE(teams.Write(role, Counter{1}.ToJson()));
    EXPECT_TRUE(teams.Write(role + 1, Counter{2}.ToJson()));
    EXPECT_TRUE(teams.Erase(role + 1));
  }
  Reopen();
  KeptStates<Counter> states(*world, "role_wings");
  EXPECT_EQ(states.Of(role).value, 4);
  KeptStates<Counter> gems(*world, "item_gems", {}, "series");
  EXPECT_EQ(gems.Of(static_cast<int64_t>(piece)).value, 9);
  const std::map<int64_t, Json> teams = KeptRecords(*world, "teams", "team_id").ReadAll();
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams.begin()->first, role);
  EXPECT_TRUE(ItemStore(world->Store()).Remove(piece));
  EXPECT_TRUE(states.Forget(role));

  Reopen();
  EXPECT_EQ(KeptStates<Counter>(*world, "role_wings").Of(role).value, 0);
  // Asked of a new KeptRecords after the restart, since a cache that had already read the piece's
  // gems could still answer 9.
  EXPECT_FALSE(KeptRecords(*world, "item_gems", "series").Read(static_cast<int64_t>(piece)));
}

TEST_F(KeptRecordsTest, AWriteTheStoreRefusesLeavesTheStateAndARecordThatCannotBeReadIsLeftOut) {
  const uint32_t role = AddRole("r");
  KeptStates<Counter> states(*world, "role_minds");
  EXPECT_TRUE(states.Keep(role, {1}));
  // A temporary trigger refuses writes to the table on this connection alone. It has to catch a
  // write over the row already there, which it does because Keep writes by inserting.
  world->Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE INSERT ON role_minds BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
      "END");
  EXPECT_FALSE(states.Keep(role, {2}));
  EXPECT_EQ(states.Of(role).value, 1);
  EXPECT_TRUE(log.Contains("the disk is full"));

  world->Store().Sql().exec("DROP TRIGGER full");
  world->Store().Sql().exec("UPDATE role_minds SET record = 'not json'");
  EXPECT_FALSE(KeptRecords(*world, "role_minds").Read(role));
  EXPECT_TRUE(log.Contains("cannot be read"));
}

// What a feature keeps in a request whose later part fails (the bag is full, say) is undone with the rest:
// its state is what the store has, now and after a restart.
TEST_F(KeptRecordsTest, AStateKeptInATransactionThatIsUndoneGoesBackWithTheStore) {
  const uint32_t role = AddRole("r");
  const uint32_t other = AddRole("o");
  KeptStates<Counter> states(*world, "role_wings");
  ASSERT_TRUE(states.Keep(role, {1}));
  // A reference into the cache. The undo has to put the old value back in the same object, since
  // callers may still hold such a reference.
  const Counter& held = states.Of(role);
  Database& store = world->Store();
  const auto fails = [&](const std::function<void()>& work) {
    EXPECT_FALSE(store.Transact("buy", [&](SQLite::Database&) {
      work();
      throw std::runtime_error("the bag is full");
    }));
  };
  fails([&] {
    EXPECT_TRUE(states.Keep(role, {2}));
    // Two changes of one key in one transaction. If each is undone by restoring the value before
    // it, the newest has to go first, 3 to 2 to 1; in the other order the value would end at 2.
    EXPECT_TRUE(states.Keep(role, {3}));
    EXPECT_EQ(states.Of(role).value, 3) << "seen within the transaction";
    EXPECT_TRUE(states.Keep(other, {5}));  // A key with no state cached before.
  });
  EXPECT_EQ(states.Of(role).value, 1);
  EXPECT_EQ(held.value, 1) << "in place";
  EXPECT_EQ(states.Of(other).value, 0);
  fails([&] { EXPECT_TRUE(states.Forget(role)); });
  EXPECT_EQ(states.Of(role).value, 1);

  // A part undone alone, inside one that is kept.
  EXPECT_TRUE(store.Transact("outer", [&](SQLite::Database&) {
    EXPECT_TRUE(store.Transact("inner", [&](SQLite::Database&) { EXPECT_TRUE(states.Keep(role, {6})); }));
    // Only the failed part goes back, to the 6 its sibling left and not to the 1 from before the
    // outer transaction.
    fails([&] { EXPECT_TRUE(states.Keep(role, {7})); });
    EXPECT_EQ(states.Of(role).value, 6);
  }));
  // A part that succeeded, inside one that fails.
  fails([&] {
    // Success of an inner part is not final: the 8 has to go when the outer part fails.
    EXPECT_TRUE(store.Transact("inner", [&](SQLite::Database&) { EXPECT_TRUE(states.Keep(other, {8})); }));
  });
  EXPECT_EQ(states.Of(role).value, 6);
  EXPECT_EQ(states.Of(other).value, 0);

  Reopen();
  KeptStates<Counter> reopened(*world, "role_wings");
  EXPECT_EQ(reopened.Of(role).value, 6);
  EXPECT_EQ(reopened.Of(other).value, 0);
}

TEST_F(KeptRecordsTest, AStateKeptInATurnWhoseCommitFailsGoesBack) {
  const uint32_t role = AddRole("r");
  KeptCounts counts(*world, "role_revives", 3);
  Database& store = world->Store();
  // A reference checked at the commit, which the turn breaks.
  store.Sql().exec(
      "CREATE TEMP TABLE parents (id INTEGER PRIMARY KEY); CREATE TEMP TABLE children (parent INTEGER "
      "REFERENCES parents (id) DEFERRABLE INITIALLY DEFERRED)");
  store.BeginBatch();
  EXPECT_TRUE(counts.Keep(role, 2));
  EXPECT_TRUE(store.EndBatch());
  store.BeginBatch();
  EXPECT_TRUE(counts.Keep(role, 1));
  // The missing parent is looked for only at the commit, so this succeeds and EndBatch is what
  // fails. The count then returns to the 2 of the turn committed before.
  EXPECT_TRUE(
      store.Transact("orphan", [](SQLite::Database& sql) { sql.exec("INSERT INTO children VALUES (9)"); }));
  EXPECT_FALSE(store.EndBatch());
  EXPECT_EQ(counts.Of(role), 2);
}

// A state cache that ends before the transaction it wrote in is left alone when that is undone.
TEST_F(KeptRecordsTest, ACacheGoneBeforeItsTransactionIsUndoneIsLeftAlone) {
  const uint32_t role = AddRole("r");
  EXPECT_FALSE(world->Store().Transact("buy", [&](SQLite::Database&) {
    // The temporary cache is destroyed at the end of this statement, before the throw, so an undo
    // that still pointed to it would write into a dead object.
    EXPECT_TRUE(KeptStates<Counter>(*world, "role_wings").Keep(role, {1}));
    throw std::runtime_error("the bag is full");
  }));
  EXPECT_EQ(KeptStates<Counter>(*world, "role_wings").Of(role).value, 0);
}

}  // namespace
}  // namespace ostrel::testserver
