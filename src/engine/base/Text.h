#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The fields of `text` between separators, empty ones included; they point into `text`.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);

// `text` without the ASCII white space at its ends.
std::string_view TrimText(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The finite decimal number that the whole of `text` spells (blanks around it allowed), or nothing.
std::optional<double> ParseNumber(std::string_view text);

// The same for an integer in the given base.
std::optional<int64_t> ParseInteger(std::string_view text, int base = 10);

// The decimal ints of a comma-separated list ("3,0,12"; a trailing comma ends it), or nothing when a field is
// not one, blanks included. An empty text is an empty list.
std::optional<std::vector<int>> ParseIntList(std::string_view text);

// `value` cut toward zero, or nothing when it is not a number or does not fit.
std::optional<int> ToInt(double value);
std::optional<int64_t> ToInt64(double value);

}  // namespace ostrel
