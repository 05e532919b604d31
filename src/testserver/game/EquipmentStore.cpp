/*
 * Reads and writes strengthen levels straight through the world's store, one role_strengthen row
 * per role and slot, with no copy kept between calls.
 */
#include "testserver/game/EquipmentStore.h"

#include "engine/base/Log.h"

namespace ostrel::testserver {

std::map<int, int> EquipmentStore::Levels(uint32_t role_id) {
  std::map<int, int> levels;
  try {
    SQLite::Statement rows(world_.Store().Sql(), "SELECT slot, level FROM role_strengthen WHERE role_id = ?");
    rows.bind(1, role_id);
    while (rows.executeStep()) levels[rows.getColumn(0).getInt()] = rows.getColumn(1).getInt();
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the strengthen levels", error.what());
    // A failure partway leaves some rows already read; they are dropped so that the caller gets
    // the whole set or none.
    levels.clear();
  }
  return levels;
}

bool EquipmentStore::SaveLevel(uint32_t role_id, int slot, int level) {
  return world_.Store().Transact("save a strengthen level", [&](SQLite::Database& sql) {
    // The first save of a slot inserts its row; later ones overwrite the level.
    SQLite::Statement upsert(sql,
                             "INSERT INTO role_strengthen (role_id, slot, level) VALUES (?, ?, ?) "
                             "ON CONFLICT (role_id, slot) DO UPDATE SET level = excluded.level");
    upsert.bind(1, role_id);
    upsert.bind(2, slot);
    upsert.bind(3, level);
    upsert.exec();
  });
}

}  // namespace ostrel::testserver
