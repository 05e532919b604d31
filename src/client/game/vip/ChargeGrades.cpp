/*
 * Turns comma-separated text into a list of checked grades, taking a second text when the first
 * gives none, and formats a grade as a price.
 */
#include "client/game/vip/ChargeGrades.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel::ChargeGrades {
namespace {

std::vector<int> ParseOnly(std::string_view list) {
  std::vector<int> grades;
  for (std::string_view piece : SplitText(list, ",")) {
    long long value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end test refuses trailing characters: "100x" parses to 100, but end stops before the x.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || value < MIN_GRADE ||
        value > MAX_GRADE) {
      ErrorLog("[VipData] not a recharge grade:", piece);
      continue;
    }
    if (grades.size() == MAX_GRADES) {
      ErrorLog("[VipData] more than", MAX_GRADES, "recharge grades; the rest are dropped");
      break;
    }
    grades.push_back(static_cast<int>(value));
  }
  return grades;
}

}  // namespace

std::vector<int> Parse(std::string_view list, std::string_view fallback) {
  std::vector<int> grades = list.empty() ? std::vector<int>{} : ParseOnly(list);
  // The fallback passes the same checks, so the result can still be empty.
  return grades.empty() ? ParseOnly(fallback) : grades;
}

std::string PriceText(int grade) {
  std::string text = std::to_string(grade / 100);
  if (const int cents = grade % 100; cents != 0) {
    // 650 leaves 50 cents, shown as ".5"; 605 leaves 5, padded to ".05".
    text += cents % 10 == 0 ? fmt::format(".{}", cents / 10) : fmt::format(".{:02}", cents);
  }
  return text;
}

}  // namespace ostrel::ChargeGrades
