/*
 * Keeps the client's picture of the storage pages and sorts bag equipment into recycling groups,
 * with limits and tables read from configuration. Storage is a map of pages to slots, both counted
 * from 1, whose records are copies made on arrival and then shared with callers by pointer.
 * Recycling runs in steps: the groups are filled from the ItemData bag list, then turned into rows
 * with counts and experience, so the rows are only as fresh as the last filling. Nothing here
 * sends a request; the methods change or read local state.
 */
#include "client/game/bag/BagData.h"

#include "client/config/ConfigManager.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/MoneyType.h"
#include "client/game/other/OtherData.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int MAX_PAGES = 255;  // A page number is one byte on the wire.
constexpr int MAX_PAGE_SLOTS = 255;
constexpr int MAX_VIP_GRADE = 255;

// Without OtherData the day counts as 0, so whatever needs a later day stays closed.
int OpenServerDays() {
  return OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
}

// Leaves the field at its default when the value is missing, not a number or out of range, so one
// bad entry does not spoil the rest of the configuration. The range is checked before the cast,
// which drops any fraction: 5.9 is stored as 5.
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
  // Each side can pass its own check while the product does not: 16 rows of 16 make 256 slots, one
  // too many. Both sides are then replaced together.
  if (config.StroagePageCount() > MAX_PAGE_SLOTS) {
    ErrorLog("[BagData] item/BagConfig makes pages of more than", MAX_PAGE_SLOTS, "slots; 5 x 5 taken");
    config.nDepotRow = config.nDepotCol = 5;
  }
  // The value arrives as a double, which holds every whole number exactly only up to 2 to the
  // power of 53.
  ReadInt(table, "nDepotCoinMax", config.nDepotCoinMax, 0, INT64_C(1) << 53);
  ReadInt(table, "nDepotYbMax", config.nDepotYbMax, 0, INT64_C(1) << 53);
  int page = 0;
  for (const Json& grade : table["DepotOpenCondition"].Items()) {
    // Counted before the check, so a bad entry still uses up its page number and the grades after
    // it keep their own pages.
    ++page;
    const std::optional<double> value = grade.ToNumber();
    if (!value || *value < 0 || *value > MAX_VIP_GRADE) {
      ErrorLog("[BagData] item/BagConfig gives no valid VIP grade for storage page", page, "; it stays shut");
      continue;
    }
    config.DepotOpenCondition[page] = static_cast<int>(*value);
  }
  return config;
}

BagConfig BagConfig::Load() {
  return ConfigManager::Instance != nullptr ? FromJson(ConfigManager::Instance->GetServerConfig("item/BagConfig"))
                                            : BagConfig{};
}

