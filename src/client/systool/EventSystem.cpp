#include "client/systool/EventSystem.h"

#include <utility>

namespace ostrel {

EventSystem::EventSystem() : Singleton(this, "EventSystem") {
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

void EventSystem::Update(double /*now_time*/, double /*elapse_time*/) {
  // Firings queued by these handlers wait for the next frame.
  for (const auto& fire : std::exchange(pending_, {})) fire();
}

}  // namespace ostrel
