#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocolcommon/AttrTable.h"
#include "engine/base/Json.h"

namespace ostrel::testserver {

struct Role {
  int64_t ObjId() const { return id; }

  uint32_t id = 0;
  uint32_t account_id = 0;
  std::string name;
  int scene_id = 0;
  AttrTable attr;
};

// What the game server remembers, in memory only: accounts, roles and the calendar.
class World {
 public:
  // False, with the reason logged, when the world file cannot be read.
  bool Load(const std::string& world_file);
  const Json& Config() const { return config_; }

  // One of the client's tables, by its path below data/config; null when there is none.
  const Json& Table(const std::string& path);

  // An account exists from its first use.
  uint32_t AccountId(const std::string& account);

  Role& AddRole(uint32_t account_id, std::string name, int sex, int prof);
  void RemoveRole(uint32_t role_id) { roles_.erase(role_id); }
  Role* FindRole(uint32_t role_id);
  Role* FindRole(std::string_view name);
  std::vector<const Role*> RolesOf(uint32_t account_id) const;  // Oldest first.

  // Unix seconds. The clock runs on from wherever it is set.
  int64_t Now() const;
  void SetNow(int64_t unix_time);

  // The midnight, server time, that began day 1 when today is day `day`.
  int64_t FirstDayStart(int day) const;

  int open_server_day = 1;
  int combined_server_day = 0;  // 0 on a server that was never merged.

 private:
  Json config_;
  std::map<std::string, Json> tables_;
  std::map<std::string, uint32_t> account_ids_;
  std::map<uint32_t, Role> roles_;
  uint32_t last_role_id_ = 1000;
  int64_t clock_offset_ = 0;
};

}  // namespace ostrel::testserver
