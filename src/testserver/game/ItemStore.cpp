/*
 * Reads and writes the rows of role_items and role_storage with prepared SQL, turning item rows
 * into StoredItem values and back. Reads go straight to the database and catch their own
 * exceptions, while writes run as a callback of Transact, where a thrown exception makes the write
 * fail. Filling the bag and finding a free cell both start from Items and rely on its order by
 * cell. An item's series is the row id that the insert gave it, and the later changes address the
 * row by that alone.
 */
#include "testserver/game/ItemStore.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// ReadItem takes these columns by position, so a change of order here needs the same change there.
constexpr const char* ITEM_COLUMNS =
    "series, item_id, num, is_bind, page, cell, smith_1, smith_2, smith_3, smith_4, smith_5, exp_jade";

StoredItem ReadItem(SQLite::Statement& row) {
  StoredItem item{.series = static_cast<uint64_t>(row.getColumn(0).getInt64()),
          .item_id = static_cast<uint16_t>(row.getColumn(1).getInt()),
          .num = row.getColumn(2).getInt64(),
          .is_bind = static_cast<uint8_t>(row.getColumn(3).getInt()),
          .page = row.getColumn(4).getInt(),
          .cell = row.getColumn(5).getInt()};
  // The wash lines are columns 6 to 10, which puts exp_jade at 11.
  for (size_t line = 0; line < item.smith.size(); ++line) {
    item.smith[line] = row.getColumn(static_cast<int>(6 + line)).getInt();
  }
  item.exp_jade = row.getColumn(11).getInt64();
  return item;
}

// The item's own series is not written: the database assigns the row id, and a caller that needs
// it reads getLastInsertRowid before the next insert.
void Insert(SQLite::Database& sql, uint32_t role_id, const StoredItem& item) {
  SQLite::Statement insert(
      sql,
      "INSERT INTO role_items (role_id, item_id, num, is_bind, page, cell, "
      "smith_1, smith_2, smith_3, smith_4, smith_5, exp_jade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, role_id);
  insert.bind(2, item.item_id);
  insert.bind(3, item.num);
  insert.bind(4, item.is_bind);
  insert.bind(5, item.page);
  insert.bind(6, item.cell);
  for (size_t line = 0; line < item.smith.size(); ++line) insert.bind(static_cast<int>(7 + line), item.smith[line]);
  insert.bind(12, item.exp_jade);
  insert.exec();
}

// An UPDATE or DELETE that matches nothing is no error to SQLite. Throwing here, inside the
// transaction, turns an unknown series into a failed write.
void ExpectOneRow(int changed_rows) {
  if (changed_rows != 1) throw std::runtime_error("no such item");
}

}  // namespace

// The record's jade experience is 32 bits wide, so the stored 64-bit value is clamped:
// 3,000,000,000 goes out as 2,147,483,647 and a negative one as 0. Page and cell are not part of
// the record.
ItemRecord StoredItem::ToRecord() const {
  return {.series = {series},
          .item_id = item_id,
          .num = num,
          .expJadeValue = static_cast<int32_t>(std::clamp<int64_t>(exp_jade, 0, INT32_MAX)),
          .smith_1 = smith[0],
          .smith_2 = smith[1],
          .smith_3 = smith[2],
          .smith_4 = smith[3],
          .smith_5 = smith[4],
          .is_bind = is_bind};
}

std::vector<StoredItem> ItemStore::Items(uint32_t role_id, int page) {
  std::vector<StoredItem> items;
  try {
    SQLite::Statement rows(database_.Sql(), fmt::format("SELECT {} FROM role_items WHERE role_id = ? AND page = ? "
                                                        "ORDER BY cell",
                                                        ITEM_COLUMNS));
    rows.bind(1, role_id);
    rows.bind(2, page);
    while (rows.executeStep()) items.push_back(ReadItem(rows));
  } catch (const std::exception& error) {
    ErrorLog("cannot read the items of role", role_id, error.what());
  }
  return items;
}

// Both the role and the series must match, so another role's item is not found. A failed read
// answers none too, just like a missing item.
std::optional<StoredItem> ItemStore::Find(uint32_t role_id, uint64_t series) {
  try {
    SQLite::Statement row(database_.Sql(),
                          fmt::format("SELECT {} FROM role_items WHERE role_id = ? AND series = ?", ITEM_COLUMNS));
    row.bind(1, role_id);
    // SQLite integers are signed 64-bit; ReadItem casts the value back, so the bits survive the
    // round trip.
    row.bind(2, static_cast<int64_t>(series));
    if (row.executeStep()) return ReadItem(row);
  } catch (const std::exception& error) {
    ErrorLog("cannot read an item of role", role_id, error.what());
  }
  return std::nullopt;
}

