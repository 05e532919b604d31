#pragma once

#include <map>

#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentWindow.h"
#include "client/ports/EquipPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Signal.h"

namespace ostrel::test {

// Gives an item configuration a type, a level and a minimum circle.
inline ItemConfigRecord& WithConds(ItemConfigRecord& config, int type, int level, int circle) {
  config.type = static_cast<uint8_t>(type);
  config.conds = {{UseCondition::ucLevel, level}, {UseCondition::ucMinCircle, circle}};
  return config;
}

// Serves as the bag for as long as it lives.
class FakeBag : public EquipmentBag {
 public:
  const std::map<int, ItemRecord>& GetBagItemDataList() const override { return items; }
  uint64_t GetRevision() const override { return revision; }
  BagStoneCounts GetBagStoneList() const override { return stones; }
  Subscription NotifyDataChangeCallBack(ChangeObserver observer) override {
    return changes.Connect(observer);
  }

  // Puts a record in a grid cell and tells the observers.
  void Put(int index, ItemRecord record) {
    items[index] = record;
    Changed({.item_id = record.item_id, .index = index, .series = record.series});
  }
  void Remove(int index) {
    items.erase(index);
    Changed({.index = index});
  }
  void Changed(const BagChange& change) {
    ++revision;
    changes.Emit(change);
  }

  std::map<int, ItemRecord> items;
  uint64_t revision = 1;
  BagStoneCounts stones;
  Signal<BagChange> changes;

 private:
  Binding binding_{*this};
};

// Serves as the worn equipment for as long as it lives.
class FakeWorn : public EquipPort {
 public:
  WornItems GetDataList() const override {
    WornItems list;
    for (const auto& [position, record] : worn) list[position] = record;
    return list;
  }
  AnyValue GetGridData(int position) const override {
    return worn.contains(position) ? AnyValue(worn.at(position)) : AnyValue();
  }
  int GetEquipIndexByType(int type, int hand) const override {
    if (type == 6) return hand == 0 ? 5 : 6;  // Bracelets.
    if (type == 7) return hand == 0 ? 7 : 8;  // Rings.
    return -1;
  }
  Subscription NotifyDataChangeCallBack(ChangeObserver observer) override {
    return changes.Connect(observer);
  }

  void Wear(int position, ItemRecord record) {
    worn[position] = record;
    changes.Emit(position);
  }

  std::map<int, ItemRecord> worn;
  Signal<std::optional<int>> changes;

 private:
  Binding binding_{*this};
};

// Serves as the equipment window, recording each refresh as (page, key).
class FakeEquipmentWindow : public EquipmentWindow {
 public:
  bool IsOpen() const override { return is_open; }
  void Flush(int page, std::string_view key) override { flushes.emplace_back(page, std::string(key)); }

  bool is_open = false;
  std::vector<std::pair<int, std::string>> flushes;

 private:
  Binding binding_{*this};
};

}  // namespace ostrel::test
