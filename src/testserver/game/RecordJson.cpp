#include "testserver/game/RecordJson.h"

#include "engine/base/Digest.h"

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

}  // namespace ostrel::testserver
