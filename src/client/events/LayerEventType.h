#pragma once

#include "client/systool/EventId.h"
#include "engine/input/Touch.h"

// The input that reaches the main stage.
namespace ostrel::LayerEventType {

// The phases of a touch that no interface widget took.
inline constexpr EventId<Touch> TOUCH_BEGAN;
inline constexpr EventId<Touch> TOUCH_MOVED;
inline constexpr EventId<Touch> TOUCH_ENDED;
inline constexpr EventId<Touch> TOUCH_CANCELLED;

inline constexpr EventId<int> KEYBOARD_RELEASED;  // The key code.
inline constexpr EventId<double, double, double> ACCELEROMETER;

// A swipe across the world, by its direction (GameMath::DirRight, DirDown, DirLeft or DirUp). The scene
// controller fires it.
inline constexpr EventId<int> LINE_GESTURE;

}  // namespace ostrel::LayerEventType
