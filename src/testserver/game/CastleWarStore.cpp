/*
 * Keeps the castle war in two tables: castle_war holds a single row with the encoded winners and
 * the last slot, and castle_war_guilds a row for each guild that fought. Every write goes through
 * Transact. SaveWar does not clear the guilds, so a caller that needs both changes to stand or
 * fall together must put the calls in one transaction.
 */
#include "testserver/game/CastleWarStore.h"

#include <SQLiteCpp/Statement.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace ostrel::testserver {

std::optional<KeptCastleWar> CastleWarStore::War() {
  try {
    SQLite::Statement row(database_.Sql(), "SELECT winners, last_slot FROM castle_war");
    if (!row.executeStep()) return std::nullopt;
    KeptCastleWar war{.last_slot = row.getColumn(1).getInt64()};
    const SQLite::Column winners = row.getColumn(0);
    if (!war.winners.Decode(std::string_view(static_cast<const char*>(winners.getBlob()),
                                             static_cast<size_t>(winners.getBytes())))) {
      ErrorLog("store: the castle war's winners do not decode");
      // Drops whatever the failed decode may have filled in; last_slot is still answered.
      war.winners = {};
    }
    return war;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the castle war", error.what());
    return std::nullopt;
  }
}

bool CastleWarStore::SaveWar(const KeptCastleWar& war) {
  std::string winners;
  // Encoded before the transaction opens, so a failure here leaves the stored war as it was.
  if (!war.winners.Encode(winners)) {
    ErrorLog("castle war: the winners do not encode");
    return false;
  }
  return database_.Transact("save the castle war", [&](SQLite::Database& sql) {
    // The fixed id 1 makes each save replace the one before, which is why War can select without a
    // condition.
    SQLite::Statement row(sql, "INSERT OR REPLACE INTO castle_war (id, winners, last_slot) VALUES (1, ?, ?)");
    row.bind(1, winners.data(), static_cast<int>(winners.size()));
    row.bind(2, war.last_slot);
    row.exec();
  });
}

// An empty set can mean that no guild fought or that the read failed; only the log tells them
// apart.
std::set<int32_t> CastleWarStore::FoughtGuilds() {
  std::set<int32_t> guilds;
  try {
    SQLite::Statement rows(database_.Sql(), "SELECT guild_id FROM castle_war_guilds");
    while (rows.executeStep()) guilds.insert(rows.getColumn(0).getInt());
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the guilds of the castle war", error.what());
  }
  return guilds;
}

bool CastleWarStore::AddFought(int32_t guild_id) {
  return database_.Transact("count a guild that fought", [&](SQLite::Database& sql) {
    // A guild already there is ignored without an error, so adding it again still succeeds.
    SQLite::Statement row(sql, "INSERT OR IGNORE INTO castle_war_guilds VALUES (?)");
    row.bind(1, guild_id);
    row.exec();
  });
}

bool CastleWarStore::ClearFought() {
  return database_.Transact("clear the guilds of the castle war",
                            [](SQLite::Database& sql) { sql.exec("DELETE FROM castle_war_guilds"); });
}

}  // namespace ostrel::testserver
