/*
 * Walks UTF-8 one code point at a time. Length and prefix both step with PopCodePoint, so they
 * agree on how a malformed text is counted.
 */
#include "engine/base/Utf8.h"

#include <utf8cpp/utf8/core.h>
#include <utf8cpp/utf8/unchecked.h>

#include <cstdint>
#include <iterator>

namespace ostrel {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

}  // namespace

char32_t PopCodePoint(std::string_view& text) {
  auto next = text.begin();
  uint32_t code_point = 0;
  if (utf8::internal::validate_next(next, text.end(), code_point) != utf8::internal::UTF8_OK) {
    // Only one byte goes, so decoding resumes at the very next one and a valid character after a
    // bad byte survives.
    text.remove_prefix(1);
    return REPLACEMENT_CHARACTER;
  }
  text.remove_prefix(next - text.begin());
  return code_point;
}

void AppendCodePoint(std::string& text, char32_t code_point) {
  // The unchecked append does not validate, so surrogates and values above 0x10FFFF are replaced
  // first.
  const bool valid = utf8::internal::is_code_point_valid(code_point);
  utf8::unchecked::append(valid ? code_point : REPLACEMENT_CHARACTER, std::back_inserter(text));
}

size_t Utf8Length(std::string_view text) {
  size_t length = 0;
  for (; !text.empty(); ++length) PopCodePoint(text);
  return length;
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) PopCodePoint(rest);
  return text.substr(0, text.size() - rest.size());
}

}  // namespace ostrel
