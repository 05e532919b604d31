#pragma once

#include <functional>

namespace ostrel {

// Shows the logo on black, then the channel's own picture when it has one, and calls `done` when the last has
// faded. Without a logo it shows nothing, never calls `done` and answers false.
bool ShowSplash(std::function<void()> done);

}  // namespace ostrel
