/*
 * Converts colours between text, packed numbers and Color3B, and builds the table of strengthening
 * colours. Both text readers go through ParseColor and differ only in how many leading digits they
 * skip.
 */
#include "client/game/common/Colors.h"

#include <charconv>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr size_t RGB_DIGITS = 6;
constexpr size_t ALPHA_DIGITS = 2;
constexpr uint32_t OPAQUE_RED = 0xFFFF0000;
constexpr uint32_t OPAQUE_GREEN = 0xFF00FF00;

uint8_t ParseComponent(std::string_view pair) {
  uint8_t value = 0;
  const char* end = pair.data() + pair.size();
  // The whole pair has to be used up: "1g" stops at the "g" and gives 255, not 1.
  return std::from_chars(pair.data(), end, value, 16).ptr == end ? value : UINT8_MAX;
}

Color3B ParseColor(std::string_view text, size_t skipped_digits, std::string_view error) {
  // Checked first, since the cuts below rely on the exact length.
  if (text.size() != skipped_digits + RGB_DIGITS) {
    ErrorLog(error);
    return COLOR3B::WHITE;
  }
  text.remove_prefix(skipped_digits);
  return {ParseComponent(text.substr(0, 2)), ParseComponent(text.substr(2, 2)),
          ParseComponent(text.substr(4, 2))};
}

}  // namespace

constexpr ColorTable<std::string_view, 49> STRENGTH_COLOR = [] {
  constexpr size_t LEVELS_PER_COLOR = 12;
  constexpr std::string_view COLORS[] = {"1eff00", "36c4ff", "b446ff", "ff7f00"};
  ColorTable<std::string_view, 49> table{0, {COLORS[0]}};
  for (size_t level = 1; level < table.values.size(); ++level) {
    // Levels 1 to 12 take the first colour, 13 the second and 48 the last, (48 - 1) / 12 = 3.
    // Level 0 has its colour from the initializer.
    table.values[level] = COLORS[(level - 1) / LEVELS_PER_COLOR];
  }
  return table;
}();

std::string C3b2Str(Color3B c3b) {
  return fmt::format("{:02x}{:02x}{:02x}", c3b.r, c3b.g, c3b.b);
}

Color3B Str2C3b(std::string_view str) {
  return ParseColor(str, 0, "Str2C3b");
}

Color3B Str2C3bEx(std::string_view str) {
  return ParseColor(str, ALPHA_DIGITS, "Str2C3bEx");
}

Color3B UInt2C3b(uint32_t value) {
  // The match includes the alpha: 0xFFFF0000 gives the palette's red, but 0x80FF0000 gives {255,
  // 0, 0}.
  if (value == OPAQUE_RED) return COLOR3B::RED;
  if (value == OPAQUE_GREEN) return COLOR3B::GREEN;
  return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

}  // namespace ostrel
