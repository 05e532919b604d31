/*
 * Creates the glow on the first Show that asks for it and afterwards only switches its visibility;
 * if creation gives nothing, the next such Show tries again.
 */
#include "client/gameui/widgets/ButtonGlow.h"

#include "client/core/RenderUnit.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

void ButtonGlow::Show(Node& button, bool shown) {
  if (shown && !glow_) {
    glow_ = RenderUnit::CreateEffect(EFFECT, &button, {.zorder = ZORDER});
    if (glow_) {
      glow_->setScaleX(scale_x_);
      glow_->setScaleY(scale_y_);
    }
  }
  if (glow_) glow_->setVisible(shown);
}

bool ButtonGlow::IsShown() const {
  return glow_ != nullptr && glow_->isVisible();
}

}  // namespace ostrel