BagData::BagData(BagConfig config)
    : Singleton(this, "BagData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      config_(config),
      recycle_table_(EquipRecycleTable::Load()),
      recovery_names_(LoadEquipRecoveryNames()),
      shop_rows_(BagShopRow::Load()) {
  // The pages exist, empty, from the start, because AddOneStorageItem refuses a page that has no
  // entry.
  for (int page = 1; page <= config_.nDepotPages; ++page) storage_list_[page];
}

BagData::~BagData() = default;

// Replaces the whole page, creating it if needed. Slots are given in list order from 1 without
// gaps, so an empty list leaves an empty page.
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

// Returns false and changes nothing if the page is unknown, the slot lies outside the page or the
// slot is taken; an existing item is never overwritten.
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

// The other items keep their slots, so the gap remains until an item is added there or the page is
// sorted or listed anew.
void BagData::DelOneStorageItem(int page, int slot) {
  if (const auto found = storage_list_.find(page); found != storage_list_.end()) found->second.erase(slot);
}

// Returns -1 when the page or the item is not found.
int BagData::GetStorageItemIndexBySeries(int page, Identity series) const {
  const auto found = storage_list_.find(page);
  if (found == storage_list_.end()) return -1;
  for (const auto& [slot, record] : found->second) {
    if (record->series == series) return slot;
  }
  return -1;
}

// Sets the new total, not a difference, and returns the slot. Not found is 0 here, unlike the -1
// of GetStorageItemIndexBySeries. The record is shared, so earlier holders of the pointer see the
// new count; a count of 0 does not free the slot.
int BagData::GetStorageItemChangeCountIndex(int page, Identity series, int64_t count) {
  const int slot = GetStorageItemIndexBySeries(page, series);
  if (slot < 0) return 0;
  storage_list_[page][slot]->num = count;
  return slot;
}

// Gives the lowest free slot; an unknown page and a full one both give nullopt.
std::optional<int> BagData::GetOneEmptySlot(int page) const {
  const auto found = storage_list_.find(page);
  if (found == storage_list_.end()) return std::nullopt;
  for (int slot = 1; slot <= StroagePageCount(); ++slot) {
    if (!found->second.contains(slot)) return slot;
  }
  return std::nullopt;
}

// Searches pages in ascending order and treats one without an entry as empty. The pair is page and
// slot, or -1 twice when all configured pages are full.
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
    // Flattens page and slot into one key counted from 0: with 25 slots a page, page 2 slot 3
    // becomes 25 + 2 = 27. Empty slots leave gaps in the keys.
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
    // Moving leaves null pointers in the old slots, so nothing may read the page until the
    // assignment below replaces it.
    for (auto& [slot, record] : slots) records.push_back(std::move(record));
    slots = order.Sort(std::move(records), 1);
  }
}

// Any kind other than Coin is measured against the Yuanbao limit. The result is the room left, and
// it is negative if the stored amount exceeds the limit.
int64_t BagData::GetStorageCanSaveMoney(int money_kind) const {
  return money_kind == MoneyType::Coin ? config_.nDepotCoinMax - storage_coin_num_
                                       : config_.nDepotYbMax - storage_gold_num_;
}

double BagData::SetCleanupCdEndTime() {
  cleanup_cd_end_time_ = Status.NowTime + CLEANUP_CD;
  return cleanup_cd_end_time_;
}

// The cooldown counts as over at the exact end time, not just after it.
bool BagData::GetCleanupCdIsEnd() const {
  return cleanup_cd_end_time_ - Status.NowTime <= 0;
}

// Returns the row number of the first matching band, or -1 if the item is unknown, not recyclable
// or fits none.
int BagData::GetRecycleBagType(int item_id) {
  if (ItemData::Instance == nullptr || Instance == nullptr) return -1;
  ItemData& items = *ItemData::Instance;
  if (items.GetItemConfig(item_id) == nullptr || !items.GetIsCanRecycle(item_id)) return -1;
  const auto [level, circle] = items.GetItemLevel(item_id);
  for (const EquipRecycleRow& row : Instance->recycle_table_.rows) {
    // An item with a circle needs an exact circle match and its level is ignored. Otherwise the
    // first cap that reaches the level wins, so row order matters: with caps 60 and 70 in that
    // order, level 65 takes the second row, and so does level 70.
    if (circle > 0 ? row.circle == circle : row.level_cap >= level) return row.row;
  }
  return -1;
}

void BagData::InitRecycleBagList() {
  bag_type_list_.clear();
  if (ItemData::Instance == nullptr) return;
  for (const auto& [index, record] : ItemData::Instance->GetBagItemDataList()) {
    const int group = GetRecycleBagType(record->item_id);
    // The group test drops the -1 of unmatched items; washed equipment is kept out of recycling.
    // Records stay in bag order here, unlike in the overload for one group.
    if (group > 0 && CommonDataManager::IsWashEquip(*record) == 0) bag_type_list_[group].push_back(record);
  }
}

