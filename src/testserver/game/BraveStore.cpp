/*
 * Maps one row of brave_progress for each role to a BraveProgress and back. Progress keeps two
 * cases apart: no row gives the default progress, a failed read gives nothing, so that a caller
 * does not take an unreadable store for a new role and save over it. Save writes all the fields,
 * so a caller should change a record it got from Progress.
 */
#include "testserver/game/BraveStore.h"

#include "engine/base/Log.h"

namespace ostrel::testserver {

std::optional<BraveProgress> BraveStore::Progress(uint32_t role_id) {
  try {
    SQLite::Statement row(world_.Store().Sql(),
                          "SELECT cleared, chests_taken, sweeps_made FROM brave_progress WHERE role_id = ?");
    row.bind(1, role_id);
    if (!row.executeStep()) return BraveProgress{};
    // SQLite integers are signed, so the chest bits pass through int64_t both ways. With bit 63
    // set the stored number is negative, and the cast back restores the same bits.
    return BraveProgress{.cleared = row.getColumn(0).getInt(),
                         .chests_taken = static_cast<uint64_t>(row.getColumn(1).getInt64()),
                         .sweeps_made = row.getColumn(2).getInt()};
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the brave checkpoint progress", error.what());
    return std::nullopt;
  }
}

bool BraveStore::Save(uint32_t role_id, const BraveProgress& progress) {
  return world_.Store().Transact("save the brave checkpoint progress", [&](SQLite::Database& sql) {
    SQLite::Statement upsert(sql,
                             "INSERT INTO brave_progress (role_id, cleared, chests_taken, sweeps_made) "
                             "VALUES (?, ?, ?, ?) ON CONFLICT (role_id) DO UPDATE SET "
                             "cleared = excluded.cleared, chests_taken = excluded.chests_taken, "
                             "sweeps_made = excluded.sweeps_made");
    upsert.bind(1, role_id);
    upsert.bind(2, progress.cleared);
    upsert.bind(3, static_cast<int64_t>(progress.chests_taken));
    upsert.bind(4, progress.sweeps_made);
    upsert.exec();
  });
}

}  // namespace ostrel::testserver
