#pragma once

#include <cstdint>
#include <map>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// The strengthen levels of the roles' worn positions in the world's store, which is opened after the rules
// are set up.
class EquipmentStore {
 public:
  explicit EquipmentStore(World& world) : world_(world) {}

  // By slot; empty for a role that never strengthened, or when the file cannot be read (logged).
  std::map<int, int> Levels(uint32_t role_id);
  // False, with the reason logged, when the store cannot take it.
  bool SaveLevel(uint32_t role_id, int slot, int level);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