// Walks the taken cells in ascending order and stops at the first gap. With first 1, count 5 and
// cells 1, 2 and 4 taken, the candidate goes 1, 2, 3 and stops at 4, giving 3. With 1 to 5 taken
// it ends at 6, which is outside the range, so none.
std::optional<int> ItemStore::FreeCell(uint32_t role_id, int page, int first, int count) {
  int cell = first;
  for (const StoredItem& item : Items(role_id, page)) {
    if (item.cell < cell) continue;
    if (item.cell > cell) break;
    ++cell;
  }
  return cell < first + count ? std::optional(cell) : std::nullopt;
}

// The answer is a copy of the item with its new series; page and cell are stored as the caller set
// them.
std::optional<StoredItem> ItemStore::Add(uint32_t role_id, const StoredItem& item) {
  StoredItem added = item;
  const bool done = database_.Transact("add an item", [&](SQLite::Database& sql) {
    Insert(sql, role_id, item);
    added.series = static_cast<uint64_t>(sql.getLastInsertRowid());
  });
  return done ? std::optional(added) : std::nullopt;
}

// Plans the whole placement in memory first, then writes it. With a stack of 99, putting 150 where
// cell 0 holds 80 of the same item moves 19 there, 99 into the next free cell and 32 into the one
// after.
std::optional<PutItems> ItemStore::Put(uint32_t role_id, const StoredItem& item, int cells, int64_t stack) {
  if (item.num <= 0 || stack <= 0) return std::nullopt;
  PutItems put;
  int64_t left = item.num;
  std::vector<bool> taken(static_cast<size_t>(std::max(cells, 0)), false);
  for (StoredItem& held : Items(role_id, BAG)) {
    // Marked before the stacking test below, since a cell with a different item or a full stack is
    // just as taken for the new stacks.
    if (held.cell >= 0 && held.cell < cells) taken[static_cast<size_t>(held.cell)] = true;
    // Only the stacks in the open cells take more.
    if (left == 0 || held.cell < 0 || held.cell >= cells || held.item_id != item.item_id ||
        held.is_bind != item.is_bind || held.smith != item.smith || held.exp_jade != item.exp_jade ||
        held.num >= stack)
      continue;
    // Changes only the copy read from the store; the row gets its new count in the transaction
    // below.
    const int64_t moved = std::min(left, stack - held.num);
    held.num += moved;
    left -= moved;
    put.counted.push_back(held);
  }
  for (int cell = 0; cell < cells && left > 0; ++cell) {
    if (taken[static_cast<size_t>(cell)]) continue;
    StoredItem stacked = item;
    stacked.page = BAG;
    stacked.cell = cell;
    stacked.num = std::min(left, stack);
    left -= stacked.num;
    put.added.push_back(stacked);
  }
  // Decided before anything is written, so a bag with too little room needs no undoing.
  if (left > 0) return std::nullopt;
  // The filled stacks and the new ones share one transaction, so a failure at any row cannot leave
  // part of the pieces behind.
  const bool done = database_.Transact("put an item into the bag", [&](SQLite::Database& sql) {
    for (const StoredItem& held : put.counted) {
      SQLite::Statement update(sql, "UPDATE role_items SET num = ? WHERE series = ?");
      update.bind(1, held.num);
      update.bind(2, static_cast<int64_t>(held.series));
      ExpectOneRow(update.exec());
    }
    for (StoredItem& stacked : put.added) {
      Insert(sql, role_id, stacked);
      // Until here the new stack carries the series copied from the item given; callers get the
      // row's real one.
      stacked.series = static_cast<uint64_t>(sql.getLastInsertRowid());
    }
  });
  return done ? std::optional(std::move(put)) : std::nullopt;
}

// The series alone names the row: neither the owner nor whether the target cell is taken is looked
// at here, so the caller settles both beforehand.
bool ItemStore::Move(uint64_t series, int page, int cell) {
  return database_.Transact("move an item", [&](SQLite::Database& sql) {
    SQLite::Statement update(sql, "UPDATE role_items SET page = ?, cell = ? WHERE series = ?");
    update.bind(1, page);
    update.bind(2, cell);
    update.bind(3, static_cast<int64_t>(series));
    ExpectOneRow(update.exec());
  });
}

