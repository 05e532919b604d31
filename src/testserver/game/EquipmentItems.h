#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/protocolcommon/records/ItemRecord.h"

namespace ostrel::testserver {

// What the equipment rules need of a role's items, bag and worn pieces alike. The bag's own store serves it
// once it is joined; until then MemoryEquipmentItems does.
class EquipmentItems {
 public:
  virtual ~EquipmentItems() = default;

  virtual int64_t Count(uint32_t role_id, int item_id) = 0;
  // All or nothing; false when the role holds too few.
  virtual bool Consume(uint32_t role_id, int item_id, int64_t count) = 0;
  // The new stack.
  virtual ItemRecord Add(uint32_t role_id, int item_id, int64_t count) = 0;
  // Null for a series that the role does not hold.
  virtual ItemRecord* Find(uint32_t role_id, Identity series) = 0;
  // Takes away the one piece of that series.
  virtual bool Remove(uint32_t role_id, Identity series) = 0;
};

// The items of each role, kept while the server runs.
class MemoryEquipmentItems : public EquipmentItems {
 public:
  int64_t Count(uint32_t role_id, int item_id) override;
  bool Consume(uint32_t role_id, int item_id, int64_t count) override;
  ItemRecord Add(uint32_t role_id, int item_id, int64_t count) override;
  ItemRecord* Find(uint32_t role_id, Identity series) override;
  bool Remove(uint32_t role_id, Identity series) override;

  // Puts a given record among the role's items.
  void Put(uint32_t role_id, const ItemRecord& item) { items_[role_id].push_back(item); }

 private:
  std::map<uint32_t, std::vector<ItemRecord>> items_;
  uint64_t next_series_ = 1;
};

}  // namespace ostrel::testserver
