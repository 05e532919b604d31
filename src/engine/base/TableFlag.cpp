/*
 * Tries the accepted forms in turn: null, bool, word, then number.
 */
#include "engine/base/TableFlag.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace ostrel {

bool TableFlag(const Json& cell, bool fallback) {
  if (cell.IsNull()) return fallback;
  if (cell.IsBool()) return cell.AsBool();
  if (cell.IsString()) {
    const std::string text = cell.AsString();
    if (text.empty()) return fallback;
    if (text == "true") return true;
    if (text == "false") return false;
  }
  // Comparing an empty optional with a number is false, so a cell that gives no number falls
  // through to the error, just as 2 does.
  if (const std::optional<double> number = cell.ToNumber(); number == 0 || number == 1) return *number == 1;
  ErrorLog(
      fmt::format("a table's flag reads {}, neither 1/0 nor true/false: taken as {}", cell.Dump(), fallback));
  return fallback;
}

}  // namespace ostrel
