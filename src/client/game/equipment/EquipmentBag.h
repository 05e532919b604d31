#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "client/ports/Port.h"
#include "protocolcommon/Identity.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One coalesced change of the bag, as the item store tells its observers.
struct BagChange {
  int change_type = 0;
  int item_id = 0;
  int index = -1;  // The bag grid index.
  Identity series;
  int reason = 0;
};

// The wraith stones of the bag: by stone kind, then by level, the count.
using BagStoneCounts = std::map<int, std::map<int, int64_t>>;

// What the equipment features read of the bag. The item store serves it.
class EquipmentBag : public Port<EquipmentBag> {
 public:
  using ChangeObserver = std::function<void(const BagChange&)>;

  // The bag's records by grid index.
  virtual const std::map<int, ItemRecord>& GetBagItemDataList() const {
    static const std::map<int, ItemRecord> none;
    return none;
  }
  // Changes with every change of the bag's records, so that what is derived from them knows when to rebuild.
  virtual uint64_t GetRevision() const { return 0; }
  virtual BagStoneCounts GetBagStoneList() const { return {}; }
  virtual Subscription NotifyDataChangeCallBack(ChangeObserver /*observer*/) { return {}; }
};

}  // namespace ostrel
