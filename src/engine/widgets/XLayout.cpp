/*
 * Fills the whole content box, from the node's own origin, with the background colour at its
 * opacity, and draws nothing while no colour is set.
 */
#include "engine/widgets/XLayout.h"

#include "engine/render/Canvas.h"

namespace ostrel {

std::shared_ptr<XLayout> XLayout::create(double width, double height) {
  auto layout = std::make_shared<XLayout>();
  layout->setContentWH(width, height);
  return layout;
}

void XLayout::draw(Canvas& canvas, const DrawState& state) {
  if (background_) state.fillRect(canvas, {{}, getContentSize()}, {*background_, background_opacity_});
}

}  // namespace ostrel
