#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "protocolcommon/CommonReader.h"
#include "testserver/game/Role.h"
#include "testserver/store/Database.h"

namespace ostrel::testserver {

// The world's accounts and roles in the store. Each write is one transaction; false, with the reason
// logged, when it fails, and then nothing of it is in the file.
class WorldStore {
 public:
  explicit WorldStore(Database& database) : database_(database) {}

  // Every account by name and every role by id. False, with the reason logged, when the file cannot be read.
  bool Load(std::map<std::string, uint32_t>& accounts, std::map<uint32_t, Role>& roles);

  // The new account's id.
  std::optional<uint32_t> AddAccount(const std::string& name);

  // Gives the role its id, which it also writes into the slot ENTITY_ID.
  bool AddRole(Role& role, int64_t now);
  bool RemoveRole(uint32_t role_id);

  // Slots beyond the record are left out, as the record leaves them out.
  bool SaveAttrs(uint32_t role_id, std::span<const AttrChange> changes);
  // The role's scene and its tile's slots, together.
  bool SavePlace(uint32_t role_id, int scene_id, std::span<const AttrChange> changes);
  // False when another role has the name.
  bool SaveName(uint32_t role_id, const std::string& name);

  // When the role last entered, or left, the world.
  bool SaveEntry(uint32_t role_id, int64_t now);
  bool SaveExit(uint32_t role_id, int64_t now);
  // The later of the two; 0 for a role never in the world, or when the store cannot say.
  int64_t LastSeen(uint32_t role_id);

 private:
  // Sets one of the role's times with an UPDATE that takes the time, then the role.
  bool SaveTime(const char* what, const char* update_sql, uint32_t role_id, int64_t now);

  Database& database_;
};

}  // namespace ostrel::testserver
