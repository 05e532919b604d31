/*
 * Keeps the accounts, roles, calendar and clock of the world in memory over a database, along with
 * a cache of config tables. Configure or Load comes before Open, because Open may take the first
 * calendar from the config, and methods that write need an opened store. A change to a role goes
 * to the store first, then registers how to undo it, and only then alters memory, so a refused
 * write leaves memory as it was.
 */
#include "testserver/game/World.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "protocolcommon/CommonReader.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "testserver/Files.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Looks.h"
#include "testserver/store/Schema.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
// The names of the calendar's values in the store.
constexpr std::string_view CLOCK_OFFSET = "clock_offset";
constexpr std::string_view OPEN_SERVER_START = "open_server_start";
constexpr std::string_view COMBINED_SERVER_START = "combined_server_start";
// The days as a store of an older server kept them, which never moved by themselves.
constexpr std::string_view OPEN_SERVER_DAY = "open_server_day";
constexpr std::string_view COMBINED_SERVER_DAY = "combined_server_day";

// The members of the world file's "new_role".
constexpr std::pair<int, std::string_view> STARTING_ATTRS[] = {
    {OBJ_ATTR::ENTITY_X, "x"},
    {OBJ_ATTR::ENTITY_Y, "y"},
    {OBJ_ATTR::CREATURE_LEVEL, "level"},
    {OBJ_ATTR::CREATURE_HP, "hp"},
    {OBJ_ATTR::CREATURE_MAX_HP, "hp"},
    {OBJ_ATTR::CREATURE_MP, "mp"},
    {OBJ_ATTR::CREATURE_MAX_MP, "mp"},
    {OBJ_ATTR::CREATURE_MOVE_SPEED, "move_speed"},
    {OBJ_ATTR::CREATURE_ATTACK_SPEED, "attack_speed"},
    {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, "bag_cells"},
};

}  // namespace

bool World::Load(const std::string& world_file) {
  const auto config = ReadJsonFile(world_file);
  if (!config) return false;
  Configure(*config);
  return true;
}

void World::Configure(const Json& config) {
  config_ = config;
  // A missing or lower open day becomes 1, the first day. For the merge, 0 means that the file
  // names none.
  config_open_day_ = std::max(config_["open_server_day"].AsInt(1), 1);
  config_merge_open_day_ = std::max(config_["merge_open_day"].AsInt(0), 0);
}

const Json& World::Table(const std::string& path) {
  // A file that cannot be read or parsed leaves a null in the cache, so it is logged once and not
  // tried again. Callers get a reference into the cache, not a copy.
  const auto [table, is_new] = tables_.try_emplace(path);
  if (is_new) {
    table->second =
        Json::Parse(ReadFile(FindPackageRoot() + "data/config/" + path).value_or("")).value_or(Json());
    if (table->second.IsNull()) Log("cannot read the table", path);
  }
  return table->second;
}

// Fills the cache ahead of use. The iteration reports through `error` instead of throwing, so a
// missing folder ends in a log line.
void World::LoadTables(const std::string& folder) {
  const std::filesystem::path root = FindPackageRoot() + "data/config/";
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(root / folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    // The key must be spelled as callers of Table spell it, relative to data/config and with
    // forward slashes, or the file would be loaded a second time under another name.
    if (entry->is_regular_file() && entry->path().extension() == ".json")
      Table(entry->path().lexically_relative(root).generic_string());
  }
  if (error) Log("cannot read the tables below", folder, error.message());
}

bool World::Open(const std::string& db_file) {
  if (!Open(Database::Open(db_file, SchemaMigrations()))) return false;
  Log("store", db_file, fmt::format("{} accounts, {} roles", account_ids_.size(), roles_.size()));
  return true;
}

