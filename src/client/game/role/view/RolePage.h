#pragma once

#include <vector>

#include "client/gameui/FlushParams.h"

namespace ostrel {

struct ItemConfigRecord;

// One page of the role window. The window builds a page when its layout part first shows, hands it the
// refresh keys gathered for it and lets it go when the layout is released; a page keeps no lasting state of
// its own, so it may be built and released many times.
class RolePage {
 public:
  virtual ~RolePage() = default;

  // Its layout part is built: make the widgets.
  virtual void Build() = 0;
  // Only called between Build and Release.
  virtual void Flush(const FlushParams& keys) = 0;
  // The layout is about to go: drop every widget made by Build.
  virtual void Release() = 0;

  // The window has shown one of its tabs, this page's or another's.
  virtual void OnShowIndex(int /*index*/) {}
  // The window has closed, its layout still built: what runs by itself stops here.
  virtual void OnWindowClose() {}

  // Whether a batch of arrived item configurations asks for a refresh of this page.
  virtual bool NeedsFlushFor(const std::vector<ItemConfigRecord>& /*arrived*/) const { return false; }
};

}  // namespace ostrel
