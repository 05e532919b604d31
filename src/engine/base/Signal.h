#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace ostrel {

// A list of observers, called in the order they connected. A handler may connect, disconnect, emit again
// or destroy the signal: one disconnected during an emission is not called, one connected during it waits
// for the next. A handler may be connected under a key, its owner's identity: a second connection under a key
// that is connected already adds no handler, and ending any subscription of that key ends the handler.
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

  Subscription Connect(Handler handler, const void* key = nullptr) {
    if (!handler) return {};
    if (key != nullptr) {
      const auto same =
          std::ranges::find_if(*slots_, [key](const auto& slot) { return slot->active && slot->key == key; });
      if (same != slots_->end()) return Subscription(*same);
    }
    // An emission in progress shares the list and must not see it change.
    if (slots_.use_count() > 1) slots_ = std::make_shared<Slots>(*slots_);
    std::erase_if(*slots_, [](const auto& slot) { return !slot->active; });
    slots_->push_back(std::make_shared<HandlerSlot>(std::move(handler), key));
    return Subscription(slots_->back());
  }

  // Ends the handler connected under `key`; an unknown key, or none, is ignored.
  void Disconnect(const void* key) {
    if (key == nullptr) return;
    for (const auto& slot : *slots_) {
      if (slot->key == key) slot->active = false;
    }
  }

  // The handlers still connected.
  int Count() const {
    return static_cast<int>(std::ranges::count_if(*slots_, [](const auto& slot) { return slot->active; }));
  }

  void Emit(const Args&... args) const {
    const std::shared_ptr<const Slots> slots = slots_;
    for (const auto& slot : *slots) {
      if (slot->active) slot->handler(args...);
    }
  }

 private:
  struct HandlerSlot : Slot {
    HandlerSlot(Handler function, const void* owner) : handler(std::move(function)), key(owner) {}
    Handler handler;
    const void* key;
  };
  using Slots = std::vector<std::shared_ptr<HandlerSlot>>;

  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace ostrel
