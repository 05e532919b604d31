#pragma once

#include <map>
#include <set>
#include <vector>

#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Signal.h"

namespace ostrel::test {

// Serves as the items and their detail windows for as long as it lives.
class FakeItems : public ItemPort {
 public:
  struct OpenedTip {
    CellItem item;
    ItemTipFrom from;
    AnyValue param = {};
  };

  // Makes an item known, as when its configuration arrives from the server.
  ItemConfigRecord& Deliver(uint16_t item_id, uint16_t icon = 1, const std::string& name = {}) {
    ItemConfigRecord& config = configs[item_id];
    config.item_id = item_id;
    config.icon = icon;
    config.name = name;
    arrivals_.Emit({config});
    return config;
  }

  const ItemConfigRecord* GetItemConfig(int id) override {
    return configs.contains(id) ? &configs[id] : nullptr;
  }
  Subscription NotifyItemConfigCallBack(ConfigObserver observer) override {
    return arrivals_.Connect(observer);
  }
  bool GetIsEquip(int id) override { return configs.contains(id) && configs[id].type != 0; }
  bool GetIsTransferStone(int id) override { return transfer_stones.contains(id); }
  std::optional<int> GetVirtualItemId(int type) override { return virtual_items[type]; }
  ItemSpecialEffect GetSpecialEffectIdByItemID(int id) override { return special_effects[id]; }
  bool GetExpBallIsFullByData(const CellItem&) override { return is_ball_full; }
  bool GetEquipHasStone(const CellItem& item) override { return with_gems.contains(item.item_id); }
  bool GetIsBetterEquip(const CellItem& item, bool, bool) override { return better.contains(item.item_id); }
  void OpenItem(const CellItem& item, ItemTipFrom from, const AnyValue& param) override {
    tips.push_back({item, from, param});
  }

  std::map<int, ItemConfigRecord> configs;  // These are all by item id...
  std::map<int, ItemSpecialEffect> special_effects;
  std::set<int> transfer_stones, with_gems, better;
  std::map<int, std::optional<int>> virtual_items;  // ...and this by kind of reward.
  bool is_ball_full = false;
  std::vector<OpenedTip> tips;

 private:
  Signal<std::vector<ItemConfigRecord>> arrivals_;
  Binding binding_{*this};
};

}  // namespace ostrel::test
