/*
 * Applies the version rows that name a given list. Both entry points share ApplyRows and differ in
 * how many leading parts of the dotted path their Json already stands for. Trim then walks down
 * the remaining parts and, on the way back, stores each changed child in its parent, which carries
 * the change up to the root.
 */
#include "client/utils/UpdateVersionDelete.h"

#include <algorithm>
#include <span>
#include <vector>

#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel::UpdateVersionDelete {
namespace {

// False, with `node` unchanged, when the path does not lead to a list.
bool Trim(Json& node, std::span<const std::string_view> path, std::string_view field, double limit) {
  if (!path.empty()) {
    Json child = node[path.front()];
    if (!Trim(child, path.subspan(1), field, limit)) return false;
    node.Set(path.front(), child);
    return true;
  }
  if (!node.IsArray()) return false;
  std::vector<Json> entries = node.Items();
  // An entry without the field takes the limit itself as its value and so stays. With a limit of
  // 30, 30 stays and 31 goes.
  std::erase_if(entries, [&](const Json& entry) { return entry[field].AsDouble(limit) > limit; });
  node = Json::Array(entries);
  return true;
}

void ApplyRows(std::string_view value, size_t skipped_parts, Json& cfg) {
  const std::vector<std::string_view> parts = SplitText(value, ".");
  // "Config.table.list" leaves "table" and "list" after one skipped part, and "list" after two. A
  // path with no more parts than are skipped leaves nothing, and then `cfg` itself must be the
  // list.
  const auto path = std::span(parts).subspan(std::min(skipped_parts, parts.size()));
  const Json rows =
      ModuleRegistry::Load(ModulePath::CLIENT_CONSTANTS)["version_level_auto"]["delete_cfg_list"];
  for (const Json& row : rows.Items()) {
    const auto limit = row["param_min_value"].ToNumber();
    if (row["cfg_name"].AsString() != value || !row.Has("param_name") || !limit) continue;
    if (!Trim(cfg, path, row["param_name"].AsString(), *limit))
      ErrorLog("version filter: no such list:", value);
  }
}

}  // namespace

void FilterDelete(std::string_view value) {
  Json config = ModuleRegistry::Load(ModulePath::CLIENT_CONSTANTS);
  ApplyRows(value, 1, config);
  ModuleRegistry::Replace(ModulePath::CLIENT_CONSTANTS, config);
}

void FilterDeleteEx(std::string_view value, Json& cfg) {
  ApplyRows(value, 2, cfg);
}

}  // namespace ostrel::UpdateVersionDelete
