#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace ostrel {

// A list of observers, called in the order they connected. A handler may connect, disconnect, emit again
// or destroy the signal: one disconnected during an emission is not called, one connected during it waits
// for the next.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (const auto& slot : *slots_) slot->active = false;
  }

  Subscription Connect(Handler handler) {
    if (!handler) return {};
    // An emission in progress shares the list and must not see it change.
    if (slots_.use_count() > 1) slots_ = std::make_shared<Slots>(*slots_);
    std::erase_if(*slots_, [](const auto& slot) { return !slot->active; });
    slots_->push_back(std::make_shared<HandlerSlot>(std::move(handler)));
    return Subscription(slots_->back());
  }

  void Emit(const Args&... args) const {
    const std::shared_ptr<const Slots> slots = slots_;
    for (const auto& slot : *slots) {
      if (slot->active) slot->handler(args...);
    }
  }

 private:
  struct HandlerSlot : Slot {
    explicit HandlerSlot(Handler function) : handler(std::move(function)) {}
    Handler handler;
  };
  using Slots = std::vector<std::shared_ptr<HandlerSlot>>;

  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace ostrel
