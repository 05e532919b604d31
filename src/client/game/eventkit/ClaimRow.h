#pragma once

#include <memory>
#include <string>

#include "client/gameui/UiNodes.h"
#include "client/gameui/widgets/ButtonGlow.h"

namespace ostrel {

// Where a reward of a claim row stands.
enum class ClaimState {
  Unreached,  // Its threshold is not met yet.
  Claimable,  // Met and not taken.
  Claimed,
};

// The look of a claim row from its state: the claim button, the glow over it (interface effect 24, looping,
// made the first time it is needed and then only shown or hidden) and the claimed stamp. A row's render is
// reused for other rows, so every Apply sets all three.
//
//   | state     | stamp | button                                   | glow |
//   | Unreached | no    | shown; greyed when `grey_unreached`      | no   |
//   | Claimable | yes   | shown, enabled                           | yes  |
//   | Claimed   | shown | hidden                                   | no   |
class ClaimRowLook {
 public:
  struct Options {
    std::string button = "btn_get_award";
    std::string stamp = "img_reward_state";
    std::string stamp_picture;  // By default the welfare picture "018".
    bool grey_unreached = false;
  };

  ClaimRowLook();
  explicit ClaimRowLook(Options options);
  ~ClaimRowLook();

  void Apply(const UiNodes& ui, ClaimState state);
  bool IsGlowing() const { return glow_.IsShown(); }

 private:
  Options options_;
  ButtonGlow glow_;
};

// The state from whether the threshold is met and the claimed flag (0 is not claimed).
constexpr ClaimState StateOf(bool reached, bool claimed) {
  return claimed ? ClaimState::Claimed : reached ? ClaimState::Claimable : ClaimState::Unreached;
}

}  // namespace ostrel
