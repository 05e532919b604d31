/*
 * Turns the treasure hunt's JSON table into typed rows once, so later code never touches the JSON.
 * Read fills four lists in turn and treats bad rows by how the list is addressed: a shop row is
 * replaced by an empty one, a recycling row is dropped. Load feeds Read from the configuration
 * manager, and ShowList is the bounds-checked way into the nested prize lists.
 */
#include "client/game/explore/DmkjCfg.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

// An absent key gives nullopt rather than 0, and the filters in ExploreData take nullopt as no
// condition.
std::optional<int> Optional(const Json& row, std::string_view key) {
  return row.Has(key) && row[key].ToNumber() ? std::optional(row[key].AsInt()) : std::nullopt;
}

std::vector<int> Numbers(const Json& list) {
  std::vector<int> numbers;
  for (const Json& value : list.Items()) numbers.push_back(value.AsInt());
  return numbers;
}

}  // namespace

DmkjCfg DmkjCfg::Read(const Json& table) {
  DmkjCfg cfg;
  for (const Json& row : table["cost"].Items()) {
    cfg.cost.push_back({.gold = row["gold"].AsInt(),
                        .num = row["num"].AsInt(),
                        .item_id = row["item"]["id"].AsInt(),
                        .item_count = row["item"]["count"].AsInt()});
  }
  for (const Json& library : table["clientShow"].Items()) {
    std::vector<std::vector<int>>& lists = cfg.clientShow.emplace_back();
    for (const Json& list : library.Items()) lists.push_back(Numbers(list));
  }
  for (const Json& row : table["shop"].Items()) {
    if (!row.IsObject() || row["id"].AsInt() <= 0) {
      ErrorLog("[DmkjCfg] a shop row without an item");
      cfg.shop.push_back({});  // Keeps the positions, which the purchase names.
      continue;
    }
    ShopRow shop{.id = row["id"].AsInt(), .bind = TableFlag(row["bind"]), .point = row["point"].AsInt()};
    if (row.Has("needItem"))
      shop.needItem = NeedItem{row["needItem"]["id"].AsInt(), row["needItem"]["count"].AsInt()};
    shop.tabIndex = Optional(row, "tabIndex");
    shop.job = Optional(row, "job");
    shop.sex = Optional(row, "sex");
    shop.openServerDay = Optional(row, "openServerDay");
    cfg.shop.push_back(shop);
  }
  for (const Json& row : table["recycle"].Items()) {
    const std::vector<int> value = Numbers(row["value"]);
    // The level stands first and the circle second, so both must be there before value[0] and
    // value[1] are read. Dropping a row shifts the later positions, which is why recycling rows
    // are looked up by id.
    if (value.size() < 2) {
      ErrorLog("[DmkjCfg] a recycling row without a level and a circle");
      continue;
    }
    cfg.recycle.push_back({.id = row["id"].AsInt(),
                           .name = row["name"].AsString(),
                           .level = value[0],
                           .circle = value[1],
                           .recycleOpenSerLimit = Optional(row, "recycleOpenSerLimit")});
  }
  return cfg;
}

DmkjCfg DmkjCfg::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig("treasure/DmkjCfg"));
}

const std::vector<int>* DmkjCfg::ShowList(int library, int list) const {
  // Both numbers count from 1: library 1, list 3 reads clientShow[0][2]. Zero, negative and too
  // large numbers give nullptr.
  if (library < 1 || library > static_cast<int>(clientShow.size())) return nullptr;
  const auto& lists = clientShow[static_cast<size_t>(library - 1)];
  if (list < 1 || list > static_cast<int>(lists.size())) return nullptr;
  return &lists[static_cast<size_t>(list - 1)];
}

}  // namespace ostrel
