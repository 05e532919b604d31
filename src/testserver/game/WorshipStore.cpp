/*
 * Keeps the worship votes in two SQLite tables: a ballot row per voter and a single row of totals.
 * `Read` builds both into one `KeptWorship`, and `Save` replaces a voter's ballot together with
 * the totals, so that the counts and the ballots behind them change as one.
 */
#include "testserver/game/WorshipStore.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"
#include "testserver/game/DailyCounts.h"

namespace ostrel::testserver {

// The ballots come first, so a failure among them leaves the totals at their defaults. Days pass
// through `KeptServerDay` on the way in, while `Save` writes them as they stand.
KeptWorship WorshipStore::Read() {
  KeptWorship kept;
  try {
    SQLite::Statement voters(database_.Sql(),
                             "SELECT role_id, star_num, vote_count, day FROM worship_ballots");
    while (voters.executeStep())
      kept.ballots[static_cast<uint32_t>(voters.getColumn(0).getInt64())] = {
          .star_num = static_cast<uint32_t>(voters.getColumn(1).getInt64()),
          .vote_count = static_cast<uint32_t>(voters.getColumn(2).getInt64()),
          .day = KeptServerDay(voters.getColumn(3).getInt64())};
    SQLite::Statement totals(database_.Sql(),
                             "SELECT support, oppose, drawn, drawn_day, castellan FROM worship_totals");
    // With no row yet, the totals keep their zeros.
    if (totals.executeStep()) {
      kept.totals = {.support = static_cast<uint32_t>(totals.getColumn(0).getInt64()),
                     .oppose = static_cast<uint32_t>(totals.getColumn(1).getInt64()),
                     .drawn = static_cast<uint32_t>(totals.getColumn(2).getInt64()),
                     .drawn_day = KeptServerDay(totals.getColumn(3).getInt64()),
                     .castellan = static_cast<uint32_t>(totals.getColumn(4).getInt64())};
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the worship's ballots", error.what());
  }
  return kept;
}

// Takes full values, not differences: to add one vote to a support of 10, the caller passes 11.
bool WorshipStore::Save(uint32_t role_id, const WorshipBallot& ballot, const WorshipTotals& totals) {
  return database_.Transact("save a worship ballot", [&](SQLite::Database& sql) {
    SQLite::Statement voter(
        sql,
        "INSERT OR REPLACE INTO worship_ballots (role_id, star_num, vote_count, day) VALUES (?, ?, ?, ?)");
    // SQLite integers are signed 64-bit, so widening keeps large unsigned values positive:
    // 3000000000 is stored as itself and the cast in `Read` gives it back.
    voter.bind(1, static_cast<int64_t>(role_id));
    voter.bind(2, static_cast<int64_t>(ballot.star_num));
    voter.bind(3, static_cast<int64_t>(ballot.vote_count));
    voter.bind(4, ballot.day);
    voter.exec();
    // The fixed id 1 makes each save replace the same row, the one `Read` takes without naming an
    // id.
    SQLite::Statement row(sql,
                          "INSERT OR REPLACE INTO worship_totals (id, support, oppose, drawn, drawn_day, "
                          "castellan) VALUES (1, ?, ?, ?, ?, ?)");
    row.bind(1, static_cast<int64_t>(totals.support));
    row.bind(2, static_cast<int64_t>(totals.oppose));
    row.bind(3, static_cast<int64_t>(totals.drawn));
    row.bind(4, totals.drawn_day);
    row.bind(5, static_cast<int64_t>(totals.castellan));
    row.exec();
  });
}

}  // namespace ostrel::testserver
