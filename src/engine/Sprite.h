#pragma once

#include "engine/Node.h"
#include "engine/render/Image.h"

namespace ostrel {

// A picture that takes no touches, anchored at its centre: plain, or a nine-slice.
class Sprite : public Node {
 public:
  static std::shared_ptr<Sprite> create(Image image = {});
  // Null, with a logged error, when the atlas frame (with `is_plist`) or the file is missing.
  static std::shared_ptr<Sprite> create(const std::string& path, bool is_plist);

  // Takes the frame's size, unless it is a nine-slice.
  void setSpriteFrame(SpriteFramePtr frame);
  const SpriteFramePtr& getSpriteFrame() const { return image_.frame; }
  void setFlippedX(bool flipped) { image_.flipped_x = flipped; }
  void setFlippedY(bool flipped) { image_.flipped_y = flipped; }
  const Image& getImage() const { return image_; }

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image image_;
};

}  // namespace ostrel
