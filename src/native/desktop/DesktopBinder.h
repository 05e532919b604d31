#pragma once

#include <string>

#include "native/LocalChannelBinder.h"
#include "native/desktop/DesktopRecorder.h"

namespace ostrel {

// The desktop's bridge: the local machine's, with the microphone behind the voice-recording calls.
// "call_start_media_record" answers "true" or "false"; "call_stop_media_record" the path of the AMR file in
// the cache folder, or "" when nothing was recorded.
class DesktopBinder : public LocalChannelBinder {
 public:
  using LocalChannelBinder::LocalChannelBinder;

 protected:
  std::string CallDevice(const std::string& name, const std::string& first,
                         const std::string& second) override;

 private:
  DesktopRecorder recorder_;
};

}  // namespace ostrel
