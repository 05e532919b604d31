/*
 * Puts a picked photo into the cache as a pair of files with fixed names. WritePair clears the old
 * pair, checks both sources and then copies them, so a refused photo does not leave the previous
 * one to be taken for it.
 */
#include "native/AvatarPhotos.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "native/PlatformAdapter.h"

namespace ostrel::AvatarPhotos {
namespace {

// A JPEG file starts with the marker FF D8 FF.
bool IsJpegFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[3] = {};
  // A file shorter than three bytes fails the read. The casts matter where char is signed, as 0xFF
  // would then compare as -1.
  return in.read(head, 3) && static_cast<unsigned char>(head[0]) == 0xFF &&
         static_cast<unsigned char>(head[1]) == 0xD8 && static_cast<unsigned char>(head[2]) == 0xFF;
}

}  // namespace

std::string PickFolder() {
  return PlatformAdapter::Instance->GetCachePath() + "avatar_pick/";
}

bool IsPickPrefix(std::string_view prefix) {
  return !prefix.empty() && prefix == PickFolder();
}

std::string WritePair(const std::string& big_source, const std::string& small_source) {
  const std::string folder = PickFolder();
  const std::filesystem::path big = folder + std::string(BIG_NAME);
  const std::filesystem::path small = folder + std::string(SMALL_NAME);
  std::error_code error;
  std::filesystem::remove(big, error);
  std::filesystem::remove(small, error);
  for (const std::string& source : {big_source, small_source}) {
    if (!IsJpegFile(source)) {
      ErrorLog("AvatarPhotos: no JPEG photo at", source);
      return {};
    }
  }
  // A failure here is not tested, since the copies below then fail and report it.
  std::filesystem::create_directories(folder, error);
  const auto copy = [&error](const std::string& from, const std::filesystem::path& to) {
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  };
  if (!copy(big_source, big) || !copy(small_source, small)) {
    // Logged before the clean-up, because the remove calls overwrite the same error.
    ErrorLog("AvatarPhotos: cannot copy the photo:", error.message());
    std::filesystem::remove(big, error);
    std::filesystem::remove(small, error);
    return {};
  }
  return folder;
}

}  // namespace ostrel::AvatarPhotos
