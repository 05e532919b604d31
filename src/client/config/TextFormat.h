#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace ostrel {

// One value for a placeholder. It only points at a text, so it must not outlive the call it is made for.
struct TextArg {
  template <std::integral T>
  TextArg(T number) : value(static_cast<int64_t>(number)) {}
  TextArg(double number) : value(number) {}
  TextArg(std::string_view text) : value(text) {}
  TextArg(const std::string& text) : value(std::string_view(text)) {}
  TextArg(const char* text) : value(std::string_view(text)) {}

  std::variant<int64_t, double, std::string_view> value;
};

// A number as the interface writes it: up to 14 significant digits and no trailing zeros.
std::string NumberToText(double number);

std::string FormatTextArgs(std::string_view pattern, std::initializer_list<TextArg> args);

// How many values `pattern` has places for, read as FormatText reads it.
size_t CountPlaceholders(std::string_view pattern);

// Fills the printf-style placeholders of `pattern` (%s %d %i %x %X %f %g with flags, width and precision,
// and %%) with `args` in order. Patterns come from data files, so any value suits any placeholder, a
// placeholder without a value is logged and left standing, and a "%" that starts none is plain text.
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  return FormatTextArgs(pattern, {TextArg(args)...});
}

}  // namespace ostrel
