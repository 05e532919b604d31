#include "client/game/bag/BagData.h"

#include "client/config/ConfigManager.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/MoneyType.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int MAX_PAGES = 255;  // A page number is one byte on the wire.
constexpr int MAX_PAGE_SLOTS = 255;

void ReadInt(const Json& table, std::string_view key, auto& field, int64_t min, int64_t max) {
  const std::optional<double> value = table[key].ToNumber();
  if (!value || *value < static_cast<double>(min) || *value > static_cast<double>(max)) {
    return ErrorLog("[BagData] item/BagConfig gives no valid", key, "; it stays", field);
  }
  field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
}

}  // namespace

BagConfig BagConfig::FromJson(const Json& table) {
  BagConfig config;
  ReadInt(table, "nDepotPages", config.nDepotPages, 0, MAX_PAGES);
  ReadInt(table, "nDepotRow", config.nDepotRow, 1, MAX_PAGE_SLOTS);
  ReadInt(table, "nDepotCol", config.nDepotCol, 1, MAX_PAGE_SLOTS);
  if (config.StroagePageCount() > MAX_PAGE_SLOTS) {
    ErrorLog("[BagData] item/BagConfig makes pages of more than", MAX_PAGE_SLOTS, "slots; 5 x 5 taken");
    config.nDepotRow = config.nDepotCol = 5;
  }
  ReadInt(table, "nDepotCoinMax", config.nDepotCoinMax, 0, INT64_C(1) << 53);
  ReadInt(table, "nDepotYbMax", config.nDepotYbMax, 0, INT64_C(1) << 53);
  return config;
}

BagConfig BagConfig::Load() {
  return ConfigManager::Instance != nullptr ? FromJson(ConfigManager::Instance->GetServerConfig("item/BagConfig"))
                                            : BagConfig{};
}

BagData::BagData(BagConfig config)
    : Singleton(this, "BagData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      config_(config) {
  for (int page = 1; page <= config_.nDepotPages; ++page) storage_list_[page];
}

BagData::~BagData() = default;

void BagData::AddStorageList(uint8_t storage_id, const std::vector<ItemRecord>& records) {
  Page& page = storage_list_[storage_id];
  page.clear();
  int slot = 1;
  for (const ItemRecord& record : records) {
    const Record held = std::make_shared<ItemRecord>(record);
    held->storage_id = storage_id;
    page[slot++] = held;
  }
}

bool BagData::AddOneStorageItem(int page, int slot, const ItemRecord& record) {
  const auto found = storage_list_.find(page);
  if (found == storage_list_.end() || slot < 1 || slot > StroagePageCount() || found->second.contains(slot)) {
    return false;
  }
  const Record held = std::make_shared<ItemRecord>(record);
  held->storage_id = static_cast<uint8_t>(page);
  found->second[slot] = held;
  return true;
}

void BagData::DelOneStorageItem(int page, int slot) {
  if (const auto found = storage_list_.find(page); found != storage_list_.end()) found->second.erase(slot);
}

int BagData::GetStorageItemIndexBySeries(int page, Identity series) const {
  const auto found = storage_list_.find(page);
  if (found == storage_list_.end()) return -1;
  for (const auto& [slot, record] : found->second) {
    if (record->series == series) return slot;
  }
  return -1;
}

int BagData::GetStorageItemChangeCountIndex(int page, Identity series, int64_t count) {
  const int slot = GetStorageItemIndexBySeries(page, series);
  if (slot < 0) return 0;
  storage_list_[page][slot]->num = count;
  return slot;
}

std::optional<int> BagData::GetOneEmptySlot(int page) const {
  const auto found = storage_list_.find(page);
  if (found == storage_list_.end()) return std::nullopt;
  for (int slot = 1; slot <= StroagePageCount(); ++slot) {
    if (!found->second.contains(slot)) return slot;
  }
  return std::nullopt;
}

std::pair<int, int> BagData::GetOneEmptyStorage() const {
  for (int page = 1; page <= config_.nDepotPages; ++page) {
    if (!storage_list_.contains(page)) return {page, 1};
    if (const std::optional<int> slot = GetOneEmptySlot(page)) return {page, *slot};
  }
  return {-1, -1};
}

std::map<int, BagData::Record> BagData::GetStorageList() const {
  std::map<int, Record> all;
  for (const auto& [page, slots] : storage_list_) {
    for (const auto& [slot, record] : slots) all[(page - 1) * StroagePageCount() + (slot - 1)] = record;
  }
  return all;
}

BagData::Record BagData::GetStorageItem(int page, int slot) const {
  const auto found = storage_list_.find(page);
  if (found == storage_list_.end()) return nullptr;
  const auto held = found->second.find(slot);
  return held != found->second.end() ? held->second : nullptr;
}

void BagData::SortStorageList() {
  const BagSortTable fallback;
  const BagSortTable& order = ItemData::Instance != nullptr ? ItemData::Instance->GetSortTable() : fallback;
  for (int page = 1; page <= config_.nDepotPages; ++page) {
    Page& slots = storage_list_[page];
    std::vector<Record> records;
    for (auto& [slot, record] : slots) records.push_back(std::move(record));
    slots = order.Sort(std::move(records), 1);
  }
}

int64_t BagData::GetStorageCanSaveMoney(int money_kind) const {
  return money_kind == MoneyType::Coin ? config_.nDepotCoinMax - storage_coin_num_
                                       : config_.nDepotYbMax - storage_gold_num_;
}

double BagData::SetCleanupCdEndTime() {
  cleanup_cd_end_time_ = Status.NowTime + CLEANUP_CD;
  return cleanup_cd_end_time_;
}

bool BagData::GetCleanupCdIsEnd() const {
  return cleanup_cd_end_time_ - Status.NowTime <= 0;
}

int BagData::getEQCountByLevel(int min_code, int max_code) const {
  if (ItemData::Instance == nullptr) return 0;
  const int min_circle = min_code / 1000, min_level = min_code % 1000;
  const int max_circle = max_code / 1000, max_level = max_code % 1000;
  int count = 0;
  for (const auto& [index, record] : ItemData::Instance->GetBagItemDataList()) {
    if (!ItemData::Instance->GetIsEquip(record->item_id)) continue;
    const auto [level, circle] = ItemData::Instance->GetItemLevel(record->item_id);
    if (circle >= min_circle && circle <= max_circle && level >= min_level && level <= max_level) ++count;
  }
  return count;
}

int BagData::getEQCountByLevelAndType(int circle, int level, int type) const {
  if (ItemData::Instance == nullptr) return 0;
  int count = 0;
  for (const auto& [index, record] : ItemData::Instance->GetBagItemDataList()) {
    if (CommonDataManager::IsWashEquip(*record) > 0) continue;
    const ItemConfig* config = ItemData::Instance->GetItemConfig(record->item_id);
    if (config == nullptr || (type != 0 && config->type != type)) continue;
    const auto [item_level, item_circle] = ItemData::Instance->GetItemLevel(record->item_id);
    if (circle > 0 ? item_circle == circle : item_level == level) ++count;
  }
  return count;
}

}  // namespace ostrel
