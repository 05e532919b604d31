#include "engine/base/MarkupEscape.h"

namespace ostrel {
namespace {

// The markup has no escapes of its own, so each character with a meaning travels as one of the code points
// from U+FDD0 on, which Unicode keeps for a program's internal use. In UTF-8 they differ in the last byte.
// The two bytes that they share travel as the next one, so that a text holding these code points itself
// comes back as it was.
constexpr std::string_view RESERVED = "{};<>)$";
constexpr std::string_view STAND_IN_PREFIX = "\xEF\xB7";
constexpr size_t FIRST_STAND_IN = 0x90;
constexpr size_t PREFIX_STAND_IN = RESERVED.size();

void AppendStandIn(std::string& text, size_t index) {
  text.append(STAND_IN_PREFIX).push_back(static_cast<char>(FIRST_STAND_IN + index));
}

}  // namespace

std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  while (!text.empty()) {
    if (text.starts_with(STAND_IN_PREFIX)) {
      AppendStandIn(escaped, PREFIX_STAND_IN);
      text.remove_prefix(STAND_IN_PREFIX.size());
      continue;
    }
    if (const size_t index = RESERVED.find(text.front()); index != std::string_view::npos) {
      AppendStandIn(escaped, index);
    } else {
      escaped.push_back(text.front());
    }
    text.remove_prefix(1);
  }
  return escaped;
}

std::string UnescapeMarkup(std::string_view text) {
  std::string plain;
  for (size_t at; (at = text.find(STAND_IN_PREFIX)) != std::string_view::npos;) {
    const size_t last = at + STAND_IN_PREFIX.size();
    if (last == text.size()) break;
    const size_t index = static_cast<unsigned char>(text[last]) - FIRST_STAND_IN;
    if (index < RESERVED.size()) {
      plain.append(text.substr(0, at)).push_back(RESERVED[index]);
      text.remove_prefix(last + 1);
    } else if (index == PREFIX_STAND_IN) {
      plain.append(text.substr(0, at)).append(STAND_IN_PREFIX);
      text.remove_prefix(last + 1);
    } else {
      plain.append(text.substr(0, last));
      text.remove_prefix(last);
    }
  }
  plain.append(text);
  return plain;
}

}  // namespace ostrel
