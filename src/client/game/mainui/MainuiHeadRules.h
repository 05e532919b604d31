#pragma once

#include <optional>
#include <string>

namespace ostrel {

class XLoadingBar;
class XText;

// How the head bars show a value against its maximum: the bar as a percentage (a fraction, not rounded) and
// the text as "value/maximum" in plain integers.
namespace MainuiHeadRules {

struct BarValue {
  double percent = 0;
  std::string text;
};

// The own role's bars: a maximum of 0 or less counts as 1.
BarValue OwnBar(double value, double max);
// A target's bars: a maximum of 0 or less shows nothing new.
std::optional<BarValue> TargetBar(double value, double max);

void SetOwnBar(XLoadingBar* bar, XText& text, double value, double max);
void SetTargetBar(XLoadingBar* bar, XText& text, double value, double max);

}  // namespace MainuiHeadRules
}  // namespace ostrel
