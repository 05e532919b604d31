/*
 * Reads the layout config into offsets and shells, keeping the defaults when there is no usable
 * config. A bad offset costs only its own entry, so lookups must cope with absent names.
 */
#include "client/game/mainui/MainuiLayoutTable.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

std::optional<Vec2> PairOf(const Json& value) {
  // A list such as [10] gives none, which lets each caller choose between skipping the entry and a
  // default.
  if (!value.IsArray() || value.Size() != 2) return std::nullopt;
  const auto x = value.At(0).ToNumber();
  const auto y = value.At(1).ToNumber();
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

}  // namespace

MainuiLayoutTable MainuiLayoutTable::Load() {
  MainuiLayoutTable table;
  if (ConfigManager::Instance == nullptr) return table;
  const Json config = ConfigManager::Instance->GetConfig("config/mainui_layout");
  if (!config.IsObject()) {
    ErrorLog("[MainuiLayoutTable] config/mainui_layout is missing or malformed");
    return table;
  }
  table.move_seconds = config["move_seconds"].AsDouble(table.move_seconds);
  for (const auto& [name, value] : config["function_offsets"].Members()) {
    if (const auto offset = PairOf(value)) {
      table.function_offsets[name] = *offset;
    } else {
      ErrorLog("[MainuiLayoutTable] bad function offset of " + name);
    }
  }
  for (const auto& [name, row] : config["shells"].Members()) {
    // Unlike a bad offset, an unusable anchor is not logged: the shell is kept and centred on its
    // position.
    table.shells[name] = {.position = {row["x"].AsDouble(), row["y"].AsDouble()},
                          .size = {row["w"].AsDouble(), row["h"].AsDouble()},
                          .anchor = PairOf(row["anchor"]).value_or(Vec2{0.5, 0.5})};
  }
  return table;
}

Vec2 MainuiLayoutTable::OffsetOf(std::string_view part) const {
  const auto found = function_offsets.find(part);
  // A zero offset makes the function place equal the normal one.
  return found == function_offsets.end() ? Vec2{} : found->second;
}

}  // namespace ostrel
