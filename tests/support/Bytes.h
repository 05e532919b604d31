#pragma once

#include <string>
#include <string_view>

namespace ostrel::test {

// Wire bytes from words separated by blanks: hex digits, hex*N for N repeats, and 'text' for a Str (its
// 2-byte length, then the text). Throws on anything else.
std::string Bytes(std::string_view words);

std::string ToHex(std::string_view bytes);

}  // namespace ostrel::test
