/*
 * Stores who holds whom in which relation, and the deaths of each role. A relation is a row that
 * runs one way, from role_id to other_id, and nothing here writes or removes the opposite row.
 * Relations groups a role's rows by the other role, and Has searches that result; HoldersOf asks
 * the same table from the other end. Deaths are only ever added, and the limit on their number is
 * applied when they are read.
 */
#include "testserver/game/SocietyStore.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace ostrel::testserver {

std::vector<std::pair<uint32_t, std::set<int>>> SocietyStore::Relations(uint32_t role_id) {
  std::vector<std::pair<uint32_t, std::set<int>>> lists;
  try {
    SQLite::Statement rows(
        world_.Store().Sql(),
        "SELECT other_id, relation FROM role_relations WHERE role_id = ? ORDER BY since, other_id");
    rows.bind(1, role_id);
    while (rows.executeStep()) {
      const auto other = static_cast<uint32_t>(rows.getColumn(0).getInt64());
      // One role can be held in several relations, each a row of its own. The earliest row fixes
      // its place in the list and later ones join its set: the rows (7, 1), (9, 1), (7, 2) give 7
      // with {1, 2}, then 9 with {1}.
      auto found = std::ranges::find(lists, other, &std::pair<uint32_t, std::set<int>>::first);
      if (found == lists.end()) found = lists.insert(lists.end(), {other, {}});
      found->second.insert(rows.getColumn(1).getInt());
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the relations", error.what());
    // A list cut short by an error would look complete, so nothing is returned of it.
    lists.clear();
  }
  return lists;
}

// DISTINCT matters because a role that holds the other in two relations has two rows, yet should
// appear once.
std::vector<uint32_t> SocietyStore::HoldersOf(uint32_t other_id) {
  std::vector<uint32_t> holders;
  try {
    SQLite::Statement rows(world_.Store().Sql(),
                           "SELECT DISTINCT role_id FROM role_relations WHERE other_id = ?");
    rows.bind(1, other_id);
    while (rows.executeStep()) holders.push_back(static_cast<uint32_t>(rows.getColumn(0).getInt64()));
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read who holds a role", error.what());
    holders.clear();
  }
  return holders;
}

// Reads all of the role's relations for each question. A failed read answers false, just like a
// relation that is not there.
bool SocietyStore::Has(uint32_t role_id, uint32_t other_id, int relation) {
  const auto lists = Relations(role_id);
  const auto found = std::ranges::find(lists, other_id, &std::pair<uint32_t, std::set<int>>::first);
  return found != lists.end() && found->second.contains(relation);
}

bool SocietyStore::Add(uint32_t role_id, uint32_t other_id, int relation, const std::set<int>& replaced) {
  // The world's clock, which may be shifted or held, not the machine's; Relations sorts by this
  // value.
  const int64_t since = world_.Now();
  return world_.Store().Transact("add a relation", [&](SQLite::Database& sql) {
    // The old relations go before the new one comes, so if `replaced` also names `relation`, its
    // row is made anew with a new `since` and moves back in the order.
    for (const int old : replaced) {
      SQLite::Statement erase(
          sql, "DELETE FROM role_relations WHERE role_id = ? AND other_id = ? AND relation = ?");
      erase.bind(1, role_id);
      erase.bind(2, other_id);
      erase.bind(3, old);
      erase.exec();
    }
    // A row that would break a uniqueness rule of the table is skipped without an error, which
    // leaves the stored one with its first `since`.
    SQLite::Statement insert(
        sql, "INSERT OR IGNORE INTO role_relations (role_id, other_id, relation, since) VALUES (?, ?, ?, ?)");
    insert.bind(1, role_id);
    insert.bind(2, other_id);
    insert.bind(3, relation);
    insert.bind(4, since);
    insert.exec();
  });
}

// Takes away this one relation only; others between the same two roles stay.
bool SocietyStore::Remove(uint32_t role_id, uint32_t other_id, int relation) {
  return world_.Store().Transact("remove a relation", [&](SQLite::Database& sql) {
    SQLite::Statement erase(sql,
                            "DELETE FROM role_relations WHERE role_id = ? AND other_id = ? AND relation = ?");
    erase.bind(1, role_id);
    erase.bind(2, other_id);
    erase.bind(3, relation);
    erase.exec();
  });
}

std::vector<StoredDeath> SocietyStore::Deaths(uint32_t role_id) {
  std::vector<StoredDeath> deaths;
  try {
    // Sorting downwards lets the limit keep the newest rows. Of deaths in series 1 to 25 the query
    // gives 25 down to 6, and the reversal below turns that into 6 up to 25.
    SQLite::Statement rows(
        world_.Store().Sql(),
        "SELECT killer_id, killer_name, scene_id, dead_time FROM role_deaths WHERE role_id = ? "
        "ORDER BY series DESC LIMIT ?");
    rows.bind(1, role_id);
    rows.bind(2, KEPT_DEATHS);
    while (rows.executeStep()) {
      deaths.push_back({.killer_id = static_cast<uint32_t>(rows.getColumn(0).getInt64()),
                        .killer_name = rows.getColumn(1).getString(),
                        .scene_id = rows.getColumn(2).getInt(),
                        .dead_time = rows.getColumn(3).getInt64()});
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the deaths", error.what());
    deaths.clear();
  }
  std::ranges::reverse(deaths);
  return deaths;
}

// `series` is left for the table to fill in, and Deaths relies on it for the order.
bool SocietyStore::AddDeath(uint32_t role_id, const StoredDeath& death) {
  return world_.Store().Transact("record a death", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql,
                             "INSERT INTO role_deaths (role_id, killer_id, killer_name, scene_id, dead_time) "
                             "VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, role_id);
    insert.bind(2, death.killer_id);
    insert.bind(3, death.killer_name);
    insert.bind(4, death.scene_id);
    insert.bind(5, death.dead_time);
    insert.exec();
  });
}

}  // namespace ostrel::testserver
