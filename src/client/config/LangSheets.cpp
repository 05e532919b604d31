/*
 * Stores language sheets by sheet name and translates between module and sheet names through one
 * small table. Names not in the table are the same on both sides.
 */
#include "client/config/LangSheets.h"

#include <array>
#include <utility>

#include "engine/base/Text.h"

namespace ostrel {
namespace {

// Modules whose sheet is not named after them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> RENAMED = {{
    {"Guild", "GuildLang"},
    {"Dayactivity", "dayactivity"},
}};

}  // namespace

std::string LangSheets::SheetOfModule(std::string_view module) {
  for (const auto& [from, to] : RENAMED) {
    if (from == module) return std::string(to);
  }
  return std::string(module);
}

// The reverse of SheetOfModule for names that a module can yield. The sheet name "Guild" also
// gives module "Guild", though that module yields "GuildLang", so callers must check the way back.
std::string LangSheets::ModuleOfSheet(std::string_view sheet) {
  for (const auto& [from, to] : RENAMED) {
    if (to == sheet) return std::string(from);
  }
  return std::string(sheet);
}

void LangSheets::Assign(std::string_view module, const Json& sheet) {
  sheets_.insert_or_assign(SheetOfModule(module), sheet);
}

Json LangSheets::Sheet(std::string_view sheet) const {
  const auto found = sheets_.find(sheet);
  return found != sheets_.end() ? found->second : Json();
}

Json SheetEntry(const Json& sheet, std::string_view key) {
  if (!sheet.IsArray()) return sheet[key];
  // Key "1" reads the element at index 0. A key that is no integer counts as 0 and so answers
  // null.
  const int64_t position = ParseInteger(key).value_or(0);
  return position >= 1 ? sheet.At(static_cast<size_t>(position - 1)) : Json();
}

}  // namespace ostrel
