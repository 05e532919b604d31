#pragma once

#include <array>
#include <memory>

namespace ostrel {

class XLayout;
class XText;

// Shows the process's memory in the bottom right corner of the screen, from its first Update for as long as
// it lives.
class MemoryReadout {
 public:
  static constexpr double REFRESH_INTERVAL = 1;

  MemoryReadout() = default;
  MemoryReadout(const MemoryReadout&) = delete;
  MemoryReadout& operator=(const MemoryReadout&) = delete;
  ~MemoryReadout();

  void Update(double now_time);

 private:
  void CreateBox();

  double last_refresh_time_ = 0;
  std::shared_ptr<XLayout> box_;
  std::array<std::shared_ptr<XText>, 3> lines_;
};

}  // namespace ostrel
