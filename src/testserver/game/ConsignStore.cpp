/*
 * Stores the consignment listings in consign_listings. Add names no handle, so the database
 * assigns it, and a caller learns it by reading the listing back. Both reads share one column list
 * and ReadListing, and log a failure instead of throwing. The writes run in Transact and throw
 * from inside it when a row count is wrong, which makes the whole write fail.
 */
#include "testserver/game/ConsignStore.h"

#include <SQLiteCpp/Statement.h>

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// ReadListing picks the columns by their position here, so a change of order or a new column must
// be made in both.
const std::string LISTING_COLUMNS = "handle, role_id, series, price, money_type, end_time";

StoredListing ReadListing(SQLite::Statement& row) {
  // Read as 64 bits because SQLite integers are signed: a handle such as 3000000000 does not fit
  // an int.
  return {.handle = static_cast<uint32_t>(row.getColumn(0).getInt64()),
          .role_id = static_cast<uint32_t>(row.getColumn(1).getInt64()),
          .series = static_cast<uint64_t>(row.getColumn(2).getInt64()),
          .price = static_cast<uint32_t>(row.getColumn(3).getInt64()),
          .money_type = static_cast<uint8_t>(row.getColumn(4).getInt()),
          .end_time = row.getColumn(5).getInt64()};
}

}  // namespace

std::vector<StoredListing> ConsignStore::All(std::optional<uint32_t> role_id) {
  std::vector<StoredListing> listings;
  try {
    // The placeholder is in the text only when a role is given, so the bind below depends on the
    // same condition; binding an index that is not there throws.
    SQLite::Statement rows(database_.Sql(), "SELECT " + LISTING_COLUMNS + " FROM consign_listings " +
                                                (role_id ? "WHERE role_id = ? " : "") + "ORDER BY handle");
    if (role_id) rows.bind(1, static_cast<int64_t>(*role_id));
    while (rows.executeStep()) listings.push_back(ReadListing(rows));
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the consignment listings", error.what());
  }
  return listings;
}

std::optional<StoredListing> ConsignStore::Find(uint32_t handle) {
  try {
    SQLite::Statement row(database_.Sql(),
                          "SELECT " + LISTING_COLUMNS + " FROM consign_listings WHERE handle = ?");
    row.bind(1, static_cast<int64_t>(handle));
    if (row.executeStep()) return ReadListing(row);
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read a consignment listing", error.what());
  }
  // Reached both when there is no such listing and when the read failed; only the failure is
  // logged.
  return std::nullopt;
}

bool ConsignStore::Add(const StoredListing& listing) {
  return database_.Transact("record a listing", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql,
                             "INSERT INTO consign_listings (role_id, series, price, money_type, end_time) "
                             "VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, static_cast<int64_t>(listing.role_id));
    // A series above the signed range is stored as a negative number, and ReadListing casts it
    // back to the same value.
    insert.bind(2, static_cast<int64_t>(listing.series));
    insert.bind(3, static_cast<int64_t>(listing.price));
    insert.bind(4, listing.money_type);
    insert.bind(5, listing.end_time);
    if (insert.exec() != 1) throw std::runtime_error("the listing is not recorded");
  });
}

bool ConsignStore::Drop(uint32_t handle) {
  return database_.Transact("drop a listing", [&](SQLite::Database& sql) {
    SQLite::Statement erase(sql, "DELETE FROM consign_listings WHERE handle = ?");
    erase.bind(1, static_cast<int64_t>(handle));
    // Dropping a handle a second time deletes no row and so fails. A true answer thus means that
    // this very call removed the listing.
    if (erase.exec() != 1) throw std::runtime_error("no such listing");
  });
}

bool ConsignStore::EndAll(uint32_t role_id, int64_t end_time) {
  return database_.Transact("end listings", [&](SQLite::Database& sql) {
    // Sets the end of all the role's listings, also of those with an earlier one, and keeps the
    // rows. The count is not checked, so a role without listings is a success, unlike in Drop.
    SQLite::Statement update(sql, "UPDATE consign_listings SET end_time = ? WHERE role_id = ?");
    update.bind(1, end_time);
    update.bind(2, static_cast<int64_t>(role_id));
    update.exec();
  });
}

}  // namespace ostrel::testserver
