#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel::testserver {

class World;

// The server's check mode (--check-memory): after each turn of the game, what it holds is compared with a
// fresh read of its store (FirstMemoryDifference). A difference is logged as an error when it first shows,
// not again in each turn that follows while it stands, and the first few distinct ones are kept for the test
// that asks (game/memory_check).
class MemoryWatch {
 public:
  static constexpr size_t KEPT_DIFFERENCES = 20;

  // Compares now; the difference, if any.
  std::optional<std::string> Check(World& world);

  // {checks, differences: [text...]}.
  Json ToJson() const;

 private:
  int64_t checks_ = 0;
  std::string last_;  // The difference of the last check; empty when it found none.
  std::vector<std::string> differences_;
};

}  // namespace ostrel::testserver
