#pragma once

#include "engine/widgets/Widget.h"

namespace ostrel {

// A box that holds other nodes, anchored at its bottom-left corner; see-through until it is given a colour.
class XLayout : public Widget {
 public:
  static std::shared_ptr<XLayout> create(double width = 0, double height = 0);

  void setBackGroundColor(Color3B color) { background_ = color; }
  std::optional<Color3B> getBackGroundColor() const { return background_; }
  void setBackGroundColorOpacity(int opacity) { background_opacity_ = ClampChannel(opacity); }
  int getBackGroundColorOpacity() const { return background_opacity_; }

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  std::optional<Color3B> background_;
  int background_opacity_ = OPAQUE;
};

}  // namespace ostrel
