#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

// Loads one of the game's modules.
using ModuleStep = std::function<void()>;
using ModuleList = std::vector<ModuleStep>;

// What the game needs loaded before it starts, each step after those it relies on. Nothing when the
// installation lacks the list of configuration modules.
std::optional<ModuleList> RequireList();

}  // namespace ostrel
