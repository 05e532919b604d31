#pragma once

#include "engine/Geometry.h"

namespace ostrel {

enum class XuiTouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

// One finger, or the mouse. Its points are design points on the screen.
struct Touch {
  int getId() const { return id; }
  Vec2 getStartLocation() const { return start; }
  Vec2 getPreviousLocation() const { return previous; }
  Vec2 getLocation() const { return location; }
  Vec2 getDelta() const { return location - previous; }

  int id = 0;
  Vec2 start;
  Vec2 previous;
  Vec2 location;
};

// The keys that the engine and the client act on; a backend passes any other by a code of its own.
namespace KeyCode {
inline constexpr int BACK = 6;  // The device's back key, or Escape.
inline constexpr int BACKSPACE = 7;
inline constexpr int ENTER = 10;
inline constexpr int F1 = 47;
}  // namespace KeyCode

}  // namespace ostrel
