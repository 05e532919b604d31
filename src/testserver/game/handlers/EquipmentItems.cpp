/*
 * Answers the equipment rules' questions about a bag and carries out their changes by reading and
 * writing item rows in the world's store. Each successful write also queues a notice holding a
 * copy of the item as it then stood. Nothing reaches a client until the queue is sent, so the
 * caller ends each request by either sending or dropping it.
 */
#include "testserver/game/handlers/EquipmentItems.h"

#include <algorithm>

#include "testserver/game/Game.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {

BagEquipmentItems::BagEquipmentItems(Game& game) : game_(game) {}

ItemStore BagEquipmentItems::Store() {
  return ItemStore(game_.world.Store());
}

int64_t BagEquipmentItems::Count(uint32_t role_id, int item_id) {
  int64_t count = 0;
  for (const StoredItem& item : Store().Items(role_id, ItemStore::BAG)) {
    if (item.item_id == item_id) count += item.num;
  }
  return count;
}

std::map<int, int64_t> BagEquipmentItems::Counts(uint32_t role_id) {
  std::map<int, int64_t> counts;
  for (const StoredItem& item : Store().Items(role_id, ItemStore::BAG)) counts[item.item_id] += item.num;
  return counts;
}

// A count of zero or less succeeds without a write. The total is checked before the ledger records
// the spending, so too small a holding changes nothing. A false from a later store write can leave
// earlier stacks already changed and their notices queued, so the caller must undo the transaction
// and call Forget.
bool BagEquipmentItems::Consume(uint32_t role_id, int item_id, int64_t count) {
  if (count <= 0) return true;
  if (Count(role_id, item_id) < count) return false;
  if (!SpendingLedger(game_.world).Record(role_id, item_id, count)) return false;
  // Stacks are drained in the store's order: taking 6 from stacks of 5 and 3 removes the first and
  // leaves 2 in the second.
  for (StoredItem& item : Store().Items(role_id, ItemStore::BAG)) {
    // Once count reaches 0 the remaining stacks are passed over, so they get no needless write or
    // notice.
    if (item.item_id != item_id || count == 0) continue;
    const int64_t taken = std::min(item.num, count);
    count -= taken;
    item.num -= taken;
    if (item.num > 0) {
      if (!Store().SetNum(item.series, item.num)) return false;
      notices_.push_back({Notice::COUNTED, role_id, item});
    } else {
      if (!Store().Remove(item.series)) return false;
      notices_.push_back({Notice::GONE, role_id, item});
    }
  }
  return true;
}

std::optional<ItemRecord> BagEquipmentItems::Add(uint32_t role_id, const ItemRecord& item,
                                                 ItemGetType reason) {
  const Role* role = game_.world.FindRole(role_id);
  if (role == nullptr || item.item_id == 0 || item.num <= 0) return std::nullopt;
  const auto put = Store().Put(
      role_id,
      {.item_id = item.item_id,
       .num = item.num,
       .is_bind = item.is_bind,
       .smith = {item.smith_1, item.smith_2, item.smith_3, item.smith_4, item.smith_5}},
      static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_BAG_GRID_COUNT)), StackSizeOf(game_, item.item_id));
  if (!put) return std::nullopt;
  for (const StoredItem& held : put->counted) notices_.push_back({Notice::COUNTED, role_id, held});
  for (const StoredItem& added : put->added) notices_.push_back({Notice::ADDED, role_id, added, reason});
  // The last new stack if one was opened, otherwise the last existing stack that was topped up.
  return (put->added.empty() ? put->counted.back() : put->added.back()).ToRecord();
}

// An item on a page other than the bag, or the worn page when `or_worn` is set, counts as not
// found.
std::optional<StoredItem> BagEquipmentItems::FindStored(uint32_t role_id, Identity series, bool or_worn) {
  auto item = Store().Find(role_id, series.bits);
  if (item && item->page != ItemStore::BAG && !(or_worn && item->page == ItemStore::WORN)) item.reset();
  return item;
}

std::optional<ItemRecord> BagEquipmentItems::Find(uint32_t role_id, Identity series) {
  const auto item = FindStored(role_id, series, true);
  return item ? std::optional(item->ToRecord()) : std::nullopt;
}

bool BagEquipmentItems::Remove(uint32_t role_id, Identity series) {
  const auto item = FindStored(role_id, series, false);
  if (!item || !Store().Remove(item->series)) return false;
  notices_.push_back({Notice::GONE, role_id, *item});
  return true;
}

bool BagEquipmentItems::SaveLines(uint32_t role_id, const ItemRecord& record) {
  auto item = FindStored(role_id, record.series, true);
  if (!item) return false;
  // Only the wash lines come from the caller's record; count and binding stay as stored.
  item->smith = {record.smith_1, record.smith_2, record.smith_3, record.smith_4, record.smith_5};
  if (!Store().SetSmith(item->series, item->smith)) return false;
  notices_.push_back({Notice::CHANGED, role_id, *item});
  return true;
}

void BagEquipmentItems::Tell() {
  // The queue is emptied before sending, so a second Tell repeats nothing; notices go out in the
  // order of the writes.
  for (const Notice& notice : std::exchange(notices_, {})) {
    Session* session = SessionOf(game_, notice.role_id);
    if (session == nullptr) continue;  // Its client reads the bag when it next asks for it.
    switch (notice.kind) {
      case Notice::ADDED:
        TellAdded(*session, notice.item, notice.reason);
        break;
      case Notice::COUNTED:
        TellCount(*session, notice.item.series, notice.item.num);
        break;
      case Notice::CHANGED:
        TellChanged(*session, notice.item);
        break;
      case Notice::GONE:
        TellGone(*session, notice.item.series);
        break;
    }
  }
}

}  // namespace ostrel::testserver
