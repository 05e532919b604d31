#pragma once

#include "engine/widgets/Widget.h"

namespace ostrel {

// Lies under the interface and takes, with any number of fingers, every touch that no widget above it took.
// Keys and the accelerometer are signals of the InputDispatcher.
class InputLayer : public Widget {
 public:
  static std::shared_ptr<InputLayer> create() { return std::make_shared<InputLayer>(); }

  InputLayer() { setTouchEnabled(true); }
  bool hitTest(Vec2) const override { return true; }

 protected:
  bool takesManyTouches() const override { return true; }
};

}  // namespace ostrel
