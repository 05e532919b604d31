#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The cutscene engine.
class StoryPort : public Port<StoryPort> {
 public:
  // Whether a cutscene is playing.
  virtual bool GetIsStoring() const { return false; }
};

}  // namespace ostrel
