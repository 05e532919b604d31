/*
 * Reads and overwrites one number for each role in the world's store.
 */
#include "testserver/game/TreasurePointStore.h"

#include "engine/base/Log.h"

namespace ostrel::testserver {

std::optional<int32_t> TreasurePointStore::Points(uint32_t role_id) {
  try {
    SQLite::Statement row(world_.Store().Sql(), "SELECT points FROM role_treasure_points WHERE role_id = ?");
    row.bind(1, role_id);
    // A role without a row has 0 points, while a failed read gives nothing, so a caller can avoid
    // saving a new total based on a false 0.
    return row.executeStep() ? row.getColumn(0).getInt() : 0;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the treasure points", error.what());
    return std::nullopt;
  }
}

// `points` is the new total, not a change: saving 30 over 100 leaves 30.
bool TreasurePointStore::Save(uint32_t role_id, int32_t points) {
  return world_.Store().Transact("save the treasure points", [&](SQLite::Database& sql) {
    SQLite::Statement upsert(sql,
                             "INSERT INTO role_treasure_points (role_id, points) VALUES (?, ?) "
                             "ON CONFLICT (role_id) DO UPDATE SET points = excluded.points");
    upsert.bind(1, role_id);
    upsert.bind(2, points);
    upsert.exec();
  });
}

}  // namespace ostrel::testserver
