#pragma once

#include <SQLiteCpp/Database.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/MessageSocket.h"
#include "testserver/store/WalCheckpointer.h"

namespace ostrel::testserver {

// The server's SQLite file. It is opened with WAL and a busy time-out, so that a person may read it while
// the server runs, and held under a lock file beside it ("<file>-lock"), so that no second server writes
// it too. Every change goes through Transact, which applies all of it or none of it.
class Database {
 public:
  // A store that ends with the program, for tests.
  static constexpr std::string_view IN_MEMORY = ":memory:";

  // Opens or creates the store and brings its schema up to date: `migrations[n]` takes it from version n to
  // version n + 1. Nothing, with the reason logged, for a file that is not a database, is another program's,
  // is from a newer schema, cannot be written or is in use by another server; such a file is left as it was.
  static std::unique_ptr<Database> Open(const std::string& path,
                                        std::span<const std::string_view> migrations);

  // Runs `work` in one transaction. False, with `what` and the reason logged, when any of it fails (it
  // throws); then none of it is applied. Called inside another's `work`, it is part of that transaction:
  // undone alone when it fails, and committed or undone with the outer one; inside a Request its failure
  // fails the request.
  bool Transact(std::string_view what, const std::function<void(SQLite::Database&)>& work);

  // Runs `work`, a player's request or one event of the world, as one transaction that is kept whole or not
  // at all: any change begun inside it that the store fails (a Transact that answers false for a write the
  // store refused, even where its caller only logs it), or anything that `work` lets escape, undoes all of it,
  // with `what` and the reason logged, and answers false. A change undone by a rule of its caller's (it threw
  // something other than the store's SQLite::Exception) is left to its caller.
  // What it pays and what it buys are then kept together or not at all. A request inside another fails the
  // outer one when it fails. The change that opens it is not counted by FailWrite.
  bool Request(std::string_view what, const std::function<void()>& work);

  // For the tests of a failing store: the `nth` change begun from now on (1 the next), and the `count` - 1
  // changes after it, fail as writes the store refuses, before they change anything; 0 lets them all be.
  // WritesBegun counts the changes begun since, so that a test knows how many writes a request makes.
  void FailWrite(int nth, int count = 1);
  int WritesBegun() const { return writes_begun_; }
  // For the soak of a failing store: from now on each change begun fails, as FailWrite's does, at random,
  // one in `one_in` of them on average, drawn from `seed` so that a run can be played again; 0 stops it.
  // WritesRefused counts the changes it has failed so.
  void RefuseAtRandom(int one_in, uint32_t seed);
  int64_t WritesRefused() const { return writes_refused_; }

  // A store in memory that holds what this one has committed: what a server restarted on it would read.
  // Nothing, with the reason logged, when it cannot be copied. Not inside a transaction.
  std::unique_ptr<Database> CopyInMemory();

  // Gathers the changes made until EndBatch into one transaction, begun by the first of them: each Transact
  // in between is a part of it, undone alone when it fails, as inside another's `work`. A turn of the game
  // commits its writes at once this way, and sends its answers after EndBatch.
  void BeginBatch();
  // Commits the batch. False, with the reason logged, when that fails; then none of its changes are kept.
  bool EndBatch();

  // For what is kept beside the store (a cache of its rows), so that it holds only what the store commits.
  // Inside a transaction, `undo` runs when the change made so far is undone, by the failure of the part it
  // was made in or of any part around it, after the store is back as it was; it is dropped when the
  // outermost transaction (or the batch) commits. Outside of one a change is already committed, and `undo`
  // is dropped at once. The undos of one failure run last first.
  void OnUndo(std::function<void()> undo);

  // For reads; changes go through Transact.
  SQLite::Database& Sql() { return sql_; }

  // The statement of `text`, prepared at its first use and kept for the next: reset, with no bindings. For
  // the hot statements; it is run to its end (or reset) before it is asked for again.
  SQLite::Statement& Prepared(const std::string& text);

  // The schema version that the file is at.
  int Version();

 private:
  Database(Descriptor lock, SQLite::Database sql);
  bool Migrate(std::span<const std::string_view> migrations);
  bool Run(std::string_view what, const std::function<void(SQLite::Database&)>& work, bool counted);
  bool TransactNested(std::string_view what, const std::function<void(SQLite::Database&)>& work);
  // Counts a change begun; throws for the one FailWrite names.
  void CountWrite(bool counted);
  // A change that the store failed fails the request it is part of.
  void NoteFailure(const std::exception& error);
  // Runs the undos given since there were `kept` of them, last first, and drops them.
  void Undo(size_t kept);

  Descriptor lock_;  // Before the file, so that it is let go after the file is closed.
  SQLite::Database sql_;
  int depth_ = 0;  // Transactions under way, the outermost (or the batch) counted.
  bool is_batching_ = false;
  int requests_ = 0;                // Requests under way.
  bool is_request_failed_ = false;  // A change of the innermost request under way failed.
  int writes_begun_ = 0;
  int fail_at_ = 0;
  int fail_count_ = 1;
  int refuse_one_in_ = 0;
  std::mt19937 refusals_;
  int64_t writes_refused_ = 0;
  std::optional<SQLite::Transaction> batch_;  // Begun by the first change of a batch.
  std::vector<std::function<void()>> undos_;  // Of the transaction under way, in the order given.
  std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>>
      statements_;                                 // Before the file ends.
  std::unique_ptr<WalCheckpointer> checkpointer_;  // For a file; ends before the file is closed.
};

}  // namespace ostrel::testserver
