/*
 * Reduces the rows of a configuration table to a set of marked item ids, so that checking one item
 * or a whole bag is a set lookup and does not read the table again.
 */
#include "client/game/bag/QuickUseItems.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/TableFlag.h"

namespace ostrel {

QuickUseItems QuickUseItems::FromJson(const Json& table) {
  std::set<int> item_ids;
  for (const Json& row : table["chooseUse"].Items()) {
    if (row["id"].IsNumber() && TableFlag(row["choose_use"])) item_ids.insert(row["id"].AsInt());
  }
  return QuickUseItems(std::move(item_ids));
}

QuickUseItems QuickUseItems::Load() {
  // Without a configuration manager the set is empty, and Select then returns nothing.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetAutoItemConfig("choose_use_auto"));
}

std::vector<ItemRecord> QuickUseItems::Select(const std::map<int, ItemRecord>& bag) const {
  std::vector<ItemRecord> marked;
  for (const auto& [index, record] : bag) {
    if (IsChooseUse(record.item_id)) marked.push_back(record);
  }
  return marked;
}

}  // namespace ostrel
