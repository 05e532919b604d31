/*
 * Moves accounts, roles and role attribute slots between the SQLite tables and the world's maps.
 * `Load` fills the maps from three queries; the writes go through `Database::Transact`, so a throw
 * in the lambda, from SQLite or from `ExpectOneRow`, makes the method answer false. Roles lie in
 * two tables, a row in `roles` and one row per slot in `role_attrs`, and `WriteAttrs` is the
 * shared writer of the second; it opens no transaction itself and is called inside one.
 */
#include "testserver/game/WorldStore.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// Prepared once: a role's moves write it at every step.
void WriteAttrs(Database& database, uint32_t role_id, std::span<const AttrChange> changes) {
  SQLite::Statement& insert =
      database.Prepared("INSERT OR REPLACE INTO role_attrs (role_id, slot, value) VALUES (?, ?, ?)");
  for (const AttrChange& change : changes) {
    // Skipped rather than thrown, so one slot out of range doesn't undo the other changes of the
    // same call.
    if (change.index >= OBJ_ATTR::MAX) continue;
    insert.bind(1, role_id);
    insert.bind(2, change.index);
    insert.bind(3, change.value);
    insert.exec();
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the next
    // change's binds need this.
    insert.reset();
  }
}

std::vector<AttrChange> AllAttrs(const AttrTable& attr) {
  std::vector<AttrChange> all;
  attr.ForEach([&](int slot, double value) { all.push_back({static_cast<uint8_t>(slot), value}); });
  return all;
}

// Fails the transaction when a statement that names one role finds none.
void ExpectOneRow(int changed_rows) {
  // SQLite counts the rows an UPDATE matches, even when the value stays the same: saving a role's
  // present name again still counts 1, while an unknown id counts 0 and throws.
  if (changed_rows != 1) throw std::runtime_error("no such role");
}

}  // namespace

// Adds to the maps without clearing them first. When a query throws midway, the rows read before
// it stay in the maps, so a caller that gets false holds partial data.
bool WorldStore::Load(std::map<std::string, uint32_t>& accounts, std::map<uint32_t, Role>& roles) {
  try {
    SQLite::Database& sql = database_.Sql();
    SQLite::Statement account_rows(sql, "SELECT account_id, name FROM accounts");
    while (account_rows.executeStep()) {
      accounts[account_rows.getColumn(1).getString()] = account_rows.getColumn(0).getUInt();
    }
    SQLite::Statement role_rows(sql, "SELECT role_id, account_id, name, scene_id, avatar, status FROM roles");
    while (role_rows.executeStep()) {
      const uint32_t id = role_rows.getColumn(0).getUInt();
      // Assigns a whole new `Role`, whose attributes start at their defaults, so the attribute
      // rows have to be read after this loop.
      roles[id] = {.id = id,
                   .account_id = role_rows.getColumn(1).getUInt(),
                   .name = role_rows.getColumn(2).getString(),
                   .scene_id = role_rows.getColumn(3).getInt(),
                   .avatar = static_cast<uint8_t>(role_rows.getColumn(4).getInt()),
                   .status = static_cast<uint8_t>(role_rows.getColumn(5).getInt())};
    }
    SQLite::Statement attr_rows(sql, "SELECT role_id, slot, value FROM role_attrs");
    while (attr_rows.executeStep()) {
      // A slot whose role isn't in the map is passed over; `find` keeps it from creating an empty
      // role, as `operator[]` would.
      const auto role = roles.find(attr_rows.getColumn(0).getUInt());
      if (role != roles.end())
        role->second.attr.Set(attr_rows.getColumn(1).getInt(), attr_rows.getColumn(2).getDouble());
    }
    return true;
  } catch (const SQLite::Exception& error) {
    ErrorLog("store: cannot read the accounts and roles", error.what());
    return false;
  }
}

std::optional<uint32_t> WorldStore::AddAccount(const std::string& name) {
  uint32_t id = 0;
  const bool added = database_.Transact("add an account", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql, "INSERT INTO accounts (name) VALUES (?)");
    insert.bind(1, name);
    insert.exec();
    // Read on the same connection straight after the insert, before another insert can replace the
    // value.
    id = static_cast<uint32_t>(sql.getLastInsertRowid());
  });
  return added ? std::optional(id) : std::nullopt;
}

