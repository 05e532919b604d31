/*
 * Polls on the steady clock, testing the condition before the deadline, so a late success still
 * counts as true.
 */
#include "support/PollUntil.h"

#include <chrono>
#include <thread>

namespace ostrel::test {

bool PollUntil(const std::function<bool()>& done) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 1min;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace ostrel::test
