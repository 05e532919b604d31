#pragma once

#include <cstdint>

#include "testserver/store/Database.h"

namespace ostrel::testserver {

// When each role's revive ring has rested and may revive it again (unix time). A write answers false, with
// the reason logged and nothing of it kept, when the store fails; inside another's transaction it is part
// of it.
class ReviveRingStore {
 public:
  explicit ReviveRingStore(Database& database) : database_(database) {}

  // 0 for a ring that has never revived its wearer, and, logged, when the store cannot be read.
  int64_t ReadyAt(uint32_t role_id);
  bool Save(uint32_t role_id, int64_t ready_at);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
