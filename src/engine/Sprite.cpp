/*
 * Makes sprites that take their content size from their image, except that a nine-slice keeps its
 * size when the frame changes, and draws the image over that size in the node's colour.
 */
#include "engine/Sprite.h"

namespace ostrel {

std::shared_ptr<Sprite> Sprite::create(Image image) {
  auto sprite = std::make_shared<Sprite>();
  sprite->setAnchorPoint(ANCHOR_CENTER);
  // Read before the move below takes the image's contents.
  sprite->setContentSize(image.size());
  sprite->image_ = std::move(image);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& path, bool is_plist) {
  Image image;
  return image.load(path, is_plist) ? create(std::move(image)) : nullptr;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  image_.frame = std::move(frame);
  if (!image_.is_nine_slice) setContentSize(image_.size());
}

void Sprite::draw(Canvas& canvas, const DrawState& state) {
  image_.draw(canvas, state, {{}, getContentSize()}, getColor());
}

}  // namespace ostrel
