#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

// Turns the sheets of a data table into typed lists.
namespace ostrel {

// `read` of each row of a list, in order, or of a map, by key.
template <class Read>
auto ReadRows(const Json& sheet, Read read) {
  std::vector<decltype(read(sheet))> rows;
  rows.reserve(sheet.Size());
  for (const Json& row : sheet.Items()) rows.push_back(read(row));
  for (const auto& [key, row] : sheet.Members()) rows.push_back(read(row));
  return rows;
}

inline std::vector<std::string> ReadTexts(const Json& list) {
  return ReadRows(list, [](const Json& item) { return item.AsString(); });
}

inline std::vector<int> ReadNumbers(const Json& list) {
  return ReadRows(list, [](const Json& item) { return item.AsInt(); });
}

// The rows of a table given either as a list (counted from 1) or as an object keyed by number; keys that are
// not numbers of 1 or more are left out.
inline std::map<int, Json> NumberedRows(const Json& table) {
  std::map<int, Json> rows;
  if (table.IsObject()) {
    for (const auto& [key, value] : table.Members()) {
      const std::optional<double> number = Json(key).ToNumber();
      if (number && *number >= 1) rows[static_cast<int>(*number)] = value;
    }
    return rows;
  }
  int position = 1;
  for (const Json& row : table.Items()) rows[position++] = row;
  return rows;
}

// Nothing for a missing column and for an empty cell, which is "" in number columns too.
inline std::optional<int> ReadOptionalNumber(const Json& cell) {
  return cell.ToNumber() ? std::optional(cell.AsInt()) : std::nullopt;
}

}  // namespace ostrel
