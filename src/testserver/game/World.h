#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "protocolcommon/CommonReader.h"
#include "testserver/game/Role.h"
#include "testserver/game/WorldStore.h"
#include "testserver/store/Database.h"

namespace ostrel::testserver {

// What a player chooses for a new role.
struct NewRole {
  std::string name;
  int sex = 0;
  int prof = 0;
  int avatar = 0;
  int camp = 0;
};

// What the game server remembers: accounts and roles and the calendar, kept in the store and read from it at
// the start.
//
// A change of an account or a role is written to the store before it is made here, in one transaction. When
// the write fails, its reason is logged, the change is not made and the caller is told, so that it answers
// the request as a failure. A change made inside a transaction that is then undone is undone here too.
class World {
 public:
  // False, with the reason logged, when the world file cannot be read.
  bool Load(const std::string& world_file);
  // Takes the world file's contents as read.
  void Configure(const Json& config);
  // Opens the store (a file, or Database::IN_MEMORY) and reads every account and role from it. False, with
  // the reason logged, when it cannot be used.
  bool Open(const std::string& db_file);
  // The same with a store opened already: what a start reads from its file, read from this one.
  bool Open(std::unique_ptr<Database> database);
  const Json& Config() const { return config_; }

  // One of the client's tables, by its path below data/config; null when there is none.
  const Json& Table(const std::string& path);
  // Reads every table below a folder of data/config now, so that no request waits for one to be read.
  void LoadTables(const std::string& folder);

  // An account exists from its first use.
  std::optional<uint32_t> AccountId(const std::string& account);
  // 0 for an account that was never used.
  uint32_t FindAccountId(const std::string& account) const;

  // Null when it cannot be written.
  Role* AddRole(uint32_t account_id, const NewRole& choice);
  bool RemoveRole(uint32_t role_id);
  bool SetAttrs(Role& role, const std::vector<AttrChange>& changes);
  // Puts the role on a tile of a scene.
  bool SetPlace(Role& role, int scene_id, int x, int y);
  // False, with nothing changed, when the store cannot take it (another role has the name, say).
  bool Rename(Role& role, const std::string& name);
  // Notes the time when the role enters, or leaves, the world. An entry on a server day of no entry before
  // counts one more login day.
  bool Enter(const Role& role);
  bool Leave(const Role& role);
  // When the role last entered or left the world, whichever came later (Unix seconds; 0 before its first
  // entry): for a role away, when it was last seen, even after a server that was killed.
  int64_t LastSeen(uint32_t role_id);

  Role* FindRole(uint32_t role_id);
  Role* FindRole(std::string_view name);
  std::vector<const Role*> RolesOf(uint32_t account_id) const;  // Oldest first.
  std::vector<const Role*> AllRoles() const;                    // Of every account, oldest first.

  // The server days on which the role entered the world; 0 before its first entry.
  int LoginDays(uint32_t role_id);

  // Unix seconds. The clock runs on from wherever it is set, also after a restart.
  int64_t Now() const;
  // False, with nothing changed, when the store cannot take it.
  bool SetNow(int64_t unix_time);
  // Stops the clock where it reads now, so that whatever reads it within one step of a test reads the same
  // second; SetNow still moves it, and it stands there. A running server never holds it.
  void HoldClock();

  // The midnight, server time, that began day 1 when today is day `day`.
  int64_t FirstDayStart(int day) const;

  // The server days since the server's opening (and its merge), day 1 the opening's: they follow the clock,
  // each new day at the server's midnight. A clock set before the opening reads day 1.
  int OpenServerDay() const;
  int CombinedServerDay() const;  // 0 on a server that was never merged, or before its merge.
  // Makes today the given days; false, with nothing changed, when the store cannot take it.
  bool SetCalendar(int open_server_day, int combined_server_day);

  // A whole number the world keeps by name (a counter, say); nothing for one never set.
  std::optional<int64_t> Value(std::string_view name);
  bool SetValue(std::string_view name, int64_t value);

  // For the features that keep state of their own; Schema.h says how they add it.
  Database& Store() { return *database_; }
  // Whether Open has opened a store: a game with none (a test of its routes alone) keeps nothing.
  bool HasStore() const { return database_ != nullptr; }

  // The check mode (MemoryCheck.h), set before the features are made: each cache over the store's rows that
  // is made while it is on connects to `compare_held` its comparison of what it holds with what the same
  // cache reads from `fresh`, a world opened on a copy of the store, and sets `difference` to the first one
  // it finds, unless one is set already. Off, nothing connects and nothing is compared.
  void CheckMemory() { is_checking_memory_ = true; }
  bool IsCheckingMemory() const { return is_checking_memory_; }
  Signal<World*, std::optional<std::string>*> compare_held;
  // A cache's connection to `compare_held`, in the check mode: `difference` names the first difference of what
  // the cache holds from what it would read from `kept`, or none, and is asked only while none is named yet.
  // Off, nothing connects and the subscription is empty.
  Subscription CompareHeld(std::function<std::optional<std::string>(World& kept)> difference) {
    if (!is_checking_memory_) return {};
    return compare_held.Connect(
        [difference = std::move(difference)](World* kept, std::optional<std::string>* named) {
          if (!*named) *named = difference(*kept);
        });
  }

 private:
  // Erases a role from the world's and from the looked-up ones.
  void ForgetRole(uint32_t role_id);
  bool GiveBodies();
  // Puts back the role's scene and slots as they are now when the transaction under way is undone.
  void UndoRoleWith(const Role& role);
  int DayFrom(int64_t first_day_start) const;
  bool SetMergeStart(int64_t midnight);

  Json config_;
  std::map<std::string, Json> tables_;
  std::unique_ptr<Database> database_;
  std::optional<WorldStore> store_;
  std::map<std::string, uint32_t> account_ids_;
  std::map<uint32_t, Role> roles_;
  // The roles looked up by id, found again without a walk down the tree: a crowd's every step looks up each
  // of its viewers. A role's place in `roles_` stays until it is erased, which goes through ForgetRole.
  std::unordered_map<uint32_t, Role*> found_roles_;
  int64_t clock_offset_ = 0;
  std::optional<int64_t> held_at_;     // The time the held clock stands at.
  int config_open_day_ = 1;            // The world file's open day of a new store.
  int config_merge_open_day_ = 0;      // The open day on which a merged world's file merged it; 0: never.
  int64_t open_server_start_ = 0;      // The midnight, server time, that began the opening's day.
  int64_t combined_server_start_ = 0;  // Of the merge's day; 0 on a server that was never merged.
  bool is_checking_memory_ = false;
};

}  // namespace ostrel::testserver
