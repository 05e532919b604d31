/*
 * Answers the device calls for voice recording and photo picking, and passes other names on to
 * LocalChannelBinder. A photo pick answers at once whether the pair was written; its prefix
 * follows in a posted event.
 */
#include "native/desktop/DesktopBinder.h"

#include "native/AvatarPhotos.h"
#include "native/PlatformAdapter.h"
#include "native/Settings.h"

namespace ostrel {

std::string DesktopBinder::CallDevice(const std::string& name, const std::string& first,
                                      const std::string& second) {
  if (name == "call_start_media_record") return recorder_.Start() ? "true" : "false";
  if (name == "call_stop_media_record") {
    // The name is fixed, so a new recording replaces the one before it.
    const std::string path = PlatformAdapter::Instance->GetCachePath() + "record.amr";
    return recorder_.Stop(path) ? path : "";
  }
  if (name == AvatarPhotos::CALL_OPEN_ALBUM || name == AvatarPhotos::CALL_OPEN_CAMERA) return PickPhoto();
  return LocalChannelBinder::CallDevice(name, first, second);
}

std::string DesktopBinder::PickPhoto() {
  std::string folder = Settings::GetString(AvatarPhotos::FOLDER_SETTING);
  if (folder.empty()) return "false";
  // The file names are appended directly, so "/photos" must first become "/photos/".
  if (!folder.ends_with('/')) folder += '/';
  const std::string prefix = AvatarPhotos::WritePair(folder + std::string(AvatarPhotos::BIG_NAME),
                                                     folder + std::string(AvatarPhotos::SMALL_NAME));
  if (prefix.empty()) return "false";
  PostEvent({std::string(AvatarPhotos::EVENT_PICKED), prefix});
  return "true";
}

}  // namespace ostrel
