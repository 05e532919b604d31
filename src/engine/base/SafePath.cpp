/*
 * Refuses a path as soon as one segment is refused.
 */
#include "engine/base/SafePath.h"

#include <algorithm>

#include "engine/base/Text.h"

namespace ostrel {

bool IsSafePathSegment(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Unsigned, so UTF-8 bytes from 0x80 up do not count as control characters.
  return std::ranges::none_of(name,
                              [](unsigned char c) { return c < ' ' || c == '/' || c == '\\' || c == ':'; });
}

bool IsSafeRelativePath(std::string_view path) {
  return std::ranges::all_of(SplitText(path, "/"), IsSafePathSegment);
}

}  // namespace ostrel
