#pragma once

#include <span>

#include "engine/Geometry.h"

// The game's tests and operations on rectangles and polygons. An edge counts as inside.
namespace ostrel::GameMath {

bool IsInRect(double p_x, double p_y, double r_x, double r_y, double r_w, double r_h);
bool GetPointIsInRect(double x, double y, const Rect& rect);

// On each axis, from the earlier start to the end of the rectangle that starts later (the first one when
// they start together). So it is the bounding box only when neither span lies within the other.
Rect GetRectMerge(const Rect& rect1, const Rect& rect2);

// The part of `rect1` that lies beside, or above or below, `rect2`; all of it when they start together.
Rect TrimRectInHorizontal(const Rect& rect1, const Rect& rect2);
Rect TrimRectInVertical(const Rect& rect1, const Rect& rect2);

// Exact for convex polygons. Fewer than three points hold nothing.
bool IsInPolygon(std::span<const Vec2> points, Vec2 point);

}  // namespace ostrel::GameMath
