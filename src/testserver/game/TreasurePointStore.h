#pragma once

#include <cstdint>
#include <optional>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// The roles' treasure points in the world's store: what the treasure hunt credits and the score exchange
// spends. A read that fails is logged and answers nothing; a write answers false, with the reason logged,
// when the store cannot take it. Inside another's transaction a write is part of it.
class TreasurePointStore {
 public:
  explicit TreasurePointStore(World& world) : world_(world) {}

  // 0 for a role that has never had any.
  std::optional<int32_t> Points(uint32_t role_id);
  bool Save(uint32_t role_id, int32_t points);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
