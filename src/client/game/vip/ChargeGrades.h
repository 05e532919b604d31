#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The recharge grades offered to buy: each a number of ingots, its price that number divided by 100 yuan.
namespace ChargeGrades {

inline constexpr long long MIN_GRADE = 1;
inline constexpr long long MAX_GRADE = 1'000'000'000;
inline constexpr size_t MAX_GRADES = 32;

// The grades of a comma-separated list from outside (the operator's account record). Each piece must be a
// plain decimal whole number from MIN_GRADE to MAX_GRADE; other pieces are logged and dropped, and pieces
// past MAX_GRADES are dropped too. When none is left, the default grades of `fallback` are taken.
std::vector<int> Parse(std::string_view list, std::string_view fallback);

// The price of a grade in yuan as the cell shows it: 1000 is "10", 650 is "6.5", 1 is "0.01".
std::string PriceText(int grade);

}  // namespace ChargeGrades

}  // namespace ostrel