// Rebuilds a single group and leaves the others as they were.
void BagData::InitRecycleBagList(int group) {
  std::vector<Record>& records = bag_type_list_[group];
  records.clear();
  if (ItemData::Instance == nullptr) return;
  for (const auto& [index, record] : ItemData::Instance->GetBagItemDataList()) {
    if (GetRecycleBagType(record->item_id) == group && CommonDataManager::IsWashEquip(*record) == 0) {
      records.push_back(record);
    }
  }
  // Higher item ids come first, and within one id the lower is_bind value leads.
  std::ranges::sort(records, [](const Record& a, const Record& b) {
    return a->item_id != b->item_id ? a->item_id > b->item_id : a->is_bind < b->is_bind;
  });
}

// Needs the groups filled beforehand by InitRecycleBagList. Totals are kept in recycle_rows_ for
// every band, but only bands open on the current server day are returned.
std::vector<RecycleRow> BagData::setRecycleBagListData() {
  const int open_day = OpenServerDays();
  recycle_rows_.clear();
  std::vector<RecycleRow> shown;
  for (const EquipRecycleRow& band : recycle_table_.rows) {
    RecycleRow& row = recycle_rows_.emplace_back(RecycleRow{.config = band});
    if (const auto group = bag_type_list_.find(band.row); group != bag_type_list_.end()) {
      for (const Record& record : group->second) {
        const ItemConfig* config =
            ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(record->item_id) : nullptr;
        if (config == nullptr || config->type == 0) continue;
        const std::optional<int64_t> exp = band.ExpOf(config->type);
        // A type without an experience value in this band is left out of count, sum and series
        // list alike: of three records worth 10, 10 and nothing, the row shows 2 items and 20
        // experience.
        if (!exp) continue;
        ++row.reCycleCount;
        row.exp += *exp;
        row.cycleList.push_back(record->series);
      }
    }
    // The copy is taken after the totals are complete; made earlier, it would show zeros.
    if (band.IsOpen(open_day)) shown.push_back(row);
  }
  return shown;
}

void BagData::AddRecycleBagData(const Record& record, int group) {
  if (record != nullptr) bag_type_list_[group].push_back(record);
}

// Matches by series rather than by pointer and looks through all groups, so the caller need not
// know the group. Rows already computed keep their old totals.
void BagData::DelRecycleBagData(const Record& record) {
  if (record == nullptr) return;
  for (auto& [group, records] : bag_type_list_) {
    std::erase_if(records, [&record](const Record& held) { return held->series == record->series; });
  }
}

std::vector<std::string> BagData::GetRecycleBtnList() const {
  std::vector<std::string> titles;
  for (size_t i = 0; i < recovery_names_.size(); ++i) {
    // Names count from 0 and groups from 1, so the first name belongs to group 1. The number is
    // the full group size, which can exceed a row's reCycleCount because items without experience
    // are included.
    const auto group = bag_type_list_.find(static_cast<int>(i) + 1);
    const size_t count = group != bag_type_list_.end() ? group->second.size() : 0;
    titles.push_back(recovery_names_[i] + "(" + std::to_string(count) + ")");
  }
  return titles;
}

void BagData::AddRecycleData(const Record& record) {
  if (record != nullptr) recycle_list_.push_back(record);
}

BagData::Record BagData::DelRecycleData(Identity series) {
  const auto found =
      std::ranges::find(recycle_list_, series, [](const Record& record) { return record->series; });
  if (found == recycle_list_.end()) return nullptr;
  // This copy keeps the record alive for the caller once its list entry is erased.
  Record removed = *found;
  recycle_list_.erase(found);
  return removed;
}

std::vector<BagShopRow> BagData::SelectBagShopItem() const {
  const int open_day = OpenServerDays();
  std::vector<BagShopRow> rows;
  for (const BagShopRow& row : shop_rows_) {
    if (row.limitDay <= open_day) rows.push_back(row);
  }
  return rows;
}

// A code packs circle times 1000 plus level, so 2080 is circle 2, level 80. The two parts are
// tested separately: 1060 to 2080 takes circles 1 and 2 at levels 60 to 80, and an item of circle
// 2, level 40 is not counted.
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

// Type 0 accepts every type. A circle above 0 is matched exactly and the level ignored; otherwise
// the level must match exactly. Washed equipment is not counted, in line with the recycling
// groups.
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
