#pragma once

#include <string_view>

#include "client/ports/Port.h"

namespace ostrel {

// What the equipment controller asks of the equipment window: its coalesced refresh of a page with a key. The
// window keeps the keys of a page that is not shown until it is.
class EquipmentWindow : public Port<EquipmentWindow> {
 public:
  static constexpr std::string_view ALL = "all";

  virtual bool IsOpen() const { return false; }
  virtual void Flush(int /*page*/, std::string_view /*key*/ = ALL) {}
};

}  // namespace ostrel
