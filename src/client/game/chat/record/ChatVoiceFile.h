#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The name of a voice message's file, "sound_<time>_<roleid>_<tenths>.amr": the server time of the recording
// in seconds, the sender's role id and the length in tenths of a second. Another player's name is taken only
// in exactly this form, digits only; every path and address is rebuilt from the numbers read, so a name can
// never steer where a file is written or fetched.
namespace ostrel::ChatVoiceFile {

struct Voice {
  int64_t time = 0;
  uint64_t role_id = 0;
  int tenths = 0;
  bool operator==(const Voice&) const = default;
};

// A downloaded voice file larger than this is refused.
inline constexpr size_t MAX_DOWNLOAD_BYTES = 256 * 1024;

std::string MakeName(const Voice& voice);
// None for anything but the form MakeName writes, "sound_" and digits: 1 to 12 of time and role id, 1 to 4 of
// the length (leading zeros allowed).
std::optional<Voice> ParseName(std::string_view name);
// Whether the message is the player's own: the role id field equals the main role's id, whatever its length.
bool IsOwn(const Voice& voice, uint32_t main_role_id);

// The voice host's upload address for the voice, below `host` (which ends in "/").
std::string UploadUrl(std::string_view host, const Voice& voice);
// Where the voice is fetched from, below `host`.
std::string DownloadUrl(std::string_view host, const Voice& voice);
// Where the voice is kept in the cache folder (which ends in "/").
std::string CachePath(std::string_view cache_folder, const Voice& voice);
// Whether a download of that many bytes may be kept.
bool DownloadFits(size_t bytes);

}  // namespace ostrel::ChatVoiceFile
