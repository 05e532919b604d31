/*
 * Text splitting, trimming and number parsing, where input that does not parse gives an empty
 * optional. ParseNumber and ParseInteger share ParseWhole, which trims the text and demands that
 * every remaining character be consumed. ParseIntList goes straight to from_chars, so blanks and
 * plus signs fail there.
 */
#include "engine/base/Text.h"

#include <charconv>
#include <cmath>

namespace ostrel {
namespace {

template <class Number, class... Format>
std::optional<Number> ParseWhole(std::string_view text, Format... format) {
  text = TrimText(text);
  // from_chars takes no plus sign, so "+5" loses it here, while "+-5" keeps it and fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, format...);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> fields;
  // An empty separator skips the loop and leaves the whole text as one field, so ReplaceAll with
  // an empty `from` changes nothing.
  while (!separator.empty()) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    fields.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  fields.push_back(text);
  return fields;
}

std::string_view TrimText(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  const auto fields = SplitText(text, from);
  std::string result(fields.front());
  for (size_t i = 1; i < fields.size(); ++i) result.append(to).append(fields[i]);
  return result;
}

std::optional<double> ParseNumber(std::string_view text) {
  const auto value = ParseWhole<double>(text);
  // from_chars also reads "inf" and "nan".
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int64_t> ParseInteger(std::string_view text, int base) {
  return ParseWhole<int64_t>(text, base);
}

std::optional<std::vector<int>> ParseIntList(std::string_view text) {
  std::vector<int> values;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view field = text.substr(0, comma);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    values.push_back(value);
    // After "3,0," nothing is left and the loop ends, but "3,,0" gives an empty field, which fails
    // above.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return values;
}

std::optional<int> ToInt(double value) {
  // -2147483648.9 still cuts to the lowest int; a NaN fails both comparisons.
  if (!(value > -0x1p31 - 1 && value < 0x1p31)) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int64_t> ToInt64(double value) {
  // Doubles of this size have no fraction, so the lower bound itself is the last that fits.
  if (!(value >= -0x1p63 && value < 0x1p63)) return std::nullopt;
  return static_cast<int64_t>(value);
}

}  // namespace ostrel
