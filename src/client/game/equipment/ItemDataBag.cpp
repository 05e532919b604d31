/*
 * Keeps a copy of the item store's bag for the equipment features and relays the store's change
 * notices, the copy being rebuilt on the first read after one.
 */
#include "client/game/equipment/ItemDataBag.h"

#include "client/game/bag/ItemData.h"

namespace ostrel {

ItemDataBag::ItemDataBag(ItemData& items) : items_(items) {
  notices_ = items_.NotifyDataChangeCallBack([this](const ItemChange& change) {
    // The copy is marked stale and the revision raised before observers run, so one that reads the
    // bag inside its callback gets the new records.
    is_stale_ = true;
    ++revision_;
    changes_.Emit(BagChange{.change_type = static_cast<int>(change.change_type),
                            .item_id = change.item_id,
                            .index = change.index,
                            .series = change.series,
                            .reason = change.reason.value_or(0)});
  });
}

ItemDataBag::~ItemDataBag() = default;

const std::map<int, ItemRecord>& ItemDataBag::GetBagItemDataList() const {
  if (is_stale_) {
    records_.clear();
    for (const auto& [index, record] : items_.GetBagItemDataList()) {
      if (record) records_.emplace(index, *record);
    }
    is_stale_ = false;
  }
  return records_;
}

BagStoneCounts ItemDataBag::GetBagStoneList() const {
  return items_.GetBagStoneList();
}

std::unique_ptr<EquipmentBag> MakeItemDataBag() {
  if (ItemData::Instance == nullptr) return nullptr;
  return std::make_unique<ItemDataBag>(*ItemData::Instance);
}

}  // namespace ostrel
