/*
 * Records each device call, then answers it from the scripted answers or, failing that, from the
 * local machine or the simulated photo picker.
 */
#include "native/headless/HeadlessBinder.h"

#include "native/AvatarPhotos.h"
#include "native/FileUtils.h"

namespace ostrel {

std::string HeadlessBinder::CallDevice(const std::string& name, const std::string& first,
                                       const std::string& second) {
  calls.push_back({name, first, second});
  // Runs even when an answer is scripted: the answer replaces only the returned string, so the
  // picked event is still posted.
  std::string local = name == AvatarPhotos::CALL_OPEN_ALBUM || name == AvatarPhotos::CALL_OPEN_CAMERA
                          ? PickPhoto()
                          : LocalChannelBinder::CallDevice(name, first, second);
  const auto answer = answers.find(name);
  return answer == answers.end() ? local : answer->second;
}

std::string HeadlessBinder::PickPhoto() {
  const FileUtils& files = *FileUtils::Instance;
  const std::string prefix =
      AvatarPhotos::WritePair(files.fullPathForFilename(photo_big), files.fullPathForFilename(photo_small));
  if (prefix.empty()) return "false";
  PostEvent({std::string(AvatarPhotos::EVENT_PICKED), prefix});
  return "true";
}

}  // namespace ostrel
