#pragma once

#include "client/systool/EventId.h"

namespace ostrel {
struct MapAreaAttr;
}

// The events of the scene.
namespace ostrel::SceneEventType {

// A scene change begins: scene id, scene type, dungeon id.
inline constexpr EventId<int, int, int> SCENE_LOADING_STATE_ENTER;
// The new scene has finished loading.
inline constexpr EventId<> SCENE_LOADING_STATE_QUIT;
// The new scene has been entered: the old and the new scene type.
inline constexpr EventId<int, int> SCENE_CHANGE_COMPLETE;
// The server has reported the main role's area: the current and the previous record.
inline constexpr EventId<MapAreaAttr, MapAreaAttr> SCENE_AREA_ATTR_CHANGE;

}  // namespace ostrel::SceneEventType