bool WorldStore::AddRole(Role& role, int64_t now) {
  // The work is done on a copy, so a failed transaction leaves the caller's role without an id or
  // a changed slot.
  Role added = role;
  const bool done = database_.Transact("add a role", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql,
                             "INSERT INTO roles (account_id, name, scene_id, avatar, status, created_at) "
                             "VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, added.account_id);
    insert.bind(2, added.name);
    insert.bind(3, added.scene_id);
    insert.bind(4, added.avatar);
    insert.bind(5, added.status);
    insert.bind(6, now);
    insert.exec();
    // The id exists only once the row is in, and the slots need it: if the insert gives 7,
    // `added.id` and the slot ENTITY_ID both become 7, and the slots are then written under role
    // 7. Setting ENTITY_ID after `AllAttrs` would leave the new id out of the store.
    added.id = static_cast<uint32_t>(sql.getLastInsertRowid());
    added.attr.Set(OBJ_ATTR::ENTITY_ID, added.id);
    WriteAttrs(database_, added.id, AllAttrs(added.attr));
  });
  if (done) role = std::move(added);
  return done;
}

bool WorldStore::RemoveRole(uint32_t role_id) {
  return database_.Transact("remove a role", [&](SQLite::Database& sql) {
    SQLite::Statement remove(sql, "DELETE FROM roles WHERE role_id = ?");
    remove.bind(1, role_id);
    ExpectOneRow(remove.exec());
  });
}

bool WorldStore::SaveAttrs(uint32_t role_id, std::span<const AttrChange> changes) {
  return database_.Transact("save a role's attributes",
                            [&](SQLite::Database&) { WriteAttrs(database_, role_id, changes); });
}

bool WorldStore::SavePlace(uint32_t role_id, int scene_id, std::span<const AttrChange> changes) {
  return database_.Transact("save a role's place", [&](SQLite::Database&) {
    SQLite::Statement& update = database_.Prepared("UPDATE roles SET scene_id = ? WHERE role_id = ?");
    update.bind(1, scene_id);
    update.bind(2, role_id);
    // Checked before the slots are written, so an unknown role ends the transaction here.
    ExpectOneRow(update.exec());
    WriteAttrs(database_, role_id, changes);
  });
}

bool WorldStore::SaveName(uint32_t role_id, const std::string& name) {
  return database_.Transact("save a role's name", [&](SQLite::Database& sql) {
    SQLite::Statement update(sql, "UPDATE roles SET name = ? WHERE role_id = ?");
    update.bind(1, name);
    update.bind(2, role_id);
    ExpectOneRow(update.exec());
  });
}

bool WorldStore::SaveEntry(uint32_t role_id, int64_t now) {
  return SaveTime("save a role's entry", "UPDATE roles SET entered_at = ? WHERE role_id = ?", role_id, now);
}

bool WorldStore::SaveExit(uint32_t role_id, int64_t now) {
  return SaveTime("save a role's exit", "UPDATE roles SET left_at = ? WHERE role_id = ?", role_id, now);
}

int64_t WorldStore::LastSeen(uint32_t role_id) {
  try {
    // With two arguments SQLite's `max` compares within one row and isn't an aggregate, so an
    // unknown role gives no row, answered as 0. A role that left at 900 and entered at 1000 reads
    // 1000, even if no exit followed.
    SQLite::Statement& row =
        database_.Prepared("SELECT max(entered_at, left_at) FROM roles WHERE role_id = ?");
    row.bind(1, role_id);
    const int64_t seen = row.executeStep() ? row.getColumn(0).getInt64() : 0;
    // Ends the read, which an unfinished SELECT on a kept statement would hold open; the value is
    // copied out first because the column is gone after it.
    row.reset();
    return seen;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read when role", role_id, "was last seen:", error.what());
    return 0;
  }
}

bool WorldStore::SaveTime(const char* what, const char* update_sql, uint32_t role_id, int64_t now) {
  return database_.Transact(what, [&](SQLite::Database&) {
    SQLite::Statement& update = database_.Prepared(update_sql);
    update.bind(1, now);
    update.bind(2, role_id);
    ExpectOneRow(update.exec());
  });
}

}  // namespace ostrel::testserver
