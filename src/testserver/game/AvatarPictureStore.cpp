/*
 * Reads and writes the rows of avatar_pictures, one for each role and size. Save runs inside a
 * transaction of the database, while the two reads catch what SQLite throws and log it. Find tells
 * a failed read from a missing picture through `failed`; HasBoth answers false to either.
 */
#include "testserver/game/AvatarPictureStore.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"

namespace ostrel::testserver {

bool AvatarPictureStore::HasBoth(uint32_t role_id) {
  try {
    // The upsert in Save rests on a row being unique by role and size, so a count of 2 means one
    // big and one small picture.
    SQLite::Statement count(
        database_.Sql(),
        "SELECT COUNT(*) FROM avatar_pictures WHERE role_id = ? AND size IN ('big', 'small')");
    count.bind(1, role_id);
    return count.executeStep() && count.getColumn(0).getInt() == 2;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the avatar pictures", error.what());
    return false;
  }
}

bool AvatarPictureStore::Save(uint32_t role_id, std::string_view size, std::string_view picture) {
  return database_.Transact("store an avatar", [&](SQLite::Database& sql) {
    SQLite::Statement upsert(sql,
                             "INSERT INTO avatar_pictures (role_id, size, picture) VALUES (?, ?, ?) "
                             "ON CONFLICT (role_id, size) DO UPDATE SET picture = excluded.picture");
    upsert.bind(1, role_id);
    upsert.bind(2, std::string(size));
    // Bound with its length, as a blob, so zero bytes inside the picture do not cut it short.
    upsert.bind(3, picture.data(), static_cast<int>(picture.size()));
    upsert.exec();
  });
}

std::optional<std::string> AvatarPictureStore::Find(uint32_t role_id, std::string_view size, bool& failed) {
  // Cleared on every call, so a flag that the caller uses again does not carry an earlier failure.
  failed = false;
  try {
    SQLite::Statement row(database_.Sql(),
                          "SELECT picture FROM avatar_pictures WHERE role_id = ? AND size = ?");
    row.bind(1, role_id);
    row.bind(2, std::string(size));
    if (!row.executeStep()) return std::nullopt;
    const SQLite::Column column = row.getColumn(0);
    return std::string(static_cast<const char*>(column.getBlob()), column.getBytes());
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read an avatar", error.what());
    failed = true;
    return std::nullopt;
  }
}

}  // namespace ostrel::testserver
