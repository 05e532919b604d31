/*
 * Turns the three numbers of a voice message into its file name and back, and builds the addresses
 * and the cache path from them. ParseName is the gate for names that come from elsewhere; what
 * passes is carried on as a Voice, and MakeName writes the name afresh.
 */
#include "client/game/chat/record/ChatVoiceFile.h"

#include <charconv>
#include <vector>

namespace ostrel::ChatVoiceFile {
namespace {

constexpr std::string_view PREFIX = "sound_";
constexpr std::string_view SUFFIX = ".amr";
// The longest fields a name may have: time and role id of twelve digits, the length of four.
constexpr size_t MAX_NUMBER_DIGITS = 12;
// Four digits reach 9999 tenths, or 999.9 seconds; MakeName does not check this, so a longer voice
// would get a name ParseName refuses.
constexpr size_t MAX_TENTHS_DIGITS = 4;

// The digit test refuses a minus sign, which from_chars would accept for signed types.
template <class T>
std::optional<T> Digits(std::string_view text, size_t max_digits) {
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    fields.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return fields;
    start = at + 1;
  }
}

}  // namespace

std::string MakeName(const Voice& voice) {
  return std::string(PREFIX) + std::to_string(voice.time) + "_" + std::to_string(voice.role_id) + "_" +
         std::to_string(voice.tenths) + std::string(SUFFIX);
}

std::optional<Voice> ParseName(std::string_view name) {
  if (!name.starts_with(PREFIX) || !name.ends_with(SUFFIX)) return std::nullopt;
  name.remove_prefix(PREFIX.size());
  name.remove_suffix(SUFFIX.size());
  // "sound_1000_42_35.amr" is cut to "1000_42_35" and gives three fields. An extra underscore
  // gives a fourth field, and two in a row give an empty one that Digits refuses.
  const std::vector<std::string_view> fields = Split(name, '_');
  if (fields.size() != 3) return std::nullopt;
  const auto time = Digits<int64_t>(fields[0], MAX_NUMBER_DIGITS);
  const auto role_id = Digits<uint64_t>(fields[1], MAX_NUMBER_DIGITS);
  const auto tenths = Digits<int>(fields[2], MAX_TENTHS_DIGITS);
  if (!time || !role_id || !tenths) return std::nullopt;
  return Voice{.time = *time, .role_id = *role_id, .tenths = *tenths};
}

bool IsOwn(const Voice& voice, uint32_t main_role_id) {
  // Compared in 64 bits: role id 4294967338 would become 42 if narrowed to 32 bits and pass for
  // role 42's own.
  return main_role_id != 0 && voice.role_id == main_role_id;
}

std::string UploadUrl(std::string_view host, const Voice& voice) {
  return std::string(host) + "upVoice.php?spid=1&name=" + MakeName(voice);
}

std::string DownloadUrl(std::string_view host, const Voice& voice) {
  return std::string(host) + "spid/1/" + MakeName(voice);
}

std::string CachePath(std::string_view cache_folder, const Voice& voice) {
  return std::string(cache_folder) + "sound/" + MakeName(voice);
}

bool DownloadFits(size_t bytes) {
  return bytes > 0 && bytes <= MAX_DOWNLOAD_BYTES;
}

}  // namespace ostrel::ChatVoiceFile
