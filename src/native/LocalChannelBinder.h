#pragma once

#include <map>
#include <string>

#include "native/Platform.h"
#include "native/PlatformBinder.h"

namespace ostrel {

// The bridge of a machine that is no phone. Run as a desktop it has no channel service. Run as a phone or
// tablet it plays one whose login, payment and logout succeed in the next frame, with an account that the
// local test server accepts: the setting "channel_account", or "player". Either way it turns downloaded voice
// messages from AMR into WAVE ("call_amr_to_wave" with the file's path).
class LocalChannelBinder : public PlatformBinder {
 public:
  explicit LocalChannelBinder(Platform platform = Platform::OTHER);

  std::map<std::string, Event> events;  // What follows each call, by its name.

 protected:
  std::string CallDevice(const std::string& name, const std::string& first,
                         const std::string& second) override;
};

}  // namespace ostrel
