#pragma once

#include <functional>

#include "engine/base/Subscription.h"

namespace ostrel {

// The panels that windows show over their own widgets (the login window's notice, say), which the back key
// closes as their own buttons would when no window that the player could close lies over them. A window adds
// a panel for as long as the subscription lives.
class BackKeyPanels {
 public:
  // Closes the panel when it shows; false when it did not.
  using Closer = std::function<bool()>;

  static Subscription Add(Closer closer);
  // Closes the last added panel that shows; false when none did.
  static bool CloseOne();
};

}  // namespace ostrel
