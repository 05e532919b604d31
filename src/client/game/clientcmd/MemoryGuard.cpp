/*
 * Picks a texture limit once, from the device's memory, and then compares the textures' size with
 * it at most every two seconds, clearing what is unused when the limit is reached.
 */
#include "client/game/clientcmd/MemoryGuard.h"

#include "engine/Director.h"
#include "native/HostAdapter.h"
#include "native/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr int64_t MIB = 1 << 20;

constexpr struct {
  int64_t device_up_to;
  int64_t texture_limit;
} LIMITS[] = {{512 * MIB, 120 * MIB}, {768 * MIB, 200 * MIB}};

// The first row that fits wins, so the rows must stay in rising order: 600 MiB passes over the 512
// row and gets 200 MiB. Above 768 MiB, or for a size of 0 or less, the result is 0, which turns
// the checks in Update off.
int64_t TextureLimit(int64_t device_bytes) {
  for (const auto& limit : LIMITS) {
    if (device_bytes > 0 && device_bytes <= limit.device_up_to) return limit.texture_limit;
  }
  return 0;
}

}  // namespace

MemoryGuard::MemoryGuard(int64_t device_bytes) : mem_clear_value_(TextureLimit(device_bytes)) {}

void MemoryGuard::ClearMemory() {
  HostAdapter::clearUnusedAnimate();
  ResourceMgr::Instance->clearUnused();
  Director::Instance->getAssets().removeUnusedTextures();
}

void MemoryGuard::Update(double now_time) {
  if (mem_clear_value_ == 0 || now_time - last_check_mem_time_ < CHECK_INTERVAL) return;
  last_check_mem_time_ = now_time;
  // Measured before the clearing, so the flag stays true until the next check even if the clearing
  // frees enough.
  is_memory_lack_ = Director::Instance->getAssets().getTextureBytes() >= mem_clear_value_;
  if (is_memory_lack_) ClearMemory();
}

}  // namespace ostrel
