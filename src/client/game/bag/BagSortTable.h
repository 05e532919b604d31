#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Json.h"

namespace ostrel {

// The order in which the bag and the storage are sorted: the item ids of the table `item/BagSortTable` first,
// in table order, then every other item by id and then unbound before bound.
class BagSortTable {
 public:
  using Record = std::shared_ptr<ItemRecord>;

  BagSortTable();  // Empty: every item is unranked.
  // A list of item ids; an id that stands twice keeps its first place. Entries that are no item id are
  // logged and skipped.
  explicit BagSortTable(const Json& table);
  static BagSortTable Load();  // From the configuration manager, empty without one.

  // The place from 1, or 0 for an item that the table does not name.
  int Rank(int item_id) const;

  // The records in sort order, keyed from `first_key` upward without gaps. Records of equal keys keep their
  // order in `records`.
  std::map<int, Record> Sort(std::vector<Record> records, int first_key) const;

 private:
  std::vector<uint16_t> ranks_;  // By item id.
};

}  // namespace ostrel