// Sets the count outright, not by a difference, and a 0 would keep the row. TakeOne therefore
// removes the last piece instead.
bool ItemStore::SetNum(uint64_t series, int64_t num) {
  return database_.Transact("count an item", [&](SQLite::Database& sql) {
    SQLite::Statement update(sql, "UPDATE role_items SET num = ? WHERE series = ?");
    update.bind(1, num);
    update.bind(2, static_cast<int64_t>(series));
    ExpectOneRow(update.exec());
  });
}

bool ItemStore::SetSmith(uint64_t series, const std::array<int32_t, 5>& smith) {
  return database_.Transact("save the wash lines of an item", [&](SQLite::Database& sql) {
    SQLite::Statement update(
        sql, "UPDATE role_items SET smith_1 = ?, smith_2 = ?, smith_3 = ?, smith_4 = ?, smith_5 = ? WHERE series = ?");
    for (size_t line = 0; line < smith.size(); ++line) update.bind(static_cast<int>(1 + line), smith[line]);
    update.bind(6, static_cast<int64_t>(series));
    ExpectOneRow(update.exec());
  });
}

// Stored at full width; the cap applies only in ToRecord.
bool ItemStore::SetExpJade(uint64_t series, int64_t experience) {
  return database_.Transact("save the experience of a jade", [&](SQLite::Database& sql) {
    SQLite::Statement update(sql, "UPDATE role_items SET exp_jade = ? WHERE series = ?");
    update.bind(1, experience);
    update.bind(2, static_cast<int64_t>(series));
    ExpectOneRow(update.exec());
  });
}

bool ItemStore::Remove(uint64_t series) {
  return database_.Transact("remove an item", [&](SQLite::Database& sql) {
    SQLite::Statement remove(sql, "DELETE FROM role_items WHERE series = ?");
    remove.bind(1, static_cast<int64_t>(series));
    ExpectOneRow(remove.exec());
  });
}

// Counts from the item passed in, not from the row, so it must be freshly read: a copy with num 5
// writes 4 whatever the store holds by then.
bool ItemStore::TakeOne(const StoredItem& item) {
  return item.num > 1 ? SetNum(item.series, item.num - 1) : Remove(item.series);
}

// A role without a row gets the default state: not locked, no password, no money.
StorageState ItemStore::Storage(uint32_t role_id) {
  StorageState state;
  try {
    SQLite::Statement row(database_.Sql(),
                          "SELECT lock_state, password_digest, coins, ingots FROM role_storage WHERE role_id = ?");
    row.bind(1, role_id);
    if (row.executeStep()) {
      state.lock_state = static_cast<LOCKSTATEID>(row.getColumn(0).getInt());
      state.password_digest = row.getColumn(1).getString();
      state.coins = row.getColumn(2).getInt64();
      state.ingots = row.getColumn(3).getInt64();
    }
  } catch (const std::exception& error) {
    ErrorLog("cannot read the storage of role", role_id, error.what());
  }
  return state;
}

// Replaces the whole row, so the state must be complete: start from what Storage answers and
// change the fields wanted, or the others fall back to their defaults.
bool ItemStore::SaveStorage(uint32_t role_id, const StorageState& state) {
  return database_.Transact("save the storage", [&](SQLite::Database& sql) {
    SQLite::Statement upsert(sql,
                             "INSERT OR REPLACE INTO role_storage (role_id, lock_state, password_digest, coins, ingots) "
                             "VALUES (?, ?, ?, ?, ?)");
    upsert.bind(1, role_id);
    upsert.bind(2, static_cast<int>(state.lock_state));
    upsert.bind(3, state.password_digest);
    upsert.bind(4, state.coins);
    upsert.bind(5, state.ingots);
    upsert.exec();
  });
}

// The storage row doubles as the mark that a role has had its starting items. A role whose row
// already exists, even one made by SaveStorage, gets none.
bool ItemStore::Seed(uint32_t role_id, const std::vector<StoredItem>& items) {
  bool seeded = false;
  const bool done = database_.Transact("give the starting items", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql, "INSERT OR IGNORE INTO role_storage (role_id) VALUES (?)");
    insert.bind(1, role_id);
    // OR IGNORE changes no row when the role has one already, so a count of 1 means this call
    // created it.
    seeded = insert.exec() == 1;
    if (!seeded) return;
    for (const StoredItem& item : items) Insert(sql, role_id, item);
  });
  // Both are needed: an existing row ends the transaction well with seeded false, and an item that
  // fails to insert leaves seeded true with done false.
  return done && seeded;
}

}  // namespace ostrel::testserver
