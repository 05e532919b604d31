/*
 * Checks a store kept in an SQLite file, or in memory, by what is left in it after migrations,
 * transactions, batches, provoked failures and reopening. The tests open the file in a fresh
 * folder with a list of schema steps, change it through Transact and compare the rows that remain;
 * some also look at the captured log. The file admits one open store at a time, so a test that
 * means to open it again first has to let go of the earlier store.
 */
#include "testserver/store/Database.h"

#include <SQLiteCpp/Statement.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view NOTES = "CREATE TABLE notes (text TEXT NOT NULL)";
// Two statements in one step: a note that is already there takes the default, so "a" reads "a/7",
// and the inserted row shows that the second statement ran too.
constexpr std::string_view NUMBERED_NOTES =
    "ALTER TABLE notes ADD COLUMN number INTEGER NOT NULL DEFAULT 7; INSERT INTO notes VALUES ('b', 8)";
// The first statement works and the second fails for want of a table, so a step that was not
// undone whole would leave the new table behind.
constexpr std::string_view BROKEN = "CREATE TABLE later (x); INSERT INTO nowhere VALUES (1)";

// Each row becomes one string with its columns joined by slashes, so a column added by a migration
// shows in the comparison. It reads through the store's own connection and so also sees what is
// not committed yet.
std::vector<std::string> Notes(Database& database) {
  std::vector<std::string> notes;
  SQLite::Statement rows(database.Sql(), "SELECT * FROM notes ORDER BY text");
  while (rows.executeStep()) {
    std::string note = rows.getColumn(0).getString();
    for (int column = 1; column < rows.getColumnCount(); ++column)
      note += "/" + rows.getColumn(column).getString();
    notes.push_back(note);
  }
  return notes;
}

// A failed ASSERT_TRUE returns from this helper only; the calling test is marked as failed but
// runs on.
void AddNote(Database& database, const std::string& text) {
  ASSERT_TRUE(database.Transact("add a note", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql, "INSERT INTO notes (text) VALUES (?)");
    insert.bind(1, text);
    insert.exec();
  }));
}

class DatabaseTest : public testing::Test {
 protected:
  test::LogCapture log;
  // Has to be declared before the path, whose initializer reads it.
  test::TempDir folder;
  std::string path = folder.path() + "world/store.db";  // In a folder that is made for it.
};

TEST_F(DatabaseTest, MigratesForwardInOrderAndKeepsWhatItHolds) {
  const std::string_view first[] = {NOTES};
  // The store is a temporary that closes at the end of this statement, which frees the file for
  // the next Open.
  AddNote(*Database::Open(path, first), "a");

  const std::string_view both[] = {NOTES, NUMBERED_NOTES};
  const auto database = Database::Open(path, both);
  ASSERT_TRUE(database);
  EXPECT_EQ(database->Version(), 2);
  EXPECT_THAT(Notes(*database), ElementsAre("a/7", "b/8"));
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(DatabaseTest, AMigrationThatFailsLeavesTheFileAtItsVersion) {
  const std::string_view first[] = {NOTES};
  AddNote(*Database::Open(path, first), "a");

  const std::string_view broken[] = {NOTES, BROKEN};
  EXPECT_FALSE(Database::Open(path, broken));
  EXPECT_TRUE(log.Contains("schema to version 2"));
  const auto database = Database::Open(path, first);
  ASSERT_TRUE(database);
  EXPECT_EQ(database->Version(), 1);
  // SQLite undoes the creation of a table with its transaction like any other change, so the part
  // of the step that worked is gone as well.
  EXPECT_EQ(database->Sql().tableExists("later"), false);
  EXPECT_THAT(Notes(*database), ElementsAre("a"));
}

TEST_F(DatabaseTest, RefusesAFileOfANewerSchema) {
  const std::string_view both[] = {NOTES, NUMBERED_NOTES};
  // Only brings the file to version 2; the returned store is dropped and so closed at once.
  Database::Open(path, both);
  const std::string_view first[] = {NOTES};
  EXPECT_FALSE(Database::Open(path, first));
  EXPECT_TRUE(log.Contains("newer ostrel-server (schema version 2; this one knows up to 1)"));
}

TEST_F(DatabaseTest, AppliesAllOfATransactionOrNone) {
  const std::string_view first[] = {NOTES};
  const auto database = Database::Open(path, first);
  const bool done = database->Transact("add two notes", [](SQLite::Database& sql) {
    // The insert itself succeeds; it is the exception after it that has to take the row back.
    sql.exec("INSERT INTO notes VALUES ('kept?')");
    throw std::runtime_error("the disk is full");
  });
  EXPECT_FALSE(done);
  EXPECT_THAT(Notes(*database), testing::IsEmpty());
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("add two notes\tthe disk is full")));
}

