/*
 * Reads and writes one row per role in revive_ring_cooldowns; a failed read is logged and answers
 * as if no cooldown were kept, while a write reports its outcome through the database's Transact.
 */
#include "testserver/game/ReviveRingStore.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"

namespace ostrel::testserver {

int64_t ReviveRingStore::ReadyAt(uint32_t role_id) {
  try {
    SQLite::Statement row(database_.Sql(), "SELECT ready_at FROM revive_ring_cooldowns WHERE role_id = ?");
    row.bind(1, role_id);
    return row.executeStep() ? row.getColumn(0).getInt64() : 0;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the revive ring's cooldown", error.what());
    return 0;
  }
}

bool ReviveRingStore::Save(uint32_t role_id, int64_t ready_at) {
  return database_.Transact("keep the revive ring's cooldown", [&](SQLite::Database& sql) {
    // ON CONFLICT needs role_id to be unique in the table. A second save for the same role
    // overwrites ready_at instead of adding a row.
    SQLite::Statement upsert(sql,
                             "INSERT INTO revive_ring_cooldowns (role_id, ready_at) VALUES (?, ?) "
                             "ON CONFLICT (role_id) DO UPDATE SET ready_at = excluded.ready_at");
    upsert.bind(1, role_id);
    upsert.bind(2, ready_at);
    upsert.exec();
  });
}

}  // namespace ostrel::testserver
