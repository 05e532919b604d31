#pragma once

#include <optional>

#include "client/ports/Port.h"

namespace ostrel {

// The rune vessels, as the bag groups its runes: the vessel (from 0) that a rune item belongs to.
class RunePort : public Port<RunePort> {
 public:
  virtual std::optional<int> GetRuneVessel(int /*item_id*/) const { return std::nullopt; }
};

}  // namespace ostrel
