#pragma once

#include <string_view>
#include <vector>

#include "client/gameui/FlushParams.h"
#include "client/gameui/TabControl.h"

namespace ostrel {

struct ItemConfigRecord;

// One page of the equipment window. The window builds a page when its layout rows first show, hands it the
// refresh keys gathered for it, tells it of every page shown and lets it go when the layout is released; a
// page's lasting state lives in the equipment store, so a page may be built and released many times.
class EquipmentPage {
 public:
  virtual ~EquipmentPage() = default;

  // Its layout rows are built: make the widgets.
  virtual void Build() = 0;
  // Only called between Build and Release.
  virtual void Flush(const FlushParams& keys) = 0;
  // The layout is about to go: drop every widget made by Build.
  virtual void Release() = 0;

  // A page of the window (perhaps another) is now shown.
  virtual void OnShowIndex(int /*index*/) {}
  // Whether a batch of arrived item configurations asks for a refresh of this page.
  virtual bool NeedsFlushFor(const std::vector<ItemConfigRecord>& /*arrived*/) const { return false; }
  // A widget the tutorial asks for by name.
  virtual GuideTarget FindGuideNode(std::string_view /*node_name*/) const { return {}; }
};

}  // namespace ostrel
