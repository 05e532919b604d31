#pragma once

#include "engine/widgets/Widget.h"

namespace ostrel {

// A box filled with the node's own colour and opacity, anchored at its bottom-left corner.
class LayerColor : public Widget {
 public:
  static std::shared_ptr<LayerColor> create(Color4B color, Size size = {});

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;
};

}  // namespace ostrel
