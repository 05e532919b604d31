#pragma once

#include <functional>

namespace ostrel::test {

// Waits for something outside the process: calls `done` about once a millisecond until it answers true.
// False after a minute, which only a broken test waits for.
bool PollUntil(const std::function<bool()>& done);

}  // namespace ostrel::test