bool World::Open(std::unique_ptr<Database> database) {
  database_ = std::move(database);
  if (!database_) return false;
  store_.emplace(*database_);
  // These are pointers into roles_, so they must not outlive a reload of it.
  found_roles_.clear();
  if (!store_->Load(account_ids_, roles_)) return false;
  if (!GiveBodies()) return false;
  // The calendar as it was last set; the world file's open day on the first opening, from which the days
  // count on.
  clock_offset_ = Value(CLOCK_OFFSET).value_or(clock_offset_);
  // A stored start wins. Otherwise the start is counted back from today, using the day numbers of
  // an older store or else the config's open day; this needs the clock offset set above, as it
  // depends on Now(). The config's merge day applies only when no older combined day is stored,
  // and counts from the opening: merge_open_day 5 starts the merge four days after the open day's
  // midnight.
  const std::optional<int64_t> open_start = Value(OPEN_SERVER_START);
  if (open_start) {
    open_server_start_ = *open_start;
    combined_server_start_ = Value(COMBINED_SERVER_START).value_or(0);
  } else if (!SetCalendar(static_cast<int>(Value(OPEN_SERVER_DAY).value_or(config_open_day_)),
                          static_cast<int>(Value(COMBINED_SERVER_DAY).value_or(0)))) {
    return false;
  } else if (config_merge_open_day_ > 0 && !Value(COMBINED_SERVER_DAY) &&
             !SetMergeStart(open_server_start_ + (config_merge_open_day_ - 1) * SECONDS_PER_DAY)) {
    // A merged world's file names the open day of its merge, which may lie ahead.
    return false;
  }
  return true;
}

// A store of an older server kept no body for its roles: each gets its profession's, for good.
bool World::GiveBodies() {
  for (auto& [id, role] : roles_) {
    // Model id 0 stands for no body, so roles that have one are passed over at later openings.
    if (role.attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID) != 0) continue;
    const int body = DefaultBody(static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)),
                                 static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX)));
    if (!SetAttrs(role, {{OBJ_ATTR::ENTITY_MODEL_ID, static_cast<double>(body)}})) return false;
  }
  return true;
}

std::optional<uint32_t> World::AccountId(const std::string& account) {
  // Id 0 means an unknown account, and only then is one created.
  if (const uint32_t id = FindAccountId(account); id != 0) return id;
  const auto id = store_->AddAccount(account);
  if (!id) return id;
  account_ids_[account] = *id;
  // If the transaction around this is taken back, the account's row goes, and the map must not
  // keep an id that the store no longer has.
  database_->OnUndo([this, account] { account_ids_.erase(account); });
  return id;
}

uint32_t World::FindAccountId(const std::string& account) const {
  const auto found = account_ids_.find(account);
  return found == account_ids_.end() ? 0 : found->second;
}

Role* World::AddRole(uint32_t account_id, const NewRole& choice) {
  const Json start = config_["new_role"];
  // Only the scene has a default of its own here, scene 1.
  Role role{.account_id = account_id,
            .name = choice.name,
            .scene_id = start["scene_id"].AsInt(1),
            .avatar = static_cast<uint8_t>(choice.avatar)};
  // The config's "hp" and "mp" each fill both the current value and its maximum, so a new role
  // starts at full strength.
  for (const auto& [slot, key] : STARTING_ATTRS) role.attr.Set(slot, start[key].AsInt());
  role.attr.Set(OBJ_ATTR::ACTOR_SEX, choice.sex);
  role.attr.Set(OBJ_ATTR::ACTOR_PROF, choice.prof);
  role.attr.Set(OBJ_ATTR::ACTOR_CAMP, choice.camp);
  role.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, DefaultBody(choice.prof, choice.sex));
  if (!store_->AddRole(role, Now())) return nullptr;
  // Read after the store has added the role, and copied because `role` is moved away below while
  // the undo still needs the id.
  const uint32_t id = role.id;
  database_->OnUndo([this, id] { ForgetRole(id); });
  return &(roles_[id] = std::move(role));
}

// True also for a role that the store let go but memory does not hold. Pointers to the role are
// invalid afterwards, even if the removal is undone, since the undo puts a new entry into roles_.
bool World::RemoveRole(uint32_t role_id) {
  if (!store_->RemoveRole(role_id)) return false;
  const auto found = roles_.find(role_id);
  if (found == roles_.end()) return true;
  // The role moves into the undo before ForgetRole erases its entry; nothing may read the entry in
  // between.
  database_->OnUndo([this, role = std::move(found->second)] { roles_.insert_or_assign(role.id, role); });
  ForgetRole(role_id);
  return true;
}

// Copies the scene and attributes as they are now, so it has to run before memory is changed. The
// undo looks the role up by id because the role may have been removed since, and a kept reference
// would dangle. The name is not covered; Rename registers its own undo.
void World::UndoRoleWith(const Role& role) {
  database_->OnUndo([this, id = role.id, scene_id = role.scene_id, attr = role.attr] {
    const auto found = roles_.find(id);
    if (found == roles_.end()) return;
    found->second.scene_id = scene_id;
    found->second.attr = attr;
  });
}

