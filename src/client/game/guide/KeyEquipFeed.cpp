#include "client/game/guide/KeyEquipFeed.h"

#include <algorithm>
#include <optional>

#include "protocolcommon/protocol/BagMessages.h"

namespace ostrel {

void KeyEquipFeed::OnItemChange(const ItemChange& change, double now) {
  if (change.change_type != ITEM_CHANGE_TYPE::ADD && change.change_type != ITEM_CHANGE_TYPE::CHANGE) return;
  if (change.reason == static_cast<int>(ItemGetType::TakeOffItem)) return;
  if (world_.has_config(change.item_id) && !open_) {
    // A series already waiting is neither queued again nor used again.
    if (std::find(queue_.begin(), queue_.end(), change.series) != queue_.end()) return;
    deadline_ = now + OPEN_DELAY;
    queue_.push_back(change.series);
  } else {
    parked_[change.item_id] = change.series;
  }
  if (world_.use_on_arrival(change.item_id)) world_.send_use(change.series);
}

void KeyEquipFeed::OnLevelRise(double now) {
  for (const Identity series : world_.bag_equipment()) queue_.push_back(series);
  deadline_ = now + OPEN_DELAY;
}

bool KeyEquipFeed::Check(Identity series) {
  // Counted as open before the popup takes the offer: a popup that carries an offer out at once reports its
  // close from within, and that close must find it open.
  open_ = true;
  if (world_.check_and_open(series)) return true;
  open_ = false;
  return false;
}

void KeyEquipFeed::Serve(double now) {
  if (deadline_ <= 0 || now < deadline_ || open_) return;
  if (!queue_.empty()) {
    const Identity series = queue_.front();
    queue_.pop_front();
    Check(series);
  }
  if (queue_.empty()) deadline_ = 0;
}

void KeyEquipFeed::KeyEquipViewCloseCallBack() {
  open_ = false;
  while (!parked_.empty()) {
    const auto first = parked_.begin();
    const Identity series = first->second;
    parked_.erase(first);
    if (Check(series)) return;
  }
}

void KeyEquipFeed::ItemConfigCallback(const std::vector<int>& item_ids) {
  std::optional<int> last_checked;
  for (const int item_id : item_ids) {
    if (open_) break;
    const auto parked = parked_.find(item_id);
    if (parked == parked_.end()) continue;
    last_checked = item_id;
    Check(parked->second);
  }
  // Only the last one checked leaves the parking; the others are checked again after the next close.
  if (last_checked) parked_.erase(*last_checked);
}

}  // namespace ostrel
