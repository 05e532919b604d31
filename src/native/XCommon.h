#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Singleton.h"

namespace ostrel {

class Sprite;

// The high-precision clock by which per-frame budgets are measured. It is the machine's steady clock
// unless the instance has been given another, so reading it needs no host.
class XCommon : public Singleton<XCommon> {
 public:
  using Clock = std::function<double()>;

  explicit XCommon(Clock clock = {});

  // Seconds since an arbitrary moment.
  static double getHighPrecisionTime();

  // A plain sprite of an atlas frame (`is_plist`) or of a file; null, after a logged error, when it is
  // missing.
  static std::shared_ptr<Sprite> createSprite(const std::string& path, bool is_plist = true);

  // An empty clock stands for the machine's.
  void setClock(Clock clock) { clock_ = std::move(clock); }

 private:
  Clock clock_;
};

}  // namespace ostrel
