#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

// A piece of equipment in the bag, with what its configuration says of it.
struct BagEquip {
  const ItemRecord* record = nullptr;  // Valid until the bag changes.
  int bag_index = 0;
  int type = 0;
  int level = 0;         // The last level condition.
  int circle = 0;        // The last minimum-circle condition.
  int first_circle = 0;  // The first one, as the reincarnation rules read it.
};

// What the red dots count in the bag, built in one pass after each change of the bag so that every count
// afterwards is a lookup.
class BagIndex {
 public:
  // Reads the bag and the cached item configurations; items whose configuration has not arrived count only
  // by id.
  void Rebuild(uint64_t revision);

  uint64_t Revision() const { return revision_; }

  int64_t CountOf(int item_id) const;
  const std::vector<BagEquip>& Equips() const { return equips_; }  // In bag order.

  // Equipment whose circle and level lie within the packed bounds (circle × 1000 + level), bounds included.
  int CountByLevel(int lower, int upper) const;

 private:
  uint64_t revision_ = 0;
  std::unordered_map<int, int64_t> count_by_id_;
  std::vector<BagEquip> equips_;
  std::vector<std::pair<std::pair<int, int>, int>> by_circle_level_;  // Sorted; the count of each pair.
};

// The last value of a use condition in a configuration's list, or the first; 0 when it has none.
struct ItemConfigRecord;
int LastCondition(const ItemConfigRecord& config, int cond);
int FirstCondition(const ItemConfigRecord& config, int cond);

}  // namespace ostrel