TEST_F(DatabaseTest, AChangeInsideAnotherIsKeptOrUndoneWithIt) {
  const std::string_view first[] = {NOTES};
  auto database = Database::Open(path, first);
  ASSERT_TRUE(database);
  // A failing inner change is undone alone; the outer one goes on and keeps the rest.
  EXPECT_TRUE(database->Transact("outer", [&](SQLite::Database&) {
    // AddNote calls Transact on the same store, which makes its change one nested in the outer
    // change.
    AddNote(*database, "kept");
    EXPECT_FALSE(database->Transact("inner", [&](SQLite::Database& sql) {
      sql.exec("INSERT INTO notes VALUES ('undone')");
      throw std::runtime_error("refused");
    }));
  }));
  // A failing outer change takes its inner changes with it, even those that succeeded.
  EXPECT_FALSE(database->Transact("outer", [&](SQLite::Database&) {
    AddNote(*database, "lost");
    throw std::runtime_error("the second half failed");
  }));
  EXPECT_THAT(Notes(*database), ElementsAre("kept"));
}

TEST_F(DatabaseTest, KeepsASecondServerOffTheFileWhileItIsOpen) {
  const std::string_view first[] = {NOTES};
  auto database = Database::Open(path, first);
  EXPECT_FALSE(Database::Open(path, first));
  EXPECT_TRUE(log.Contains("another ostrel-server is using it"));
  database.reset();
  EXPECT_TRUE(Database::Open(path, first));
  // Stores in memory are each their own.
  const auto one = Database::Open(std::string(Database::IN_MEMORY), first);
  // The first of these stores is still open while the second is made, which a shared file would
  // refuse.
  EXPECT_TRUE(one && Database::Open(std::string(Database::IN_MEMORY), first));
}

// What another connection to the file finds: what has been committed.
std::vector<std::string> CommittedNotes(const std::string& path) {
  // A connection of its own shares nothing with the store's open transaction, unlike Notes, which
  // reads from inside it.
  SQLite::Database reader(path, SQLite::OPEN_READONLY);
  std::vector<std::string> notes;
  SQLite::Statement rows(reader, "SELECT text FROM notes ORDER BY text");
  while (rows.executeStep()) notes.push_back(rows.getColumn(0).getString());
  return notes;
}

TEST_F(DatabaseTest, ABatchCommitsItsChangesAtItsEndAndUndoesAFailingOneAlone) {
  const std::string_view first[] = {NOTES};
  auto database = Database::Open(path, first);
  ASSERT_TRUE(database);
  database->BeginBatch();
  AddNote(*database, "a");
  EXPECT_FALSE(database->Transact("add a note", [](SQLite::Database& sql) {
    sql.exec("INSERT INTO notes VALUES ('undone')");
    throw std::runtime_error("refused");
  }));
  AddNote(*database, "b");
  // The store's own connection sees the batch's rows before they are committed, and the failed
  // insert between them is already gone.
  EXPECT_THAT(Notes(*database), ElementsAre("a", "b"));
  EXPECT_THAT(CommittedNotes(path), testing::IsEmpty());  // Nothing is kept before the batch ends.
  EXPECT_TRUE(database->EndBatch());
  EXPECT_THAT(CommittedNotes(path), ElementsAre("a", "b"));
  // After it each change is committed alone again, and a batch with no change commits nothing.
  AddNote(*database, "c");
  EXPECT_THAT(CommittedNotes(path), ElementsAre("a", "b", "c"));
  database->BeginBatch();
  EXPECT_TRUE(database->EndBatch());
}

TEST_F(DatabaseTest, AnUndoRunsWhenItsChangeIsUndoneAndIsDroppedWhenItIsKept) {
  const std::string_view first[] = {NOTES};
  auto database = Database::Open(path, first);
  ASSERT_TRUE(database);
  std::vector<std::string> undone;
  const auto undo = [&](const std::string& name) {
    // The name is copied into the callback because it may run long after this call has returned.
    database->OnUndo([&undone, name] { undone.push_back(name); });
  };
  undo("outside");  // Nothing is open: what was written is committed.
  EXPECT_TRUE(database->Transact("kept", [&](SQLite::Database&) { undo("kept"); }));
  EXPECT_FALSE(database->Transact("outer", [&](SQLite::Database&) {
    undo("outer");
    EXPECT_TRUE(database->Transact("inner kept", [&](SQLite::Database&) { undo("inner kept"); }));
    EXPECT_FALSE(database->Transact("inner undone", [&](SQLite::Database&) {
      undo("inner undone");
      throw std::runtime_error("refused");
    }));
    EXPECT_THAT(undone, ElementsAre("inner undone")) << "a part undone alone";
    throw std::runtime_error("the second half failed");
  }));
  // Undos run newest first. "inner undone" ran when its own change failed and does not run again;
  // the outer failure then runs "inner kept" before "outer", although that inner change had
  // succeeded. "outside" and "kept" do not appear, as neither was waiting on a change that failed.
  EXPECT_THAT(undone, ElementsAre("inner undone", "inner kept", "outer"));
  undone.clear();
  EXPECT_TRUE(database->Transact("kept", [&](SQLite::Database&) { undo("kept"); }));
  EXPECT_THAT(undone, testing::IsEmpty()) << "the undos of the failure are gone with it";
}

