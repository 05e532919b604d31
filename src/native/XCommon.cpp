/*
 * Reads the injected clock or the steady one, and forwards sprite creation to Sprite.
 */
#include "native/XCommon.h"

#include <chrono>

#include "engine/Sprite.h"

namespace ostrel {

XCommon::XCommon(Clock clock) : Singleton(this, "XCommon"), clock_(std::move(clock)) {}

double XCommon::getHighPrecisionTime() {
  if (Instance != nullptr && Instance->clock_) return Instance->clock_();
  // A steady clock never runs backwards, so differences between two readings cannot be negative.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Sprite> XCommon::createSprite(const std::string& path, bool is_plist) {
  return Sprite::create(path, is_plist);
}

}  // namespace ostrel
