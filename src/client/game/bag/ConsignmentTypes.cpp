/*
 * Reads the market's categories into rows and answers names from them. A null table gives no rows
 * and no log entry, while any other table without the list is logged. A malformed row costs only
 * itself.
 */
#include "client/game/bag/ConsignmentTypes.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "engine/base/Log.h"

namespace ostrel {

ConsignmentTypes::ConsignmentTypes(const Json& table) {
  const Json list = table["typeList"];
  if (!list.IsArray()) {
    if (!table.IsNull()) ErrorLog("[ItemData] consignment/ConsignmentType has no list typeList");
    return;
  }
  for (const Json& row : list.Items()) {
    if (!row.IsObject() || !row["types"].IsArray()) {
      ErrorLog("[ItemData] a category of consignment/ConsignmentType is malformed:", row.Dump());
      continue;
    }
    rows_.push_back({row["name"].AsString(), ReadNumbers(row["types"])});
  }
}

ConsignmentTypes ConsignmentTypes::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return ConsignmentTypes(ConfigManager::Instance->GetServerConfig("consignment/ConsignmentType"));
}

// Searches the rows in table order, so a type listed under two categories gets the name of the
// earlier one.
std::string ConsignmentTypes::Name(int type) const {
  const auto found = std::ranges::find_if(
      rows_, [type](const Row& row) { return std::ranges::find(row.types, type) != row.types.end(); });
  return found != rows_.end() ? found->name : std::string();
}

}  // namespace ostrel
