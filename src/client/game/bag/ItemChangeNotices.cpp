/*
 * Holds back the latest bag change until a different one or a zero-delay timer sends it on to the
 * listeners.
 */
#include "client/game/bag/ItemChangeNotices.h"

#include "client/systool/TimerQuest.h"

namespace ostrel {

void ItemChangeNotices::Notice(const ItemChange& change) {
  if (pending_ && *pending_ == change && timer_.IsActive()) return;
  if (pending_) {
    // The new change is stored before the earlier one goes out, so a listener that calls Notice
    // finds it pending.
    const ItemChange earlier = *std::exchange(pending_, change);
    listeners_.Emit(earlier);
  } else {
    pending_ = change;
  }
  if (timer_.IsActive()) return;
  if (GlobalTimerQuest == nullptr) return DeliverPending();
  timer_ = GlobalTimerQuest->AddDelayTimer([this] { DeliverPending(); }, 0);
}

void ItemChangeNotices::DeliverPending() {
  timer_.Reset();
  if (const std::optional<ItemChange> change = std::exchange(pending_, std::nullopt)) listeners_.Emit(*change);
}

}  // namespace ostrel
