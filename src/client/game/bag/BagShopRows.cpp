#include "client/game/bag/BagShopRows.h"

#include <limits>
#include <optional>

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int64_t INT_LIMIT = std::numeric_limits<int>::max();

// A number, or the fallback when the field is absent; nothing when it is there and no number of the range.
std::optional<int64_t> Field(const Json& row, std::string_view key, int64_t fallback,
                             int64_t max = INT_LIMIT) {
  const Json value = row[key];
  if (value.IsNull()) return fallback;
  if (!value.IsNumber() || value.AsDouble() < 0 || value.AsDouble() > static_cast<double>(max))
    return std::nullopt;
  return value.AsInt64();
}

}  // namespace

std::vector<BagShopRow> BagShopRow::FromJson(const Json& stores) {
  std::vector<BagShopRow> rows;
  const Json items = stores.At(0)["items"];
  if (!items.IsArray()) {
    if (!stores.IsNull()) ErrorLog("[BagData] store/NPCStore has no first store with a list of items");
    return rows;
  }
  // The buy request carries the item id as a signed 16-bit number, so a larger id could not be bought.
  for (const Json& item : items.Items()) {
    const std::optional<int64_t> id = Field(item, "id", 0), count = Field(item, "itemCount", 1),
                                 money_type = Field(item, "moneyType", 0),
                                 price = Field(item, "moneyCount", 0, INT64_C(1) << 53),
                                 limit_day = Field(item, "limitDay", 0);
    if (!id || *id <= 0 || *id > INT16_MAX || !count || !money_type || !price || !limit_day) {
      ErrorLog("[BagData] an item of store 1 of store/NPCStore is malformed:", item.Dump());
      continue;
    }
    rows.push_back({.id = static_cast<int>(*id),
                    .itemCount = static_cast<int>(*count),
                    .moneyType = static_cast<int>(*money_type),
                    .moneyCount = *price,
                    .limitDay = static_cast<int>(*limit_day)});
  }
  return rows;
}

std::vector<BagShopRow> BagShopRow::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("store/NPCStore"));
}

}  // namespace ostrel
