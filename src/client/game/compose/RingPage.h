#pragma once

#include <array>
#include <optional>

#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

class ComposeView;

// The special-ring page of the special-slot window: for each hand, the worn ring of the stove's ring chain
// (or the chain's first one), the next ring, the cost of the next step and a ring-up button. The live rings
// have a window of their own; no tab, link or layout row of this window reaches the page, and a test gives
// it its layout.
class RingPage {
 public:
  static constexpr int HANDS = 2;

  explicit RingPage(ComposeView& view) : view_(view) {}

  void ThreeViewInit();
  void ThreeViewOnFlush();
  void ThreeViewChangeData();
  void ThreeViewDelete();
  // Sends the upgrade code of the ring that the hand (0 the left, 1 the right) shows.
  void OnClickRingUp(int hand);

  bool IsBuilt() const { return cells_[0].has_value(); }
  BaseCell* GetCell(int hand) { return cells_[static_cast<size_t>(hand)] ? &*cells_[static_cast<size_t>(hand)] : nullptr; }
  std::optional<int> GetLastHand() const { return last_hand_; }

 private:
  void ShowCost(int hand, int64_t cost, int64_t stuff);
  void FlushHand(int hand, int64_t stuff);

  ComposeView& view_;
  std::array<std::optional<BaseCell>, HANDS> cells_;
  std::optional<int> last_hand_;
};

}  // namespace ostrel
