#pragma once

#include <string>
#include <string_view>

// UTF-8 by code point. Texts come from other players and from servers, so none of these fails on a
// malformed one: each bad byte counts as one U+FFFD.
namespace ostrel {

// Takes the first code point off `text`, which must not be empty.
char32_t PopCodePoint(std::string_view& text);

void AppendCodePoint(std::string& text, char32_t code_point);

size_t Utf8Length(std::string_view text);

// The first `count` code points of `text`.
std::string_view Utf8Prefix(std::string_view text, size_t count);

}  // namespace ostrel
