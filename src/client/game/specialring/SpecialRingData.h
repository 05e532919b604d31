#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/specialring/SpecialRingConfig.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// What the special-ring reminds are counted against: the role's level, bound coins and ring material, and the
// ring worn in each slot (0 for an empty slot).
struct RingHoldings {
  int level = 0;
  int64_t bind_coin = 0;
  int64_t material = 0;
  std::array<int, 2> worn{0, 0};  // [0] the left slot (15), [1] the right slot (16).
};

// The store of the special rings: the three chains, the row the window shows and the two remind values.
class SpecialRingData : public Singleton<SpecialRingData> {
 public:
  explicit SpecialRingData(SpecialRingConfig config = {});

  const SpecialRingConfig& getRingConfig() const { return config_; }
  int curRingIndex() const { return cur_ring_index_; }

  // The ring type of a tab (`special_ring_fuhuo`, `special_ring_mabi`) for a profession, nothing for any other
  // tab.
  static std::optional<int> ChangeIndexToType(int tab_index, int profession);

  // Sets the shown row to that of a ring in the type's chain, 0 when the chain has no such ring.
  void setCurRingIndex(int ring_type, int ring_id);

  // The row the shown slot counts from: the worn ring's, or the chain's top for a ring the chain does not hold
  // (so that it shows fully upgraded and reminds nothing). Null for an empty slot.
  const SpecialRingRow* WornRow(int ring_type, int ring_id) const;
  // The row of the next step: the first ring for an empty slot, the worn row's next, null at the top.
  const SpecialRingRow* NextRow(int ring_type, int ring_id) const;

  // Whether the next step of a slot is affordable: 1 or 0.
  int CountRemind(int ring_type, int ring_id, const RingHoldings& holdings) const;
  // Recounts both reminds; below `unlock_level` they keep their values. The left slot counts the first tab's
  // type, the right slot the second tab's. Answers whether they were counted.
  bool CanActivation(const RingHoldings& holdings, int profession, int unlock_level);

  // Stores a remind value; true when it differs from the stored one.
  bool SetRemindData(std::string_view remind_name, int value);
  int GetRemindNum(std::string_view remind_name) const;

  // The rows the window lists for the shown row `cur_index`, ascending by index: the last step of every stage
  // below, the shown row itself and the first step of every stage above.
  std::vector<SpecialRingRow> RingListRows(int ring_type, int cur_index) const;
  // The lit stars of a listed row.
  static int LitStars(int cur_index, int row_index);

 private:
  SpecialRingConfig config_;
  int cur_ring_index_ = 0;
  std::map<std::string, int, std::less<>> remind_num_list_;
};

}  // namespace ostrel
