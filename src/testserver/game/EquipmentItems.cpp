/*
 * Keeps each role's items in memory as a list of stacks, which are counted and consumed by item id
 * across stacks but found and removed by series.
 */
#include "testserver/game/EquipmentItems.h"

#include <algorithm>

namespace ostrel::testserver {

int64_t MemoryEquipmentItems::Count(uint32_t role_id, int item_id) {
  int64_t count = 0;
  for (const ItemRecord& item : items_[role_id]) {
    if (item.item_id == item_id) count += item.num;
  }
  return count;
}

bool MemoryEquipmentItems::Consume(uint32_t role_id, int item_id, int64_t count) {
  if (count <= 0) return true;
  if (Count(role_id, item_id) < count) return false;
  std::vector<ItemRecord>& items = items_[role_id];
  // Stacks are drawn down in list order: taking 4 from stacks of 3 and 5 empties the first and
  // leaves 4 in the second. Once count reaches 0, later stacks lose nothing.
  for (ItemRecord& item : items) {
    if (item.item_id != item_id) continue;
    const int64_t taken = std::min(item.num, count);
    item.num -= taken;
    count -= taken;
  }
  std::erase_if(items, [](const ItemRecord& item) { return item.num <= 0; });
  return true;
}

ItemRecord MemoryEquipmentItems::Add(uint32_t role_id, int item_id, int64_t count) {
  ItemRecord item{.series = {next_series_++}, .item_id = static_cast<uint16_t>(item_id), .num = count};
  items_[role_id].push_back(item);
  return item;
}

ItemRecord* MemoryEquipmentItems::Find(uint32_t role_id, Identity series) {
  std::vector<ItemRecord>& items = items_[role_id];
  const auto found = std::ranges::find(items, series, &ItemRecord::series);
  // The pointer leads into the role's vector, so it must not be used after a later Add, Put,
  // Consume or Remove for that role.
  return found != items.end() ? &*found : nullptr;
}

bool MemoryEquipmentItems::Remove(uint32_t role_id, Identity series) {
  return std::erase_if(items_[role_id], [&](const ItemRecord& item) { return item.series == series; }) > 0;
}

}  // namespace ostrel::testserver
