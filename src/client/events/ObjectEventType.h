#pragma once

#include <cstdint>

#include "client/systool/EventId.h"

namespace ostrel {
class SceneObj;
}

// The events of the objects in the scene.
namespace ostrel::ObjectEventType {

inline constexpr EventId<> MAIN_ROLE_APPERANCE_CHANGE;
// An object has entered the scene's registry.
inline constexpr EventId<SceneObj&> OBJ_CREATE;
// An object has left the scene's registry and is destroyed right after the handlers return.
inline constexpr EventId<SceneObj&> OBJ_DELETE;
// A character has entered its dead state: its object id.
inline constexpr EventId<int64_t> OBJ_DEAD;
// The main role has entered another tile: its x and y.
inline constexpr EventId<int, int> MAIN_ROLE_POS_CHANGE;

}  // namespace ostrel::ObjectEventType
