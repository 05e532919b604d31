/*
 * Takes stock of the bag for the counts that are asked often. Rebuild walks the bag once and fills
 * three containers: totals by item id, the equipment in bag order, and the number of pieces per
 * circle and level. CountOf and CountByLevel read only these, so they show the bag as it was at
 * the last Rebuild.
 */
#include "client/game/equipment/BagIndex.h"

#include <algorithm>
#include <limits>
#include <map>

#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentConsts.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {

// Walks the whole list, so a later entry overwrites an earlier one: values 3 and then 5 give 5,
// where FirstCondition gives 3.
int LastCondition(const ItemConfigRecord& config, int cond) {
  int value = 0;
  for (const ItemCondition& entry : config.conds) {
    if (static_cast<int>(entry.cond) == cond) value = entry.value;
  }
  return value;
}

int FirstCondition(const ItemConfigRecord& config, int cond) {
  for (const ItemCondition& entry : config.conds) {
    if (static_cast<int>(entry.cond) == cond) return entry.value;
  }
  return 0;
}

void BagIndex::Rebuild(uint64_t revision) {
  revision_ = revision;
  count_by_id_.clear();
  equips_.clear();
  std::map<std::pair<int, int>, int> by_circle_level;
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    // Counted before the configuration check, so that an item without one still adds to its id's
    // total.
    count_by_id_[record.item_id] += record.num;
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record.item_id);
    if (config == nullptr || !EquipItemType::IsEquip(config->type)) continue;
    const BagEquip& equip = equips_.emplace_back(BagEquip{
        .record = &record,
        .bag_index = index,
        .type = config->type,
        .level = LastCondition(*config, static_cast<int>(UseCondition::ucLevel)),
        .circle = LastCondition(*config, static_cast<int>(UseCondition::ucMinCircle)),
        .first_circle = FirstCondition(*config, static_cast<int>(UseCondition::ucMinCircle)),
    });
    ++by_circle_level[{equip.circle, equip.level}];
  }
  // The map hands its pairs over in ascending order, which the binary search in CountByLevel
  // relies on.
  by_circle_level_.assign(by_circle_level.begin(), by_circle_level.end());
}

int64_t BagIndex::CountOf(int item_id) const {
  const auto found = count_by_id_.find(item_id);
  return found != count_by_id_.end() ? found->second : 0;
}

// Circle and level are bounded separately. From 2050 to 4070 means circles 2 to 4 with levels 50
// to 70 in each, so circle 3 at level 80 is not counted.
int BagIndex::CountByLevel(int lower, int upper) const {
  constexpr int PACK = 1000;
  const int low_circle = lower / PACK, high_circle = upper / PACK;
  const int low_level = lower % PACK, high_level = upper % PACK;
  int count = 0;
  // The smallest int as level lands the search on the first entry of low_circle, whatever its
  // level.
  const auto first =
      std::ranges::lower_bound(by_circle_level_, std::pair{low_circle, std::numeric_limits<int>::min()}, {},
                               &std::pair<std::pair<int, int>, int>::first);
  for (auto it = first; it != by_circle_level_.end() && it->first.first <= high_circle; ++it) {
    const int level = it->first.second;
    if (level >= low_level && level <= high_level) count += it->second;
  }
  return count;
}

}  // namespace ostrel
