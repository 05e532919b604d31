/*
 * Looks up one text of a language sheet through the world's table cache, after turning the sheet's
 * name into that of the module that holds it.
 */
#include "testserver/game/SheetTexts.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> MODULE_OF_SHEET = {{
    {"GuildLang", "Guild"},
    {"dayactivity", "Dayactivity"},
}};

std::string_view ModuleOf(std::string_view sheet) {
  for (const auto& [name, module] : MODULE_OF_SHEET) {
    if (name == sheet) return module;
  }
  // A sheet without an entry above is its own module; the view then still points at the caller's
  // string.
  return sheet;
}

}  // namespace

std::string SheetText(World& world, std::string_view sheet, std::string_view key) {
  const Json& texts = world.Table(fmt::format("server/language/Zh-CN/{}.json", ModuleOf(sheet)));
  const Json text = texts[key];
  // An entry that is there but is not a string is logged as missing too.
  if (!text.IsString()) ErrorLog("sheet text missing:", sheet, key);
  return text.AsString();
}

}  // namespace ostrel::testserver
