#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "protocolcommon/MessageInfo.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"

namespace ostrel {

// Base of the part of a feature that talks to the server and to the other features. Whatever a controller
// registers or binds through it ends when the controller does.
class BaseController {
 public:
  BaseController() = default;
  BaseController(const BaseController&) = delete;
  BaseController& operator=(const BaseController&) = delete;
  virtual ~BaseController();

  // Has every arriving `M` handed to a method of this controller, `void OnX(const M&)`, or to any callable of
  // that form. The message is the pool's object, so a handler copies what it keeps. Of two registrations of
  // one type the first stays.
  template <class M, class Ctrl>
  void RegisterProtocol(void (Ctrl::*handler)(const M&)) {
    RegisterProtocol<M>(
        [self = static_cast<Ctrl*>(this), handler](const M& message) { (self->*handler)(message); });
  }
  template <class M, std::invocable<const M&> Handler>
  void RegisterProtocol(Handler handler) {
    Register(InfoOf<M>(), [handler](const void* message) { handler(*static_cast<const M*>(message)); });
  }
  // Only takes the type in the pool; its messages are logged as unknown.
  template <class M>
  void RegisterProtocol() {
    Register(InfoOf<M>(), {});
  }

  // The answer is needed only to UnBind early.
  template <class... Args>
  Subscription& Bind(const EventId<Args...>& event_id, typename Signal<Args...>::Handler event_func) {
    return bindings_.emplace_back(GlobalEventSystem->Bind(event_id, std::move(event_func)));
  }
  void UnBind(Subscription& event_handle) { event_handle.Reset(); }

  template <class... Args>
  void Fire(const EventId<Args...>& event_id, const std::type_identity_t<Args>&... args) {
    GlobalEventSystem->Fire(event_id, args...);
  }
  template <class... Args>
  void FireNextFrame(const EventId<Args...>& event_id, const std::type_identity_t<Args>&... args) {
    GlobalEventSystem->FireNextFrame(event_id, args...);
  }

  // A binding that drops the firings within `interval` seconds of the last one it let through, so with 0 it
  // runs at most once a frame. It replaces an earlier such binding of the event.
  template <class... Args>
  void RegisterGlobalEvent(const EventId<Args...>& event_id, typename Signal<Args...>::Handler callback,
                           double interval = 0) {
    event_map_[&event_id] = GlobalEventSystem->Bind(
        event_id, [callback = std::move(callback), interval,
                   last_time = -std::numeric_limits<double>::infinity()](const Args&... args) mutable {
          if (Status.NowTime - last_time <= interval) return;
          last_time = Status.NowTime;
          callback(args...);
        });
  }

  // Result codes are shown by the handlers of their messages; nothing is ever routed to such a callback.
  void RegisterErrNumCallback(int /*err_num*/, const std::function<void()>& /*callback*/) {}

 private:
  template <class M>
  static const MessageInfo& InfoOf() {
    static_assert(M::DIRECTION == MessageDirection::TO_CLIENT, "only messages from the server have handlers");
    return MESSAGE_INFO<M>;
  }

  void Register(const MessageInfo& info, std::function<void(const void*)> handler);

  std::vector<uint16_t> msg_types_;
  std::list<Subscription> bindings_;
  std::unordered_map<const void*, Subscription> event_map_;
};

}  // namespace ostrel
