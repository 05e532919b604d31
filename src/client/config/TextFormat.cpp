/*
 * Fills printf-style patterns with values whose types need not match the placeholders.
 * `PlaceholderLength` alone decides what a placeholder is, and both counting and filling step
 * through a pattern with it, so the two agree. `Fill` converts a value to what its placeholder
 * asks for and falls back to the value's plain text when that fails.
 */
#include "client/config/TextFormat.h"

#include <fmt/printf.h>

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

// Of a width or a precision, so that no pattern can ask for a huge text.
constexpr size_t MAX_DIGITS = 2;
constexpr std::string_view DIGITS = "0123456789";

// The length of the placeholder that starts at the first character of `text`, a "%"; 0 when none does.
size_t PlaceholderLength(std::string_view text) {
  // Gives the position after a run of characters from `set`, at most `limit` long. Taking the
  // minimum also turns `npos` into the end of the text.
  const auto skip = [text](size_t from, std::string_view set, size_t limit) {
    return std::min({text.find_first_not_of(set, from), from + limit, text.size()});
  };
  // In "%-08.3fx" the flags end at 3, the width at 4 and the precision at 6, and the "f" makes the
  // length 7. In "%123d" the width stops after two digits, no conversion letter follows, and the
  // result is 0.
  size_t end = skip(skip(1, "-+0", text.size()), DIGITS, MAX_DIGITS);
  if (text.substr(end).starts_with('.')) end = skip(end + 1, DIGITS, MAX_DIGITS);
  return skip(end, "sdixXfg", 1) > end ? end + 1 : 0;
}

std::string ToText(const TextArg& arg) {
  if (const auto* whole = std::get_if<int64_t>(&arg.value)) return std::to_string(*whole);
  if (const auto* number = std::get_if<double>(&arg.value)) return NumberToText(*number);
  return std::string(std::get<std::string_view>(arg.value));
}

std::optional<double> ToNumber(const TextArg& arg) {
  if (const auto* whole = std::get_if<int64_t>(&arg.value)) return static_cast<double>(*whole);
  if (const auto* number = std::get_if<double>(&arg.value)) return *number;
  return ParseNumber(std::get<std::string_view>(arg.value));
}

std::optional<int64_t> ToWhole(const TextArg& arg) {
  // Whole numbers skip the way through `double`, which cannot hold every int64 exactly.
  if (const auto* whole = std::get_if<int64_t>(&arg.value)) return *whole;
  const auto number = ToNumber(arg);
  return number ? ToInt64(*number) : std::nullopt;
}

std::string Fill(std::string_view placeholder, const TextArg& arg) {
  const char kind = placeholder.back();
  if (kind == 's') {
    // Signs and zero padding mean nothing for a text.
    const bool is_numeric = placeholder.find('+') != std::string_view::npos || placeholder[1] == '0';
    return is_numeric ? ToText(arg) : fmt::sprintf(placeholder, ToText(arg));
  }
  if (kind == 'f' || kind == 'g') {
    if (const auto number = ToNumber(arg)) return fmt::sprintf(placeholder, *number);
  } else if (const auto whole = ToWhole(arg)) {
    // The value is an int64, so "ll" goes before the conversion letter: "%5d" becomes "%5lld".
    return fmt::sprintf(std::string(placeholder).insert(placeholder.size() - 1, "ll"), *whole);
  }
  // Reached when the value does not convert to a number: "%d" with "abc" gives "abc".
  return ToText(arg);
}

}  // namespace

size_t CountPlaceholders(std::string_view pattern) {
  size_t count = 0;
  for (size_t mark = pattern.find('%'); mark != std::string_view::npos; mark = pattern.find('%')) {
    pattern.remove_prefix(mark);
    const size_t length = PlaceholderLength(pattern);
    if (length > 0) ++count;
    // "%%" is skipped as a pair. Otherwise the second "%" of "%%d" would be counted as the start
    // of a placeholder.
    pattern.remove_prefix(length > 0 ? length : pattern.starts_with("%%") ? 2 : 1);
  }
  return count;
}

std::string NumberToText(double number) {
  // Fourteen digits hide the rounding noise of binary fractions: 0.1 + 0.2 is written as 0.3.
  return fmt::format("{:.14g}", number);
}

std::string FormatTextArgs(std::string_view pattern, std::initializer_list<TextArg> args) {
  std::string text;
  const TextArg* next = args.begin();
  std::string_view rest = pattern;
  // Keeps the log to one entry per call, however many placeholders lack a value.
  bool is_short = false;
  for (size_t mark = rest.find('%'); mark != std::string_view::npos; mark = rest.find('%')) {
    text += rest.substr(0, mark);
    rest.remove_prefix(mark);
    const size_t length = PlaceholderLength(rest);
    if (length == 0) {
      text += '%';
      rest.remove_prefix(rest.starts_with("%%") ? 2 : 1);
      continue;
    }
    if (next == args.end()) {
      // Left standing; what follows is still read, so that a "%%" after it becomes "%".
      if (!is_short) ErrorLog("too few values for the text:", pattern);
      is_short = true;
      text += rest.substr(0, length);
    } else {
      // Values left over after the last placeholder are ignored without a log entry.
      text += Fill(rest.substr(0, length), *next++);
    }
    rest.remove_prefix(length);
  }
  return text += rest;
}

}  // namespace ostrel
