#pragma once

#include <memory>
#include <utility>

namespace ostrel {

// The state that a registered callback shares with its Subscription. Its source skips, and later drops,
// a slot that is no longer active, so the two may be destroyed in either order.
struct Slot {
  bool active = true;
};

// Keeps a callback (an event binding, a timer, an observer) registered for as long as it lives.
// Assigning another subscription ends the one held before.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<Slot> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // True while the callback may still be called.
  bool IsActive() const {
    const auto slot = slot_.lock();
    return slot && slot->active;
  }

  void Reset() {
    if (const auto slot = slot_.lock()) slot->active = false;
    Detach();
  }

  // Leaves the callback registered without an owner. Only for callbacks that point at nothing that can
  // die before their source, or that are guarded by a Lifetime.
  void Detach() { slot_.reset(); }

  const std::weak_ptr<Slot>& slot() const { return slot_; }

 private:
  std::weak_ptr<Slot> slot_;
};

}  // namespace ostrel
