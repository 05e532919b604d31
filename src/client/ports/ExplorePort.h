#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The treasure hunt, as the features that spend its points see it.
class ExplorePort : public Port<ExplorePort> {
 public:
  // The player's treasure points; 0 while the hunt has not told them.
  virtual int GetTreasureJifen() const { return 0; }
  // Asks the server for the hunt's front page.
  virtual void SendFirstPageDataReq() {}
};

}  // namespace ostrel
