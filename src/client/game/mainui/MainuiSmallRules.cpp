/*
 * Holds stateless helpers that turn counts, a tile or a joystick offset into what the small parts
 * show or do.
 */
#include "client/game/mainui/MainuiSmallRules.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "client/systool/GameMath.h"
#include "client/systool/Shapes.h"

namespace ostrel::MainuiSmallRules {
namespace {

constexpr double DEAD_ZONE = 17;
// A quotient such as 29 ÷ 100 is a hair under its decimal value in binary; without this margin cutting to two
// decimals would show 28.99 for 29.
constexpr double CUT_MARGIN = 1e-7;

}  // namespace

std::optional<double> ExpPercent(uint64_t cur, uint64_t max) {
  if (max == 0) return std::nullopt;
  // The cap covers cur above max: 250 of 200 gives 100, not 125.
  return std::min(100.0, 100.0 * (static_cast<double>(cur) / static_cast<double>(max)));
}

std::string ExpAmountText(uint64_t cur, uint64_t max) {
  return fmt::format("EXP: {}/{}", cur, max);
}

std::string ExpPercentText(double percent) {
  const double cut = std::floor(percent * 100 + CUT_MARGIN) / 100;
  // 25 prints as "25.00"; the loop below stops at the point, which goes next, leaving "25" and
  // keeping the zeros of "100".
  std::string text = fmt::format("{:.2f}", cut);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return "(" + text + "%)";
}

// The result refers into info, which must outlive it. Where polygons overlap, list order decides.
const SceneArea& FindArea(const SceneAreaInfo& info, Vec2 tile) {
  for (const SceneArea& area : info.area_list) {
    if (GameMath::IsInPolygon(area.point_list, tile)) return area;
  }
  return info.default_area;
}

std::optional<Vec2> JoystickStep(Vec2 offset) {
  // Both axes must be within: (17, 0) gives none, (18, 0) a step.
  if (std::abs(offset.x) <= DEAD_ZONE && std::abs(offset.y) <= DEAD_ZONE) return std::nullopt;
  const GameMath::DirStep step = GameMath::DirOffset[GameMath::GetDirectionNumber(offset.x, offset.y)];
  return Vec2{static_cast<double>(step.x), static_cast<double>(step.y)};
}

}  // namespace ostrel::MainuiSmallRules
