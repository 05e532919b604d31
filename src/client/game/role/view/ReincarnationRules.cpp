/*
 * Works out the reincarnation display without any state: a count as picture names and a soul
 * amount as a bar percentage.
 */
#include "client/game/role/view/ReincarnationRules.h"

#include <algorithm>

namespace ostrel {
namespace {

constexpr int TEN = 10;
constexpr std::string_view GLYPH = "img_circle_num_";

std::string Glyph(int number) {
  return std::string(GLYPH) + std::to_string(number);
}

}  // namespace

std::vector<std::string> CircleGlyphs(int count) {
  count = std::max(count, 0);
  if (count <= TEN) return {Glyph(count)};
  std::vector<std::string> glyphs;
  // 35 gives 3, ten, 5; for 14 the quotient is 1, so only ten and 4 remain.
  if (count / TEN > 1) glyphs.push_back(Glyph(count / TEN % TEN));
  glyphs.push_back(Glyph(TEN));
  if (count % TEN != 0) glyphs.push_back(Glyph(count % TEN));
  return glyphs;
}

double SoulPercent(double soul, double consume_soul) {
  if (consume_soul <= 0) return 0;
  return std::clamp(soul / consume_soul * 100, 0.0, 100.0);
}

}  // namespace ostrel
