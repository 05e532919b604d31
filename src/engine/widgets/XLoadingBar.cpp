/*
 * Draws the background and over it the fill, shortened to the percentage: a nine-slice fill is
 * fitted into the shortened box, a plain one gets the full box with the shortened one beside it.
 */
#include "engine/widgets/XLoadingBar.h"

namespace ostrel {

std::shared_ptr<XLoadingBar> XLoadingBar::create(const std::string& path, bool is_plist) {
  auto bar = std::make_shared<XLoadingBar>();
  bar->setAnchorPoint(ANCHOR_CENTER);
  return path.empty() || bar->loadTexture(path, is_plist) ? bar : nullptr;
}

bool XLoadingBar::loadTexture(const std::string& path, bool is_plist) {
  if (!fill_.load(path, is_plist)) return false;
  // A nine-slice bar takes the picture's size only while it has none.
  if (!fill_.is_nine_slice || getContentSize() == Size{}) setContentSize(fill_.size());
  return true;
}

void XLoadingBar::draw(Canvas& canvas, const DrawState& state) {
  const Rect box{{}, getContentSize()};
  const Rect filled{0, 0, box.width * percent_ / FULL_PERCENT, box.height};
  if (fill_.is_nine_slice) {
    background_.draw(canvas, state, box, {});
    fill_.draw(canvas, state, filled, getColor());
  } else {
    background_.drawCentred(canvas, state, box.center(), {});
    fill_.draw(canvas, state, box, getColor(), filled);
  }
}

}  // namespace ostrel
