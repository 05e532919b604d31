#pragma once

#include <cstdint>

#include "client/systool/EventId.h"

// The events of the objects in the scene.
namespace ostrel::ObjectEventType {

inline constexpr EventId<> MAIN_ROLE_APPERANCE_CHANGE;
// A character has entered its dead state: its object id.
inline constexpr EventId<int64_t> OBJ_DEAD;

}  // namespace ostrel::ObjectEventType
