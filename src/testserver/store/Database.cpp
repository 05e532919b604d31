#include "testserver/store/Database.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// Marks a file as this server's store ("OSTR").
constexpr int APPLICATION_ID = 0x4f535452;
constexpr int BUSY_TIMEOUT_MS = 5000;

// Why a file cannot be opened; thrown before anything is written to it.
struct Refusal {
  std::string reason;
};

int ReadPragma(SQLite::Database& sql, const char* name) {
  return sql.execAndGet(fmt::format("PRAGMA {}", name)).getInt();
}

// True for a file that nobody may write, which even a program run by root leaves alone.
bool IsWriteProtected(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void MakeParentFolder(const std::string& path) {
  std::error_code ignored;  // Opening the file fails next and says why.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}

// Only reads: a file that fails here has not been changed.
void CheckFile(SQLite::Database& sql, int latest_version) {
  if (sqlite3_db_readonly(sql.getHandle(), "main") == 1) throw Refusal{"it cannot be written"};
  const int version =
      ReadPragma(sql, "user_version");  // The first read, which finds a file that is no database.
  const int owner = ReadPragma(sql, "application_id");
  const bool is_empty = sql.execAndGet("SELECT count(*) FROM sqlite_schema").getInt() == 0;
  if (owner != APPLICATION_ID && !(owner == 0 && version == 0 && is_empty))
    throw Refusal{"it is another program's database"};
  if (version > latest_version) {
    throw Refusal{
        fmt::format("it was written by a newer ostrel-server (schema version {}; this one knows up to {})",
                    version, latest_version)};
  }
}

// Held until the descriptor closes, which the system does for a server that is killed.
Descriptor Lock(const std::string& path) {
  const std::string lock_path = path + "-lock";
  Descriptor lock(open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!lock) throw Refusal{"its lock file " + lock_path + " cannot be made"};
  if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) throw Refusal{"another ostrel-server is using it"};
  return lock;
}

// Counts the changes under way while it lives, so that one made inside another knows it.
class Depth {
 public:
  explicit Depth(int& depth) : depth_(depth) { ++depth_; }
  ~Depth() { --depth_; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  int& depth_;
};

}  // namespace

Database::Database(Descriptor lock, SQLite::Database sql) : lock_(std::move(lock)), sql_(std::move(sql)) {}

std::unique_ptr<Database> Database::Open(const std::string& path,
                                         std::span<const std::string_view> migrations) {
  const bool in_memory = path == IN_MEMORY;
  try {
    if (!in_memory) {
      if (IsWriteProtected(path)) throw Refusal{"it is write-protected"};
      MakeParentFolder(path);
    }
    SQLite::Database sql(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    CheckFile(sql, static_cast<int>(migrations.size()));
    Descriptor lock = in_memory ? Descriptor() : Lock(path);
    // A committed transaction is in the write-ahead file when the commit returns, which a killed program
    // leaves behind; only a crash of the whole system may lose the last ones.
    sql.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
    sql.setBusyTimeout(BUSY_TIMEOUT_MS);
    std::unique_ptr<Database> database(new Database(std::move(lock), std::move(sql)));
    if (!database->Migrate(migrations)) throw Refusal{"its schema cannot be brought up to date"};
    if (!in_memory) {
      database->sql_.exec("PRAGMA wal_autocheckpoint = 0");
      database->checkpointer_ = std::make_unique<WalCheckpointer>(path);
    }
    return database;
  } catch (const Refusal& refusal) {
    Log(fmt::format("the store {} cannot be used: {}", path, refusal.reason));
  } catch (const SQLite::Exception& error) {
    Log(fmt::format("the store {} cannot be used: {}", path, error.what()));
  }
  return nullptr;
}

bool Database::Transact(std::string_view what, const std::function<void(SQLite::Database&)>& work) {
  return Run(what, work, /*counted=*/true);
}

bool Database::Request(std::string_view what, const std::function<void()>& work) {
  const bool was_failed = is_request_failed_;  // Of a request around this one.
  is_request_failed_ = false;
  ++requests_;
  const bool kept = Run(
      what,
      [&](SQLite::Database&) {
        work();
        if (is_request_failed_) throw std::runtime_error("a change it made failed");
      },
      /*counted=*/false);
  --requests_;
  is_request_failed_ = was_failed || !kept;
  return kept;
}

void Database::FailWrite(int nth, int count) {
  writes_begun_ = 0;
  fail_at_ = nth;
  fail_count_ = std::max(1, count);
}

void Database::RefuseAtRandom(int one_in, uint32_t seed) {
  refuse_one_in_ = std::max(one_in, 0);
  refusals_.seed(seed);
}

void Database::CountWrite(bool counted) {
  if (!counted) return;
  if (++writes_begun_ >= fail_at_ && fail_at_ != 0) {
    if (writes_begun_ >= fail_at_ + fail_count_ - 1) fail_at_ = 0;  // The last of the writes to refuse.
    ++writes_refused_;
    throw SQLite::Exception("the store refuses the write (a test's failure)", SQLITE_IOERR);
  }
  if (refuse_one_in_ > 0 && std::uniform_int_distribution<int>(1, refuse_one_in_)(refusals_) == 1) {
    ++writes_refused_;
    throw SQLite::Exception("the store refuses the write (a random failure)", SQLITE_IOERR);
  }
}

std::unique_ptr<Database> Database::CopyInMemory() {
  try {
    SQLite::Database sql(std::string(IN_MEMORY), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup(sql, sql_).executeStep();
    sql.exec("PRAGMA foreign_keys = ON");
    return std::unique_ptr<Database>(new Database(Descriptor(), std::move(sql)));
  } catch (const SQLite::Exception& error) {
    ErrorLog("store: cannot copy the store", error.what());
    return nullptr;
  }
}

void Database::NoteFailure(const std::exception& error) {
  // Only the store's own failures: a change that its caller undoes on purpose, by a rule of its own, throws
  // something else, and its caller tells the player why.
  if (requests_ > 0 && dynamic_cast<const SQLite::Exception*>(&error) != nullptr) is_request_failed_ = true;
}

bool Database::Run(std::string_view what, const std::function<void(SQLite::Database&)>& work, bool counted) {
  try {
    CountWrite(counted);
    if (is_batching_ && !batch_) {
      batch_.emplace(sql_, SQLite::TransactionBehavior::IMMEDIATE);
      ++depth_;
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot", what, error.what());
    NoteFailure(error);
    return false;
  }
  if (depth_ > 0) return TransactNested(what, work);
  try {
    SQLite::Transaction transaction(sql_, SQLite::TransactionBehavior::IMMEDIATE);
    const Depth depth(depth_);
    work(sql_);
    transaction.commit();
    undos_.clear();
    return true;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot", what, error.what());
    Undo(0);  // The transaction is rolled back by now.
    NoteFailure(error);
    return false;
  }
}

void Database::BeginBatch() {
  is_batching_ = true;
}

bool Database::EndBatch() {
  is_batching_ = false;
  if (!batch_) return true;
  --depth_;
  try {
    batch_->commit();
    batch_.reset();
    undos_.clear();
    return true;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot commit a turn's changes", error.what());
    batch_.reset();  // Rolls back what is left of it.
    Undo(0);
    return false;
  }
}

void Database::OnUndo(std::function<void()> undo) {
  if (depth_ > 0) undos_.push_back(std::move(undo));
}

void Database::Undo(size_t kept) {
  while (undos_.size() > kept) {
    const std::function<void()> undo = std::move(undos_.back());
    undos_.pop_back();
    try {
      undo();
    } catch (const std::exception& error) {
      ErrorLog("store: cannot undo a cached change", error.what());
    }
  }
}

SQLite::Statement& Database::Prepared(const std::string& text) {
  auto found = statements_.find(text);
  if (found == statements_.end())
    found = statements_.emplace(text, std::make_unique<SQLite::Statement>(sql_, text)).first;
  SQLite::Statement& statement = *found->second;
  // A reset answers the error of the statement's last failed run, which is over: it must not fail the next.
  statement.tryReset();
  statement.clearBindings();
  return statement;
}

// A change made inside another is a savepoint: undone alone when it fails, kept or undone with the outer one.
bool Database::TransactNested(std::string_view what, const std::function<void(SQLite::Database&)>& work) {
  const std::string savepoint = fmt::format("nested_{}", depth_);
  const size_t undos_before = undos_.size();
  try {
    Prepared("SAVEPOINT " + savepoint).exec();
  } catch (const std::exception& error) {
    ErrorLog("store: cannot", what, error.what());
    NoteFailure(error);
    return false;
  }
  try {
    const Depth depth(depth_);
    work(sql_);
    Prepared("RELEASE " + savepoint).exec();
    return true;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot", what, error.what());
    try {
      sql_.exec(fmt::format("ROLLBACK TO {0}; RELEASE {0}", savepoint));
    } catch (const std::exception& undo) {
      ErrorLog("store: cannot undo", what, undo.what());
    }
    Undo(undos_before);
    NoteFailure(error);
    return false;
  }
}

int Database::Version() {
  return ReadPragma(sql_, "user_version");
}

bool Database::Migrate(std::span<const std::string_view> migrations) {
  for (int version = Version(); version < std::ssize(migrations); ++version) {
    const bool migrated =
        Transact(fmt::format("bring the schema to version {}", version + 1), [&](SQLite::Database& sql) {
          if (version == 0) sql.exec(fmt::format("PRAGMA application_id = {}", APPLICATION_ID));
          sql.exec(std::string(migrations[version]));
          sql.exec(fmt::format("PRAGMA user_version = {}", version + 1));
        });
    if (!migrated) return false;
  }
  return true;
}

}  // namespace ostrel::testserver
