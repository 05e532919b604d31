/*
 * Adds up what roles spend, in one row for each role, server day and kind of spending, and sums
 * those rows over ranges of days. Record files an amount under the day of the world's clock; Spent
 * totals one role, and Spenders ranks all roles for one kind. Both take ranges whose first and
 * last day are included.
 */
#include "testserver/game/SpendingLedger.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

int64_t SpendingLedger::DayOf(int64_t unix_time) {
  return ServerDayOf(unix_time);
}

int64_t SpendingLedger::Today() const {
  return DayOf(world_.Now());
}

bool SpendingLedger::Record(uint32_t role_id, int what, int64_t amount) {
  // Nothing to note counts as success, and a negative amount can never lower a total.
  if (amount <= 0) return true;
  const int64_t day = Today();
  return world_.Store().Transact("note a spending", [&](SQLite::Database&) {
    // The first spending of a day makes the row and later ones add to it: 30 and then 20 leave 50.
    SQLite::Statement& add = world_.Store().Prepared(
        "INSERT INTO role_spending (role_id, day, what, amount) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (role_id, day, what) DO UPDATE SET amount = amount + excluded.amount");
    add.bind(1, static_cast<int64_t>(role_id));
    add.bind(2, day);
    add.bind(3, what);
    add.bind(4, amount);
    add.exec();
    add.reset();
  });
}

int64_t SpendingLedger::Spent(uint32_t role_id, int what, SpendingDays days) {
  try {
    // SUM over no rows is NULL in SQL; COALESCE makes it 0 for a role without spending in these
    // days.
    SQLite::Statement& sum = world_.Store().Prepared(
        "SELECT COALESCE(SUM(amount), 0) FROM role_spending WHERE role_id = ? AND what = ? AND day BETWEEN ? "
        "AND ?");
    sum.bind(1, static_cast<int64_t>(role_id));
    sum.bind(2, what);
    sum.bind(3, days.first);
    sum.bind(4, days.last);
    const int64_t spent = sum.executeStep() ? sum.getColumn(0).getInt64() : 0;
    // The statement outlives this call, so it must not be left standing on its row; the sum is
    // read beforehand because the reset ends that row.
    sum.reset();
    return spent;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the spending", error.what());
    // A failed read looks like no spending to the caller; only the log tells them apart.
    return 0;
  }
}

std::vector<Spender> SpendingLedger::Spenders(int what, SpendingDays days) {
  std::vector<Spender> spenders;
  try {
    SQLite::Statement rows(world_.Store().Sql(),
                           "SELECT role_id, SUM(amount) AS spent FROM role_spending WHERE what = ? AND day "
                           "BETWEEN ? AND ? GROUP BY role_id HAVING spent > 0 ORDER BY spent DESC, role_id");
    rows.bind(1, what);
    rows.bind(2, days.first);
    rows.bind(3, days.last);
    while (rows.executeStep()) {
      spenders.push_back({.role_id = static_cast<uint32_t>(rows.getColumn(0).getInt64()),
                          .amount = rows.getColumn(1).getInt64()});
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the spenders", error.what());
  }
  return spenders;
}

}  // namespace ostrel::testserver
