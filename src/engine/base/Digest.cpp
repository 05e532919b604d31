/*
 * Makes MD5 digests and converts base64 with OpenSSL's one-shot functions, which write into
 * buffers sized here beforehand. The decoder works out the padding itself, because OpenSSL's block
 * decoder counts padding as data.
 */
#include "engine/base/Digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace ostrel {
namespace {

constexpr size_t MD5_BYTES = 16;
constexpr size_t GROUP_BYTES = 3;  // Base64 spells three bytes with four letters.
constexpr size_t GROUP_LETTERS = 4;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string Md5Hex(std::string_view data) {
  std::array<unsigned char, MD5_BYTES> digest{};
  EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr);
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Base64Encode(std::string_view data) {
  // Rounds up to whole groups: 4 bytes take 2 groups, so 8 letters. The closing zero that OpenSSL
  // adds falls on the string's own terminator.
  std::string text((data.size() + GROUP_BYTES - 1) / GROUP_BYTES * GROUP_LETTERS, '\0');
  EVP_EncodeBlock(WritableBytes(text), Bytes(data), static_cast<int>(data.size()));
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // An equals sign further forward makes the count exceed the padding, so the text is refused.
  if (text.size() % GROUP_LETTERS != 0 || std::ranges::count(text, '=') != static_cast<int>(padding)) {
    return std::nullopt;
  }
  std::string data(text.size() / GROUP_LETTERS * GROUP_BYTES, '\0');
  if (data.empty()) return data;
  const int size = EVP_DecodeBlock(WritableBytes(data), Bytes(text), static_cast<int>(text.size()));
  // Catches the error value -1, and a shorter result where OpenSSL trimmed blanks off the text.
  if (size != static_cast<int>(data.size())) return std::nullopt;
  // "TQ==" decodes to 3 bytes, of which the 2 that stand for padding are dropped.
  data.resize(data.size() - padding);
  return data;
}

}  // namespace ostrel
