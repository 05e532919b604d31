/*
 * Looks up a named global of a server table and replaces the text references inside it, at any
 * depth, by entries of the language sheets. Resolved walks the value recursively and Referenced
 * fetches one entry, both reading tables through World::Table. Two string helpers stand apart from
 * this: one fills placeholders, the other cuts the label out of a button mark.
 */
#include "testserver/game/ServerTables.h"

#include <optional>

#include "engine/base/Log.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TEXT_REF = "$lang";

std::string ModuleOfSheet(std::string_view sheet) {
  if (sheet == "GuildLang") return "Guild";
  if (sheet == "dayactivity") return "Dayactivity";
  return std::string(sheet);
}

// The text a reference names; nothing for a key its sheet lacks.
std::optional<Json> Referenced(World& world, std::string_view ref) {
  // The first slash ends the sheet's name: "GuildLang/12" looks up key "12" in the module Guild. A
  // reference without a slash names nothing.
  const size_t slash = ref.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const Json& sheet =
      world.Table(fmt::format("server/language/Zh-CN/{}.json", ModuleOfSheet(ref.substr(0, slash))));
  const std::string key(ref.substr(slash + 1));
  Json entry;
  if (sheet.IsArray()) {
    // atoi gives 0 for a key that is not a number, which the range check then turns away. Position
    // 1 is item 0.
    const int position = std::atoi(key.c_str());
    if (position >= 1 && static_cast<size_t>(position) <= sheet.Size()) entry = sheet.At(position - 1);
  } else {
    entry = sheet[key];
  }
  if (entry.IsNull()) return std::nullopt;
  return entry;
}

// Nothing comes back only for a reference that names nothing, and each caller treats that
// differently: an object leaves the member out, while an array puts a null in its place so that
// the later items keep their positions. Text fetched by a reference is not resolved again.
std::optional<Json> Resolved(World& world, const Json& value) {
  if (value.IsObject()) {
    if (value.Size() == 1 && value[TEXT_REF].IsString()) return Referenced(world, value[TEXT_REF].AsString());
    Json out = Json::Object();
    for (const auto& [key, member] : value.Members()) {
      if (auto resolved = Resolved(world, member)) out.Set(key, *resolved);
    }
    return out;
  }
  if (value.IsArray()) {
    Json out = Json::Array();
    for (const Json& item : value.Items()) out.Push(Resolved(world, item).value_or(Json()));
    return out;
  }
  return value;
}

}  // namespace

Json ServerTableGlobal(World& world, std::string_view module, std::string_view name) {
  const Json table = world.Table(fmt::format("server/config/{}.json", module))["$globals"][name];
  if (table.IsNull()) {
    ErrorLog("server table", module, "has no global", name);
    return table;
  }
  return Resolved(world, table).value_or(Json());
}

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's')) {
      if (next < values.size()) out += values[next];
      // Counts on past the last value, so with the one value "a" the text "%s-%d" becomes "a-".
      ++next;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ButtonLabel(std::string_view mark) {
  constexpr std::string_view HEAD = "{btn;";
  if (!mark.starts_with(HEAD)) return "";
  // The search starts behind the head, so in "{btn;0;Go;%s;}" `first` is 6 and `second` is 9, and
  // the two characters between them are "Go".
  const size_t first = mark.find(';', HEAD.size());
  if (first == std::string_view::npos) return "";
  const size_t second = mark.find(';', first + 1);
  if (second == std::string_view::npos) return "";
  return std::string(mark.substr(first + 1, second - first - 1));
}

}  // namespace ostrel::testserver
