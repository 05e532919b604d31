#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// Where a device's album or camera leaves the photo that the player picked for the role's head: a pair of
// JPEG files, "avatar_big.jpg" and "avatar_small.jpg", in the folder "avatar_pick/" of the cache. The bridge
// calls "call_open_album" and "call_open_camera" answer "true" when the picker opens; once a photo is picked,
// the event "event_avatar_picked" carries the folder's path (ending in "/") as the prefix of the pair.
namespace AvatarPhotos {

inline constexpr std::string_view CALL_OPEN_ALBUM = "call_open_album";
inline constexpr std::string_view CALL_OPEN_CAMERA = "call_open_camera";
inline constexpr std::string_view EVENT_PICKED = "event_avatar_picked";
inline constexpr std::string_view BIG_NAME = "avatar_big.jpg";
inline constexpr std::string_view SMALL_NAME = "avatar_small.jpg";
// The folder of the desktop's photos: it holds the pair under the two names.
inline constexpr std::string_view FOLDER_SETTING = "avatar_photo_dir";

// The cache folder of the pair; it ends in "/".
std::string PickFolder();
// True when `prefix` is the pick folder itself, the only prefix a picker reports.
bool IsPickPrefix(std::string_view prefix);
// Copies two JPEG files into the pick folder as the pair. The folder's path, or "" (logged) when a source is
// missing, is no JPEG file or cannot be copied; then no half pair is left behind.
std::string WritePair(const std::string& big_source, const std::string& small_source);

}  // namespace AvatarPhotos
}  // namespace ostrel