bool World::SetAttrs(Role& role, const std::vector<AttrChange>& changes) {
  if (!store_->SaveAttrs(role.id, changes)) return false;
  UndoRoleWith(role);
  for (const AttrChange& change : changes) role.attr.Set(change.index, change.value);
  return true;
}

bool World::SetPlace(Role& role, int scene_id, int x, int y) {
  // The position is held in attributes but the scene in a field of the role, so both are handed to
  // the store in one call.
  const std::vector<AttrChange> changes{{OBJ_ATTR::ENTITY_X, static_cast<double>(x)},
                                        {OBJ_ATTR::ENTITY_Y, static_cast<double>(y)}};
  if (!store_->SavePlace(role.id, scene_id, changes)) return false;
  UndoRoleWith(role);
  role.scene_id = scene_id;
  for (const AttrChange& change : changes) role.attr.Set(change.index, change.value);
  return true;
}

bool World::Rename(Role& role, const std::string& name) {
  if (!store_->SaveName(role.id, name)) return false;
  // Copies the old name, which the assignment below overwrites.
  database_->OnUndo([this, id = role.id, before = role.name] {
    if (const auto found = roles_.find(id); found != roles_.end()) found->second.name = before;
  });
  role.name = name;
  return true;
}

// Notes the entry and counts the different server days on which the role has entered. With days 4
// and last_day 99, an entry on day 100 writes 5 and 100, and another on the same day leaves the
// count alone.
bool World::Enter(const Role& role) {
  KeptRecords logins(*this, "role_logins");
  const Json record = logins.Read(role.id).value_or(Json::Object());
  const int64_t today = (Now() - MINI_TIME_BASE) / SECONDS_PER_DAY;
  // A role without a record has 0 days and counts as new whatever its last day reads as.
  const bool new_day = record["days"].AsInt() == 0 || record["last_day"].AsInt64() != today;
  return database_->Transact("note an entry", [&](SQLite::Database&) {
    // Throwing is how the work inside tells Transact that it failed, so that the entry and the
    // login day are kept together or not at all.
    if (!store_->SaveEntry(role.id, Now())) throw std::runtime_error("the entry is not kept");
    if (!new_day) return;
    const Json counted = Json::Object({{"days", record["days"].AsInt() + 1}, {"last_day", today}});
    if (!logins.Write(role.id, counted)) throw std::runtime_error("the login day is not kept");
  });
}

int World::LoginDays(uint32_t role_id) {
  return KeptRecords(*this, "role_logins").Read(role_id).value_or(Json::Object())["days"].AsInt();
}

bool World::Leave(const Role& role) {
  return store_->SaveExit(role.id, Now());
}

int64_t World::LastSeen(uint32_t role_id) {
  // Answers 0 before a store is open, where the other methods would need one.
  return store_ ? store_->LastSeen(role_id) : 0;
}

Role* World::FindRole(uint32_t role_id) {
  // Only hits are remembered. A miss is looked up again each time, so a role added later is found.
  if (const auto known = found_roles_.find(role_id); known != found_roles_.end()) return known->second;
  const auto found = roles_.find(role_id);
  if (found == roles_.end()) return nullptr;
  // Keeps a pointer into roles_, which relies on entries staying in place while others come and
  // go.
  found_roles_.emplace(role_id, &found->second);
  return &found->second;
}

// Both maps must lose the role together, or FindRole would hand out a pointer to an erased entry.
void World::ForgetRole(uint32_t role_id) {
  found_roles_.erase(role_id);
  roles_.erase(role_id);
}

Role* World::FindRole(std::string_view name) {
  // Goes through all roles and compares names exactly, so it costs more as the world grows, unlike
  // the lookup by id.
  for (auto& [id, role] : roles_) {
    if (role.name == name) return &role;
  }
  return nullptr;
}

std::vector<const Role*> World::RolesOf(uint32_t account_id) const {
  std::vector<const Role*> owned;
  // The pointers lead into roles_ and hold only until their role is removed.
  for (const auto& [id, role] : roles_) {
    if (role.account_id == account_id) owned.push_back(&role);
  }
  return owned;
}

std::vector<const Role*> World::AllRoles() const {
  std::vector<const Role*> all;
  for (const auto& [id, role] : roles_) all.push_back(&role);
  return all;
}

int64_t World::Now() const {
  // A held time wins over the running clock. Otherwise an offset of 3600 puts the world an hour
  // ahead of the machine.
  return held_at_ ? *held_at_ : std::time(nullptr) + clock_offset_;
}

