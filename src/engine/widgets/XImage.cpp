/*
 * Shows one picture in the node's content box and keeps the size of the box in step with it. Both
 * ways of changing the picture end in setSpriteFrame(), which holds the sizing rule.
 */
#include "engine/widgets/XImage.h"

#include "engine/resources/AssetCache.h"

namespace ostrel {

std::shared_ptr<XImage> XImage::create(const std::string& path, bool is_plist) {
  auto image = std::make_shared<XImage>();
  return image->loadTexture(path, is_plist) ? image : nullptr;
}

std::shared_ptr<XImage> XImage::create9Sprite(const std::string& path, bool is_plist, const Rect& caps) {
  auto image = create(path, is_plist);
  if (!image) return nullptr;
  // Switched on after loading, so the image first takes the picture's size and later pictures
  // leave that size alone.
  image->setScale9Enabled(true);
  image->setCapInsets(caps);
  return image;
}

bool XImage::loadTexture(const std::string& path, bool is_plist) {
  SpriteFramePtr frame = AssetCache::Picture(path, is_plist);
  if (!frame && !path.empty()) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

void XImage::setSpriteFrame(SpriteFramePtr frame) {
  image_.frame = std::move(frame);
  // A nine-slice of 200 by 50 stays so whatever picture comes; one with no size yet takes the
  // picture's.
  if (!image_.is_nine_slice || getContentSize() == Size{}) setContentSize(image_.size());
}

void XImage::draw(Canvas& canvas, const DrawState& state) {
  image_.draw(canvas, state, {{}, getContentSize()}, getColor());
}

}  // namespace ostrel
