/*
 * Loads, saves and deletes the quest rows of a role, with the target counters kept as one
 * comma-separated text. Joined writes that text and ParseIntList reads it back. Reads go straight
 * to the store's connection, while each write is a transaction.
 */
#include "testserver/game/QuestStore.h"

#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel::testserver {
namespace {

// The counters {3, 0, 2} become "3,0,2"; no counters give an empty text.
std::string Joined(const std::vector<int>& progress) {
  std::string text;
  for (int value : progress) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

}  // namespace

std::optional<std::vector<StoredQuest>> QuestStore::Quests(uint32_t role_id) {
  std::vector<StoredQuest> quests;
  try {
    SQLite::Statement rows(
        world_.Store().Sql(),
        "SELECT task_id, state, progress, day FROM role_quests WHERE role_id = ? ORDER BY rowid");
    rows.bind(1, role_id);
    while (rows.executeStep()) {
      const int task_id = rows.getColumn(0).getInt();
      const int state = rows.getColumn(1).getInt();
      const auto progress = ParseIntList(rows.getColumn(2).getString());
      // The state is checked before the cast, so that no value outside QuestHold reaches the game.
      // A bad row costs the role that quest only, and the row itself stays in the store.
      if (state < static_cast<int>(QuestHold::Offered) || state > static_cast<int>(QuestHold::HandedIn) ||
          !progress) {
        ErrorLog("store: role", role_id, "has a quest row that cannot be read, left out:", task_id);
        continue;
      }
      quests.push_back({task_id, static_cast<QuestHold>(state), *progress, rows.getColumn(3).getInt64()});
    }
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the quests", error.what());
    // A failure midway drops the quests already read: a partial list would look like a role with
    // fewer quests.
    return std::nullopt;
  }
  return quests;
}

bool QuestStore::Save(uint32_t role_id, std::span<const StoredQuest> quests) {
  return world_.Store().Transact("save the quests", [&](SQLite::Database& sql) {
    for (const StoredQuest& quest : quests) {
      // The upsert updates an existing row in place and keeps its rowid, so a quest that changes
      // state keeps its position in the order Quests reads.
      SQLite::Statement upsert(
          sql,
          "INSERT INTO role_quests (role_id, task_id, state, progress, day) VALUES (?, ?, ?, ?, ?) "
          "ON CONFLICT (role_id, task_id) DO UPDATE SET state = excluded.state, "
          "progress = excluded.progress, day = excluded.day");
      upsert.bind(1, role_id);
      upsert.bind(2, quest.task_id);
      upsert.bind(3, static_cast<int>(quest.hold));
      upsert.bind(4, Joined(quest.progress));
      upsert.bind(5, quest.day);
      upsert.exec();
    }
  });
}

// Deleting a quest the role does not have matches no row and is no failure.
bool QuestStore::Forget(uint32_t role_id, int task_id) {
  return world_.Store().Transact("forget a quest", [&](SQLite::Database& sql) {
    SQLite::Statement erase(sql, "DELETE FROM role_quests WHERE role_id = ? AND task_id = ?");
    erase.bind(1, role_id);
    erase.bind(2, task_id);
    erase.exec();
  });
}

}  // namespace ostrel::testserver
