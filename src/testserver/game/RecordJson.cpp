/*
 * Turns a record's wire bytes into the text a store keeps and back, and handles what cannot be
 * read or written. Templates in the header supply the bytes and the version; the functions here do
 * the work that does not depend on the record's type.
 */
#include "testserver/game/RecordJson.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"

namespace ostrel::testserver {

std::string EncodeRecordBytes(std::string_view bytes, int version) {
  if (version <= 1) return Base64Encode(bytes);
  return fmt::format("v{}:{}", version, Base64Encode(bytes));
}

std::optional<KeptBytes> DecodeRecordBytes(const Json& text) {
  if (!text.IsString()) return std::nullopt;
  const std::string whole = text.AsString();
  std::string_view kept = whole;
  KeptBytes decoded;
  if (kept.starts_with('v')) {
    const size_t colon = kept.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view number = kept.substr(1, colon - 1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), decoded.version);
    // The digits must fill the whole space before the colon, so "v2x:" is refused. So is "v1:",
    // since version 1 is written without a prefix.
    if (error != std::errc() || end != number.data() + number.size() || decoded.version < 2)
      return std::nullopt;
    kept.remove_prefix(colon + 1);
  }
  std::optional<std::string> bytes = Base64Decode(kept);
  if (!bytes) return std::nullopt;
  decoded.bytes = std::move(*bytes);
  return decoded;
}

std::string Glimpse(const Json& value, size_t limit) {
  std::string text = value.Dump();
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // Not inside a letter.
  // The mark comes on top of `limit`, so a cut text can be slightly longer than it.
  return text.substr(0, end) + "…";
}

void KeepUnreadable(std::string_view what, const Json& entry, std::vector<Json>& unreadable) {
  ErrorLog(fmt::format("{}: a kept record cannot be read; it stays in the store as it is: {}", what,
                       Glimpse(entry)));
  // The whole entry is stored, while the log line shows only its start.
  unreadable.push_back(entry);
}

void LogUnwritable(std::string_view what) {
  ErrorLog(fmt::format("{}: a record too long for the wire is not kept", what));
}

}  // namespace ostrel::testserver
