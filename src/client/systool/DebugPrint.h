#pragma once

#include <fmt/printf.h>

#include <source_location>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

// A developer's ways of looking at values in the log.
namespace ostrel {

// Logs one line made by printf conventions. A format that does not fit its arguments is logged as an error.
template <class... Args>
void Printf(std::string_view format, const Args&... args) {
  try {
    Log(fmt::sprintf(format, args...));
  } catch (const fmt::format_error& error) {
    ErrorLog("Printf:", error.what(), format);
  }
}

// Logs an object or array and everything inside it, indented by two blanks a level.
void PrintTable(const Json& tbl, int level = 1);

// Logs any value with its keys sorted and aligned, down to `nesting` levels.
void dump(const Json& value, std::string_view description = "<var>", int nesting = 3,
          std::source_location caller = std::source_location::current());

}  // namespace ostrel
