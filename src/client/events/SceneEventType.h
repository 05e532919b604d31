#pragma once

#include "client/systool/EventId.h"

// The events of the scene.
namespace ostrel::SceneEventType {

// A scene change begins: scene id, scene type, dungeon id.
inline constexpr EventId<int, int, int> SCENE_LOADING_STATE_ENTER;
// The new scene has finished loading.
inline constexpr EventId<> SCENE_LOADING_STATE_QUIT;
// The new scene has been entered: the old and the new scene type.
inline constexpr EventId<int, int> SCENE_CHANGE_COMPLETE;

}  // namespace ostrel::SceneEventType
