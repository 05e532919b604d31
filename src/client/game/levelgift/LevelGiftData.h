#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Which level gifts the server says are claimed, in the order of the gift table's rows.
class LevelGiftData : public Singleton<LevelGiftData> {
 public:
  LevelGiftData();

  void SetAwardFlag(std::vector<uint8_t> flags) { award_flag_ = std::move(flags); }
  const std::vector<uint8_t>& GetAwardFlag() const { return award_flag_; }
  // The item rows of the first unclaimed gift of that level; none before the server's first flags.
  std::optional<Json> GetAwardByLevel(int level) const;
  static std::optional<Json> AwardOf(const Json& rows, const std::vector<uint8_t>& flags, int level);

 private:
  std::vector<uint8_t> award_flag_;
};

}  // namespace ostrel
