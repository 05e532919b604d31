#pragma once

#include "engine/render/Image.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// A picture, anchored at its centre. A path names an atlas frame when `is_plist` is true, else a file.
class XImage : public Widget {
 public:
  // An empty path gives an image without a picture; a picture that is missing is logged and gives null.
  static std::shared_ptr<XImage> create(const std::string& path = {}, bool is_plist = true);
  static std::shared_ptr<XImage> create9Sprite(const std::string& path, bool is_plist = true,
                                               const Rect& caps = {});

  XImage() { setAnchorPoint(ANCHOR_CENTER); }

  // A plain image takes the picture's size; a nine-slice keeps a size that it has. An empty path clears the
  // picture; a missing one is logged, changes nothing and answers false.
  bool loadTexture(const std::string& path, bool is_plist = true);
  void setSpriteFrame(SpriteFramePtr frame);
  const SpriteFramePtr& getSpriteFrame() const { return image_.frame; }
  std::string getTexturePath() const { return image_.path(); }

  void setScale9Enabled(bool enabled) { image_.is_nine_slice = enabled; }
  bool isScale9Enabled() const { return image_.is_nine_slice; }
  void setCapInsets(const Rect& caps) { image_.caps = caps; }
  Rect getCapInsets() const { return image_.caps; }
  void setFlippedX(bool flipped) { image_.flipped_x = flipped; }
  void setFlippedY(bool flipped) { image_.flipped_y = flipped; }
  bool isFlippedX() const { return image_.flipped_x; }
  bool isFlippedY() const { return image_.flipped_y; }
  const Image& getImage() const { return image_; }

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image image_;
};

}  // namespace ostrel
