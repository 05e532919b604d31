#pragma once

#include <map>
#include <memory>

#include "client/game/equipment/EquipmentBag.h"
#include "engine/base/Signal.h"

namespace ostrel {

class ItemData;

// Serves the bag to the equipment features from the item store: a copy of the bag's records, taken again
// when first read after one of the store's change notices, which it passes on. Between a change and its
// notice (at most a frame) the equipment features see the bag as it was.
class ItemDataBag : public EquipmentBag {
 public:
  explicit ItemDataBag(ItemData& items);
  ~ItemDataBag() override;

  const std::map<int, ItemRecord>& GetBagItemDataList() const override;
  uint64_t GetRevision() const override { return revision_; }
  BagStoneCounts GetBagStoneList() const override;
  Subscription NotifyDataChangeCallBack(ChangeObserver observer) override {
    return changes_.Connect(std::move(observer));
  }

 private:
  ItemData& items_;
  mutable std::map<int, ItemRecord> records_;
  mutable bool is_stale_ = true;
  uint64_t revision_ = 1;
  Signal<BagChange> changes_;
  Subscription notices_;
  Binding binding_{*this};
};

// The bag of the running client's item store; none without one.
std::unique_ptr<EquipmentBag> MakeItemDataBag();

}  // namespace ostrel
