#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/game/common/CellItem.h"
#include "client/game/common/ItemTipFrom.h"
#include "client/ports/Port.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ItemConfigRecord;

// The effect that an item's bag cell plays.
struct ItemSpecialEffect {
  enum class Kind { NONE = 0, EXP_BALL = 1, ALWAYS = 2 };

  int effect_id = 0;
  Kind kind = Kind::NONE;
};

// Items, the bag and the item detail windows.
class ItemPort : public Port<ItemPort> {
 public:
  using ConfigObserver = std::function<void(const std::vector<ItemConfigRecord>& arrived)>;

  // Null while it is unknown; asking makes the client fetch it. An observer may leave during its call.
  virtual const ItemConfigRecord* GetItemConfig(int /*item_id*/) { return nullptr; }
  virtual Subscription NotifyItemConfigCallBack(ConfigObserver /*observer*/) { return {}; }

  virtual bool GetIsEquip(int /*item_id*/) { return false; }
  virtual bool GetIsTransferStone(int /*item_id*/) { return false; }
  virtual std::optional<int> GetVirtualItemId(int /*reward_type*/) { return std::nullopt; }
  virtual ItemSpecialEffect GetSpecialEffectIdByItemID(int /*item_id*/) { return {}; }
  virtual bool GetExpBallIsFullByData(const CellItem& /*item*/) { return false; }

  virtual bool GetEquipHasStone(const CellItem& /*item*/) { return false; }
  // Whether it beats what the role wears. `limits` also asks that the role may wear it, and `skip_level`
  // leaves the level out of that.
  virtual bool GetIsBetterEquip(const CellItem& /*item*/, bool /*limits*/, bool /*skip_level*/) {
    return false;
  }

  // Opens the item's detail window, if its configuration has arrived. `param` is what the window's buttons
  // need to know about that origin.
  virtual void OpenItem(const CellItem& /*item*/, ItemTipFrom /*from*/, const AnyValue& /*param*/) {}
};

}  // namespace ostrel
