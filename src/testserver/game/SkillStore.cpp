/*
 * Keeps each role's skills and option values in two tables of the world's store, role_skills and
 * role_options. Reads run straight on the connection and catch their own errors, while writes run
 * inside the database's Transact and answer what it answers. Saving skills merges them into the
 * stored rows, whereas saving options replaces the role's whole set.
 */
#include "testserver/game/SkillStore.h"

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// Works on the connection it is given, so that one skill or a whole map can be written within the
// caller's transaction. A second save of the same role and skill overwrites level and exp instead
// of adding a row.
void Upsert(SQLite::Database& sql, uint32_t role_id, int skill_id, const StoredSkill& skill) {
  SQLite::Statement upsert(
      sql,
      "INSERT INTO role_skills (role_id, skill_id, level, exp) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (role_id, skill_id) DO UPDATE SET level = excluded.level, exp = excluded.exp");
  upsert.bind(1, role_id);
  upsert.bind(2, skill_id);
  upsert.bind(3, skill.level);
  upsert.bind(4, skill.exp);
  upsert.exec();
}

}  // namespace

std::optional<std::map<int, StoredSkill>> SkillStore::Skills(uint32_t role_id) {
  std::map<int, StoredSkill> skills;
  try {
    SQLite::Statement rows(world_.Store().Sql(),
                           "SELECT skill_id, level, exp FROM role_skills WHERE role_id = ?");
    rows.bind(1, role_id);
    while (rows.executeStep())
      skills[rows.getColumn(0).getInt()] = {rows.getColumn(1).getInt(), rows.getColumn(2).getInt()};
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the skills", error.what());
    // Rows read before the failure are dropped with the map, so a caller never takes part of the
    // skills for all of them.
    return std::nullopt;
  }
  if (skills.empty()) return std::nullopt;
  return skills;
}

bool SkillStore::SaveSkill(uint32_t role_id, int skill_id, const StoredSkill& skill) {
  return world_.Store().Transact("save a skill",
                                 [&](SQLite::Database& sql) { Upsert(sql, role_id, skill_id, skill); });
}

bool SkillStore::SaveSkills(uint32_t role_id, const std::map<int, StoredSkill>& skills) {
  // One transaction covers the whole map. Stored skills that the map lacks stay as they are;
  // ForgetSkill is what removes a row.
  return world_.Store().Transact("save the skills", [&](SQLite::Database& sql) {
    for (const auto& [skill_id, skill] : skills) Upsert(sql, role_id, skill_id, skill);
  });
}

bool SkillStore::ForgetSkill(uint32_t role_id, int skill_id) {
  return world_.Store().Transact("forget a skill", [&](SQLite::Database& sql) {
    SQLite::Statement erase(sql, "DELETE FROM role_skills WHERE role_id = ? AND skill_id = ?");
    erase.bind(1, role_id);
    erase.bind(2, skill_id);
    // Deleting a row that does not exist is no error in SQLite, so forgetting an unknown skill
    // does not throw.
    erase.exec();
  });
}

std::map<int, int32_t> SkillStore::Options(uint32_t role_id) {
  std::map<int, int32_t> options;
  try {
    SQLite::Statement rows(world_.Store().Sql(), "SELECT slot, value FROM role_options WHERE role_id = ?");
    rows.bind(1, role_id);
    while (rows.executeStep()) options[rows.getColumn(0).getInt()] = rows.getColumn(1).getInt();
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the game options", error.what());
    // Drops the rows read before the failure. The caller gets an empty map here just as for a role
    // without options.
    options.clear();
  }
  return options;
}

bool SkillStore::SaveOptions(uint32_t role_id, const std::map<int, int32_t>& options) {
  Database& database = world_.Store();
  return database.Transact("save the game options", [&](SQLite::Database&) {
    // Clearing first makes the map the full new state: with slots 1 and 2 stored, saving only slot
    // 1 leaves slot 2 gone. The transaction keeps a failed insert from losing the old options.
    SQLite::Statement& erase = database.Prepared("DELETE FROM role_options WHERE role_id = ?");
    erase.bind(1, role_id);
    erase.exec();
    SQLite::Statement& insert =
        database.Prepared("INSERT INTO role_options (role_id, slot, value) VALUES (?, ?, ?)");
    for (const auto& [slot, value] : options) {
      // The same statement serves every round, and SQLite refuses new bindings on one that has run
      // and not been reset.
      insert.reset();
      insert.bind(1, role_id);
      insert.bind(2, slot);
      insert.bind(3, value);
      insert.exec();
    }
  });
}

}  // namespace ostrel::testserver
