/*
 * Shows a claim state on three widgets found by the names in the options: a claimed row swaps its
 * button for the stamp, and a claimable one lights the glow.
 */
#include "client/game/eventkit/ClaimRow.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"

namespace ostrel {
ClaimRowLook::ClaimRowLook() : ClaimRowLook(Options{}) {}

ClaimRowLook::ClaimRowLook(Options options) : options_(std::move(options)) {
  // A picture given by the caller is kept; only an empty one takes the default.
  if (options_.stamp_picture.empty()) options_.stamp_picture = ResPath::GetWelfare("018");
}

ClaimRowLook::~ClaimRowLook() = default;

void ClaimRowLook::Apply(const UiNodes& ui, ClaimState state) {
  XButton& button = ui.Button(options_.button);
  XImage& stamp = ui.Image(options_.stamp);
  const bool claimed = state == ClaimState::Claimed;
  stamp.setVisible(claimed);
  if (claimed) stamp.loadTexture(options_.stamp_picture);
  button.setVisible(!claimed);
  // Without grey_unreached the button of an unreached row stays enabled, so its press action can
  // run before the threshold is met.
  XUI::SetButtonEnabled(&button, state == ClaimState::Claimable || !options_.grey_unreached);
  glow_.Show(button, state == ClaimState::Claimable);
}

}  // namespace ostrel
