#include "testserver/game/RecordJson.h"

#include <fmt/core.h>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"

namespace ostrel::testserver {

std::string EncodeRecordBytes(std::string_view bytes) {
  return Base64Encode(bytes);
}

std::optional<std::string> DecodeRecordBytes(const Json& text) {
  if (!text.IsString()) return std::nullopt;
  return Base64Decode(text.AsString());
}

std::string Glimpse(const Json& value, size_t limit) {
  std::string text = value.Dump();
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // Not inside a letter.
  return text.substr(0, end) + "…";
}

void KeepUnreadable(std::string_view what, const Json& entry, std::vector<Json>& unreadable) {
  ErrorLog(fmt::format("{}: a kept record cannot be read; it stays in the store as it is: {}", what,
                       Glimpse(entry)));
  unreadable.push_back(entry);
}

void LogUnwritable(std::string_view what) {
  ErrorLog(fmt::format("{}: a record too long for the wire is not kept", what));
}

}  // namespace ostrel::testserver
