#pragma once

#include "client/systool/EventId.h"

// The events of the objects in the scene.
namespace ostrel::ObjectEventType {

inline constexpr EventId<> MAIN_ROLE_APPERANCE_CHANGE;

}  // namespace ostrel::ObjectEventType
