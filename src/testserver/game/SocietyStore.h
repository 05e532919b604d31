#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// A death of a role, as the store keeps it.
struct StoredDeath {
  uint32_t killer_id = 0;
  std::string killer_name;
  int scene_id = 0;
  int64_t dead_time = 0;  // Unix seconds.
};

// The roles' relation lists (a relation is a SOCIETY_RELATION_TYPE) and deaths in the world's store. Reads
// that fail are logged and answer nothing; writes answer false, with the reason logged.
class SocietyStore {
 public:
  static constexpr int KEPT_DEATHS = 20;

  explicit SocietyStore(World& world) : world_(world) {}

  // By the other role's id, in the order the relations were made.
  std::vector<std::pair<uint32_t, std::set<int>>> Relations(uint32_t role_id);
  // The roles that hold `other_id` in one of their lists.
  std::vector<uint32_t> HoldersOf(uint32_t other_id);
  bool Has(uint32_t role_id, uint32_t other_id, int relation);
  // Adds the relation and, in the same transaction, drops the ones in `replaced`.
  bool Add(uint32_t role_id, uint32_t other_id, int relation, const std::set<int>& replaced = {});
  bool Remove(uint32_t role_id, uint32_t other_id, int relation);

  // The latest KEPT_DEATHS, oldest first.
  std::vector<StoredDeath> Deaths(uint32_t role_id);
  bool AddDeath(uint32_t role_id, const StoredDeath& death);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
