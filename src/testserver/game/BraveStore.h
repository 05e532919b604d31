#pragma once

#include <cstdint>
#include <optional>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// How far a role has come in the brave checkpoint challenge.
struct BraveProgress {
  int cleared = 0;            // Checkpoints cleared, in order.
  uint64_t chests_taken = 0;  // Bit i - 1 set when chest i is taken.
  int sweeps_made = 0;        // No longer read: the sweeps are counted by the day (DailyCounts).

  bool operator==(const BraveProgress&) const = default;
};

// The roles' challenge progress in the world's store, written before it is answered. A read that fails is
// logged and answers nothing; a write answers false, with the reason logged and nothing of it kept.
class BraveStore {
 public:
  explicit BraveStore(World& world) : world_(world) {}

  // A role that never took up the challenge has cleared nothing.
  std::optional<BraveProgress> Progress(uint32_t role_id);
  bool Save(uint32_t role_id, const BraveProgress& progress);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
