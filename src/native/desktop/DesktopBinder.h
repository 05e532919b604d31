#pragma once

#include <string>

#include "native/LocalChannelBinder.h"
#include "native/desktop/DesktopRecorder.h"

namespace ostrel {

// The desktop's bridge: the local machine's, with the microphone behind the voice-recording calls.
// "call_start_media_record" answers "true" or "false"; "call_stop_media_record" the path of the AMR file in
// the cache folder, or "" when nothing was recorded. Its album and camera (AvatarPhotos.h) take the pair from
// the folder that the setting "avatar_photo_dir" names, and answer "false" without one.
class DesktopBinder : public LocalChannelBinder {
 public:
  using LocalChannelBinder::LocalChannelBinder;

 protected:
  std::string CallDevice(const std::string& name, const std::string& first,
                         const std::string& second) override;

 private:
  std::string PickPhoto();

  DesktopRecorder recorder_;
};

}  // namespace ostrel
