#include "client/game/eventkit/ClaimRow.h"

#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"

namespace ostrel {
namespace {

constexpr int GLOW_ZORDER = 10;

}  // namespace

ClaimRowLook::ClaimRowLook() : ClaimRowLook(Options{}) {}

ClaimRowLook::ClaimRowLook(Options options) : options_(std::move(options)) {
  if (options_.stamp_picture.empty()) options_.stamp_picture = ResPath::GetWelfare("018");
}

ClaimRowLook::~ClaimRowLook() = default;

bool ClaimRowLook::IsGlowing() const {
  return glow_ != nullptr && glow_->isVisible();
}

void ClaimRowLook::Apply(const UiNodes& ui, ClaimState state) {
  XButton& button = ui.Button(options_.button);
  XImage& stamp = ui.Image(options_.stamp);
  const bool claimed = state == ClaimState::Claimed;
  stamp.setVisible(claimed);
  if (claimed) stamp.loadTexture(options_.stamp_picture);
  button.setVisible(!claimed);
  XUI::SetButtonEnabled(&button, state == ClaimState::Claimable || !options_.grey_unreached);
  const bool glows = state == ClaimState::Claimable;
  if (glows && !glow_) {
    glow_ = RenderUnit::CreateEffect(GLOW_EFFECT, &button, {.zorder = GLOW_ZORDER});
    if (glow_) {
      glow_->setScaleX(GLOW_SCALE_X);
      glow_->setScaleY(GLOW_SCALE_Y);
    }
  }
  if (glow_) glow_->setVisible(glows);
}

}  // namespace ostrel
