/*
 * Keeps JSON objects in a two-column table, building each statement from the table and key column
 * names given at construction. Single-key calls use statements prepared by the store and reset
 * them after use, while ReadAll steps through a statement of its own. Reads drop whatever does not
 * parse to an object, and writes go through the store's Transact.
 */
#include "testserver/game/KeptRecords.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"

namespace ostrel::testserver {

// Names cannot be bound as SQL parameters, so both are joined into the statement text and must be
// plain identifiers fixed in the program.
KeptRecords::KeptRecords(World& world, std::string table, std::string key_column)
    : world_(world), table_(std::move(table)), key_column_(std::move(key_column)) {}

std::optional<Json> KeptRecords::Read(int64_t key) {
  try {
    SQLite::Statement& row =
        world_.Store().Prepared("SELECT record FROM " + table_ + " WHERE " + key_column_ + " = ?");
    row.bind(1, key);
    if (!row.executeStep()) return std::nullopt;
    std::optional<Json> record = Json::Parse(row.getColumn(0).getString());
    // The text is already copied out. Without the reset, the statement would stay on its row and
    // keep the read open.
    row.reset();
    if (!record || !record->IsObject()) {
      ErrorLog("store: the record of", key, "in", table_, "cannot be read, left out");
      return std::nullopt;
    }
    return record;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read", table_, error.what());
    return std::nullopt;
  }
}

// One bad record costs only itself, but an exception ends the loop, and the records read until
// then are returned.
std::map<int64_t, Json> KeptRecords::ReadAll() {
  std::map<int64_t, Json> records;
  try {
    SQLite::Statement rows(world_.Store().Sql(), "SELECT " + key_column_ + ", record FROM " + table_);
    while (rows.executeStep()) {
      const int64_t key = rows.getColumn(0).getInt64();
      std::optional<Json> record = Json::Parse(rows.getColumn(1).getString());
      if (record && record->IsObject()) {
        records.emplace(key, std::move(*record));
      } else {
        ErrorLog("store: the record of", key, "in", table_, "cannot be read, left out");
      }
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read", table_, error.what());
  }
  return records;
}

bool KeptRecords::Write(int64_t key, const Json& record) {
  return world_.Store().Transact("keep a record of " + table_, [&](SQLite::Database&) {
    SQLite::Statement& upsert = world_.Store().Prepared("INSERT OR REPLACE INTO " + table_ + " (" +
                                                        key_column_ + ", record) VALUES (?, ?)");
    upsert.bind(1, key);
    upsert.bind(2, record.Dump());
    upsert.exec();
    upsert.reset();
  });
}

// Erasing a key without a record succeeds, since the number of deleted rows is not looked at.
bool KeptRecords::Erase(int64_t key) {
  return world_.Store().Transact("erase a record of " + table_, [&](SQLite::Database&) {
    SQLite::Statement& erase =
        world_.Store().Prepared("DELETE FROM " + table_ + " WHERE " + key_column_ + " = ?");
    erase.bind(1, key);
    erase.exec();
    erase.reset();
  });
}

bool KeptRecords::EraseAll() {
  return world_.Store().Transact("erase the records of " + table_,
                                 [&](SQLite::Database& sql) { sql.exec("DELETE FROM " + table_); });
}

std::vector<int64_t> NumbersOf(const Json& list) {
  std::vector<int64_t> numbers;
  for (const Json& item : list.Items()) numbers.push_back(item.AsInt64());
  return numbers;
}

// Order and duplicates are kept, so NumbersOf gives back the same list.
Json ListOf(const std::vector<int64_t>& numbers) {
  Json list = Json::Array();
  for (const int64_t number : numbers) list.Push(number);
  return list;
}

}  // namespace ostrel::testserver
