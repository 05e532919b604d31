#pragma once

#include <array>
#include <map>
#include <optional>

namespace ostrel {

class Json;

// One step of a ring chain: the ring worn at this step and the price of reaching it.
struct SpecialRingRow {
  int index = 0;  // Stage × 1000 + star (1 to 5).
  int ringId = 0;
  int needLevel = 0;
  int needCoin = 0;       // Bound coins.
  int consumeCount = 0;   // Ring-material items (item 1227).
  int nextRingId = -1;    // -1 on the last step.
};

// The three ring chains of the special-ring table, by ring type (1 revive, 2 paralysis, 3 protection), each
// filed by `ringId`. Rows without a ring id or an index are logged and left out.
class SpecialRingConfig {
 public:
  static constexpr int MATERIAL_ITEM_ID = 1227;
  static constexpr int TYPE_COUNT = 3;
  static constexpr std::array<int, TYPE_COUNT> specialRingFirstId{1177, 1077, 1127};

  SpecialRingConfig() = default;
  explicit SpecialRingConfig(const Json& table);

  // The server's table "Equip/SpecialRingConfig", or empty chains without a configuration manager.
  static SpecialRingConfig Load();

  // The chain of a ring type, or null for a type outside 1 to 3.
  const std::map<int, SpecialRingRow>* Chain(int ring_type) const;
  // The row of a ring in the chain of a type, or null.
  const SpecialRingRow* Row(int ring_type, int ring_id) const;
  // The first ring of a type's chain, or nothing for a type outside 1 to 3.
  static std::optional<int> FirstRingId(int ring_type);
  // The chain's last step (the highest index), or null for an empty chain.
  const SpecialRingRow* Top(int ring_type) const;

 private:
  std::array<std::map<int, SpecialRingRow>, TYPE_COUNT> chains_;
};

}  // namespace ostrel
