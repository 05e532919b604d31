#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

// The bridge of named calls to the device (channel service, notifications, voice recording) and of named
// events from it. This base is a device that offers no function.
class PlatformBinder : public Singleton<PlatformBinder> {
 public:
  using Handler = std::function<bool(const std::string& param)>;

  // Raised on every change of the device's battery level, with the percentage as its text.
  static constexpr std::string_view EVENT_BATTERY_CHANGE = "event_battery_change";

  struct Event {
    std::string name;
    std::string param;
  };

  PlatformBinder() : Singleton(this, "PlatformBinder") {}
  virtual ~PlatformBinder() = default;

  // Runs the device's function and answers its text; empty when the device has no such function.
  std::string JsonCall(const std::string& name, const std::string& first = {},
                       const std::string& second = {}) {
    return CallDevice(name, first, second);
  }

  // Replaces the handler of a device event; an empty one removes it.
  void JsonBind(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

  // The device's side: calls the event's handler. False when it has none.
  bool RaiseEvent(const std::string& name, const std::string& param) {
    const Handler handler = handlers_[name];  // A copy, since it may rebind its own name.
    return handler && handler(param);
  }

  // The same in the next frame, when the host calls RaisePostedEvents.
  void PostEvent(Event event) { posted_.push_back(std::move(event)); }
  void RaisePostedEvents() {
    for (const Event& event : std::exchange(posted_, {})) RaiseEvent(event.name, event.param);
  }

  // Called by the host when a run ends.
  void UnbindAll() {
    handlers_.clear();
    posted_.clear();
  }

 protected:
  virtual std::string CallDevice(const std::string& /*name*/, const std::string& /*first*/,
                                 const std::string& /*second*/) {
    return {};
  }

 private:
  std::map<std::string, Handler> handlers_;
  std::vector<Event> posted_;
};

}  // namespace ostrel
