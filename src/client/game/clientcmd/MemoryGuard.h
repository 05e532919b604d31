#pragma once

#include <cstdint>

namespace ostrel {

// Keeps the textures of a device with little memory under a limit, by freeing the unused ones.
class MemoryGuard {
 public:
  static constexpr double CHECK_INTERVAL = 2;

  explicit MemoryGuard(int64_t device_bytes);

  // Drops the animations, atlases and textures that nothing uses.
  static void ClearMemory();

  void Update(double now_time);

  // Whether the last check found the limit reached.
  bool IsMemoryLack() const { return is_memory_lack_; }

 private:
  int64_t mem_clear_value_;  // 0: no limit.
  double last_check_mem_time_ = 0;
  bool is_memory_lack_ = false;
};

}  // namespace ostrel