TEST_F(DatabaseTest, TheUndosOfABatchRunWhenItsCommitFails) {
  // A reference checked at the commit, which the batch breaks.
  const std::string_view first[] = {
      "CREATE TABLE parents (id INTEGER PRIMARY KEY); CREATE TABLE children (parent INTEGER REFERENCES "
      "parents (id) DEFERRABLE INITIALLY DEFERRED)"};
  auto database = Database::Open(path, first);
  ASSERT_TRUE(database);
  std::vector<std::string> undone;
  const auto change = [&](const std::string& name, const char* sql) {
    EXPECT_TRUE(database->Transact(name, [&](SQLite::Database& store) {
      // The reference is deferred, so a child without a parent is accepted here and refused only
      // at the commit.
      store.exec(sql);
      database->OnUndo([&undone, name] { undone.push_back(name); });
    }));
  };
  database->BeginBatch();
  change("a parent", "INSERT INTO parents VALUES (1)");
  EXPECT_TRUE(database->EndBatch());
  database->BeginBatch();
  change("a child", "INSERT INTO children VALUES (1)");
  change("an orphan", "INSERT INTO children VALUES (2)");
  // Parent 1 was committed by the first batch but there is no parent 2, so the orphan makes the
  // commit fail. The whole batch goes with it, the valid child included. The undo of "a parent"
  // was dropped when its own batch was committed.
  EXPECT_FALSE(database->EndBatch());
  EXPECT_THAT(undone, ElementsAre("an orphan", "a child"));
}

TEST_F(DatabaseTest, APreparedStatementComesBackResetWithNoBindings) {
  const std::string_view first[] = {"CREATE TABLE notes (text TEXT)"};
  auto database = Database::Open(path, first);
  ASSERT_TRUE(database);
  const std::string insert = "INSERT INTO notes (text) VALUES (?)";
  ASSERT_TRUE(database->Transact("add notes", [&](SQLite::Database&) {
    SQLite::Statement& statement = database->Prepared(insert);
    statement.bind(1, "x");
    statement.exec();
    // The same SQL gives the same statement object back, so both names now refer to one statement,
    // and the value bound through the first is cleared.
    SQLite::Statement& again = database->Prepared(insert);
    EXPECT_EQ(&again, &statement);
    again.exec();  // Its binding is gone: a null.
  }));
  // The null reads as an empty string, and SQLite sorts nulls first. This test has its own table
  // because NOTES forbids nulls and would refuse the second insert.
  EXPECT_THAT(Notes(*database), ElementsAre("", "x"));
}

TEST_F(DatabaseTest, RefusesWritesAtRandomAsItsSeedDrawsThemUntilStopped) {
  const std::string_view schema[] = {NOTES};
  const auto database = Database::Open(path, schema);
  ASSERT_TRUE(database);
  // Which of 200 notes a seed refuses, one in ten on average.
  const auto refused = [&](uint32_t seed) {
    std::vector<int> refused;
    // Setting the seed starts its draws afresh, so the same seed refuses the same notes whatever
    // was written before.
    database->RefuseAtRandom(10, seed);
    for (int note = 0; note < 200; ++note) {
      if (!database->Transact(
              "add a note", [](SQLite::Database& sql) { sql.exec("INSERT INTO notes (text) VALUES ('n')"); }))
        refused.push_back(note);
    }
    return refused;
  };
  const std::vector<int> first = refused(5);
  // About 20 refusals are expected of 200, so the bounds leave wide room for what a seed happens
  // to draw.
  EXPECT_GT(first.size(), 5U);
  EXPECT_LT(first.size(), 40U);
  EXPECT_EQ(refused(5), first);
  const std::vector<int> other = refused(6);
  EXPECT_NE(other, first);
  // Seed 5 ran twice and seed 6 once. The store's count of refusals runs on across changes of
  // seed, and the three runs together tried 3 * 200 = 600 notes.
  const size_t all_refused = 2 * first.size() + other.size();
  EXPECT_EQ(database->WritesRefused(), static_cast<int64_t>(all_refused));
  EXPECT_EQ(Notes(*database).size(), 600 - all_refused);
  // A rate of 0 turns the refusals off; AddNote would fail the test on a refused write.
  database->RefuseAtRandom(0, 5);
  for (int note = 0; note < 50; ++note) AddNote(*database, "kept");
}

TEST_F(DatabaseTest, ACopyInMemoryHoldsWhatWasCommitted) {
  const std::string_view schema[] = {NOTES};
  const auto database = Database::Open(path, schema);
  ASSERT_TRUE(database);
  AddNote(*database, "a");
  const auto copy = database->CopyInMemory();
  ASSERT_TRUE(copy);
  EXPECT_THAT(Notes(*copy), ElementsAre("a"));
  EXPECT_EQ(copy->Version(), 1);
  AddNote(*copy, "only in the copy");
  // The copy is a store of its own, so a write to it does not reach the file.
  EXPECT_THAT(Notes(*database), ElementsAre("a"));
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
