/*
 * Computes the percentage and text of a head bar and applies them to its widgets. The own role's
 * bar and a target's bar differ in how they treat a maximum of 0 or less; both rules keep a zero
 * divisor away from Make.
 */
#include "client/game/mainui/MainuiHeadRules.h"

#include <cstdint>

#include <fmt/core.h>

#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel::MainuiHeadRules {
namespace {

// Needs a maximum above 0. Make(45.9, 60) gives 76.5 percent and "45/60", since the casts cut off
// fractions.
BarValue Make(double value, double max) {
  return {.percent = 100 * value / max,
          .text = fmt::format("{}/{}", static_cast<int64_t>(value), static_cast<int64_t>(max))};
}

void Show(XLoadingBar* bar, XText& text, const BarValue& shown) {
  if (bar != nullptr) bar->setPercent(shown.percent);
  text.setString(shown.text);
}

}  // namespace

BarValue OwnBar(double value, double max) {
  return Make(value, max <= 0 ? 1 : max);
}

std::optional<BarValue> TargetBar(double value, double max) {
  if (max <= 0) return std::nullopt;
  return Make(value, max);
}

void SetOwnBar(XLoadingBar* bar, XText& text, double value, double max) {
  Show(bar, text, OwnBar(value, max));
}

void SetTargetBar(XLoadingBar* bar, XText& text, double value, double max) {
  if (const std::optional<BarValue> shown = TargetBar(value, max)) Show(bar, text, *shown);
}

}  // namespace ostrel::MainuiHeadRules