bool World::SetNow(int64_t unix_time) {
  // Stores the distance from the machine's clock rather than the time itself, so the world's clock
  // runs on from the new time and is still shifted after a restart.
  const int64_t offset = unix_time - std::time(nullptr);
  if (!SetValue(CLOCK_OFFSET, offset)) return false;
  database_->OnUndo([this, before = clock_offset_, held = held_at_] {
    clock_offset_ = before;
    held_at_ = held;
  });
  clock_offset_ = offset;
  // A held clock jumps to the new time and stays held there.
  if (held_at_) held_at_ = unix_time;
  return true;
}

void World::HoldClock() {
  // Holding a clock that is already held changes nothing, because Now() then gives the held time.
  held_at_ = Now();
}

bool World::SetCalendar(int open_server_day, int combined_server_day) {
  // Day numbers become the midnights on which day 1 began, so that the days advance with the
  // clock. An open day below 1 counts as 1; a combined day of 0 or less is stored as 0, for no
  // merge.
  const int64_t open_start = FirstDayStart(std::max(open_server_day, 1));
  const int64_t combined_start = combined_server_day > 0 ? FirstDayStart(combined_server_day) : 0;
  // The outer transaction binds the two values together: if the second cannot be kept, the throw
  // takes the first back too.
  const bool kept = database_->Transact("keep the calendar", [&](SQLite::Database&) {
    if (!SetValue(OPEN_SERVER_START, open_start) || !SetValue(COMBINED_SERVER_START, combined_start))
      throw std::runtime_error("the calendar is not kept");
  });
  if (!kept) return false;
  database_->OnUndo([this, open_before = open_server_start_, combined_before = combined_server_start_] {
    open_server_start_ = open_before;
    combined_server_start_ = combined_before;
  });
  open_server_start_ = open_start;
  combined_server_start_ = combined_start;
  return true;
}

int World::DayFrom(int64_t first_day_start) const {
  const int64_t today = (Now() - MINI_TIME_BASE) / SECONDS_PER_DAY;
  const int64_t first = (first_day_start - MINI_TIME_BASE) / SECONDS_PER_DAY;
  // The first day itself is 1: a start on day 100 makes day 102 the third. A start that lies ahead
  // also gives 1.
  return static_cast<int>(std::max<int64_t>(today - first + 1, 1));
}

int World::OpenServerDay() const {
  return DayFrom(open_server_start_);
}

int World::CombinedServerDay() const {
  // The clock is compared here because DayFrom would answer 1 for a merge still to come, where 0
  // is wanted.
  return combined_server_start_ != 0 && Now() >= combined_server_start_ ? DayFrom(combined_server_start_) : 0;
}

// Takes a midnight rather than a day number because the merge may lie ahead, which SetCalendar's
// counting back from today cannot express.
bool World::SetMergeStart(int64_t midnight) {
  if (!SetValue(COMBINED_SERVER_START, midnight)) return false;
  combined_server_start_ = midnight;
  return true;
}

std::optional<int64_t> World::Value(std::string_view name) {
  try {
    SQLite::Statement& row = database_->Prepared("SELECT value FROM world_values WHERE name = ?");
    row.bind(1, std::string(name));
    // A name never set and a failed read both give nothing; only the failure is logged.
    if (!row.executeStep()) return std::nullopt;
    const int64_t value = row.getColumn(0).getInt64();
    // The number is copied out first, since the reset ends the row; the statement is used again by
    // later calls.
    row.reset();
    return value;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the world's value", name, error.what());
    return std::nullopt;
  }
}

// Replaces an earlier value of the same name. Called within another transaction, as SetCalendar
// does, it reports failure by its result, which the caller has to check.
bool World::SetValue(std::string_view name, int64_t value) {
  return database_->Transact("keep a value of the world", [&](SQLite::Database&) {
    SQLite::Statement& upsert =
        database_->Prepared("INSERT OR REPLACE INTO world_values (name, value) VALUES (?, ?)");
    upsert.bind(1, std::string(name));
    upsert.bind(2, value);
    upsert.exec();
    upsert.reset();
  });
}

int64_t World::FirstDayStart(int day) const {
  // The base of mini times is itself a midnight of the server's time zone.
  const int64_t today = (Now() - MINI_TIME_BASE) / SECONDS_PER_DAY;
  // The reverse of DayFrom: if today is day 100 and should be the 3rd, the start is the midnight
  // of day 98, and 100 - 98 + 1 is 3 again.
  return MINI_TIME_BASE + (today - day + 1) * SECONDS_PER_DAY;
}

}  // namespace ostrel::testserver
