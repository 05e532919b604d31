/*
 * Reads the jade table and works out how many uses of a kind are left today. A row's position
 * links it to the server's day counts, so the table's order matters as much as its ids.
 */
#include "client/game/expjade/ExpJadeData.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "client/ports/MonthCardPort.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

std::vector<ExpJadeRow> ReadExpJadeConfig(const Json& table) {
  std::vector<ExpJadeRow> rows;
  for (const Json& cell : table["ExpJadeItems"].Items()) {
    ExpJadeRow row{.itemId = cell["itemId"].AsInt(),
                   .nLimitTimes = cell["nLimitTimes"].AsInt(),
                   .nMaxStoreValue = cell["nMaxStoreValue"].AsInt64()};
    for (size_t card = 0; card < row.nAddTimes.size(); ++card) row.nAddTimes[card] = cell["nAddTimes"].At(card).AsInt();
    for (const Json& option : cell["ExtractData"].Items()) {
      // Options past MAX_OPTIONS have no toggle in the window. The row itself is kept with its
      // first four.
      if (row.ExtractData.size() == ExpJadeData::MAX_OPTIONS) {
        ErrorLog(fmt::format("ExpJadeConfig: jade {} has more than four options; the rest is left out", row.itemId));
        break;
      }
      row.ExtractData.push_back({.multiple = option["multiple"].AsInt64(),
                                 .vipLevel = option["vipLevel"].AsInt(),
                                 .consumeYb = option["consumeYb"].AsInt64()});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ExpJadeRow> LoadExpJadeConfig() {
  // With an empty table every lookup finds nothing, and limits and remaining uses come out as 0.
  if (ConfigManager::Instance == nullptr) return {};
  return ReadExpJadeConfig(ConfigManager::Instance->GetServerConfig("item/ExpJadeConfig"));
}

ExpJadeData::ExpJadeData(std::vector<ExpJadeRow> config)
    : Singleton(this, "ExpJadeData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      config_(std::move(config)) {}

std::optional<std::pair<const ExpJadeRow*, int>> ExpJadeData::GetExpJadeConfig(int item_id) const {
  for (size_t position = 0; position < config_.size(); ++position) {
    // The first row with the id wins. The pointer refers into config_ and is valid as long as this
    // object keeps that vector unchanged.
    if (config_[position].itemId == item_id) return std::pair{&config_[position], static_cast<int>(position) + 1};
  }
  return std::nullopt;
}

int ExpJadeData::GetExpJadeDayCount(int item_id) const {
  const auto row = GetExpJadeConfig(item_id);
  if (!row || !day_counts_) return 0;
  // Positions start at 1 and the counts at 0: the third row reads element 2. A list too short for
  // the row counts as no use, as does a list not yet received.
  const auto index = static_cast<size_t>(row->second - 1);
  return index < day_counts_->size() ? (*day_counts_)[index] : 0;
}

int ExpJadeData::GetExpJadeMaxDayCount(int item_id) const {
  const auto row = GetExpJadeConfig(item_id);
  if (!row) return 0;
  int count = row->first->nLimitTimes;
  for (int card = 1; card <= 3; ++card) {
    // Each running month card adds its own extra uses. With a limit of 2, extras of 1, 2 and 3,
    // and cards 1 and 3 running, the result is 2 + 1 + 3 = 6.
    if (MonthCardPort::Get().GetMonthCardTimeByType(card) > 0) count += row->first->nAddTimes[card - 1];
  }
  return count;
}

int ExpJadeData::GetExpJadeRemainCount(int item_id) const {
  // The limit can drop below the uses already made when a card runs out: 3 used against a limit
  // now 2 would give -1, so 0 is returned.
  return std::max(0, GetExpJadeMaxDayCount(item_id) - GetExpJadeDayCount(item_id));
}

}  // namespace ostrel
