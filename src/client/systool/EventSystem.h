#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "client/systool/EventId.h"
#include "client/systool/Runner.h"
#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The event bus by which features tell each other of changes.
class EventSystem : public Singleton<EventSystem>, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 3;

  EventSystem();

  // The handler stays bound for as long as the answer lives.
  template <class... Args>
  Subscription Bind(const EventId<Args...>& event_id, typename Signal<Args...>::Handler event_func) {
    std::shared_ptr<void>& event = events_[&event_id];
    if (!event) event = std::make_shared<Signal<Args...>>();
    return static_cast<Signal<Args...>*>(event.get())->Connect(std::move(event_func));
  }

  void UnBind(Subscription& event_handle) { event_handle.Reset(); }

  // Calls the bound handlers at once, on the caller's stack.
  template <class... Args>
  void Fire(const EventId<Args...>& event_id, const std::type_identity_t<Args>&... args) {
    if (const auto* event = Find(event_id)) event->Emit(args...);
  }

  // Fires with copies of the arguments at the bus's next update. An id never bound so far is dropped.
  template <class... Args>
  void FireNextFrame(const EventId<Args...>& event_id, const std::type_identity_t<Args>&... args) {
    if (const auto* event = Find(event_id)) pending_.push_back([event, args...] { event->Emit(args...); });
  }

  void Update(double now_time, double elapse_time) override;

 private:
  template <class... Args>
  const Signal<Args...>* Find(const EventId<Args...>& event_id) const {
    const auto found = events_.find(&event_id);
    return found == events_.end() ? nullptr : static_cast<const Signal<Args...>*>(found->second.get());
  }

  std::unordered_map<const void*, std::shared_ptr<void>> events_;  // Id to the Signal of its arguments.
  std::vector<std::function<void()>> pending_;
};

inline EventSystem* const& GlobalEventSystem = EventSystem::Instance;

}  // namespace ostrel
