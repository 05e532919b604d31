#pragma once

#include <optional>

#include "client/game/bag/ItemEnums.h"
#include "protocolcommon/Identity.h"
#include "engine/base/Signal.h"

namespace ostrel {

// One change of the bag. A whole-list notice (LIST) names no item, cell, series or reason.
struct ItemChange {
  ITEM_CHANGE_TYPE change_type = ITEM_CHANGE_TYPE::NONE;
  int item_id = 0;
  int index = -1;  // The bag cell.
  Identity series;
  std::optional<int> reason = {};  // An ItemGetType, for additions only.

  bool operator==(const ItemChange&) const = default;
};

// The one channel through which bag changes reach their listeners, in order, except that a notice equal to
// the one just before it is merged into it. The last notice of a burst goes out at a zero-delay timer, the
// ones before it as soon as a different one follows.
class ItemChangeNotices {
 public:
  using Listener = Signal<ItemChange>::Handler;

  ItemChangeNotices() = default;
  ItemChangeNotices(const ItemChangeNotices&) = delete;
  ItemChangeNotices& operator=(const ItemChangeNotices&) = delete;

  void Notice(const ItemChange& change);
  // Under a key, a listener that is there already is not added again.
  Subscription Listen(Listener listener, const void* key = nullptr) {
    return listeners_.Connect(std::move(listener), key);
  }
  void Unlisten(const void* key) { listeners_.Disconnect(key); }

 private:
  void DeliverPending();

  std::optional<ItemChange> pending_;
  Subscription timer_;
  Signal<ItemChange> listeners_;
};

}  // namespace ostrel
