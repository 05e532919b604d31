/*
 * Turns a readable notation into wire bytes for tests, and bytes back into hex. Bytes eats its
 * input from the front, one word a round, and hands unquoted words to HexWord.
 */
#include "support/Bytes.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/Text.h"

namespace ostrel::test {
namespace {

// For "0a0b*2" the parts are "0a0b" and "2", giving 0a 0b 0a 0b. Without a star the digits are
// used once; a count of 0 gives no bytes.
std::string HexWord(std::string_view word) {
  const std::vector<std::string_view> parts = SplitText(word, "*");
  if (parts[0].size() % 2 != 0) throw std::invalid_argument(fmt::format("odd number of digits: {}", word));
  std::string once;
  for (size_t i = 0; i < parts[0].size(); i += 2) {
    once += static_cast<char>(ParseInteger(parts[0].substr(i, 2), 16).value());
  }
  std::string bytes;
  for (int64_t times = parts.size() > 1 ? ParseInteger(parts[1]).value() : 1; times > 0; --times)
    bytes += once;
  return bytes;
}

}  // namespace

std::string Bytes(std::string_view words) {
  std::string bytes;
  while (!(words = TrimText(words)).empty()) {
    if (words.front() == '\'') {
      const size_t size = words.substr(1).find('\'');
      if (size == std::string_view::npos) throw std::invalid_argument(fmt::format("open quote: {}", words));
      // The length goes low byte first: 'abc' becomes 03 00 61 62 63.
      bytes += {static_cast<char>(size & 0xFF), static_cast<char>(size >> 8)};
      bytes += words.substr(1, size);
      words.remove_prefix(size + 2);
    } else {
      // A quote ends a hex word as a space does, so 01'ab' needs no blank between.
      const size_t size = std::min(words.find_first_of(" '"), words.size());
      bytes += HexWord(words.substr(0, size));
      words.remove_prefix(size);
    }
  }
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  std::string hex;
  for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
  return hex;
}

}  // namespace ostrel::test
