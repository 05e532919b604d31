#pragma once

#include "engine/Geometry.h"

// Where the cells of the skill dial stand and how a finger turns it. Angles are degrees counter-clockwise
// from the right, around the dial's centre.
namespace ostrel::SkillDialGeometry {

inline constexpr int CELL_COUNT = 8;
inline constexpr double ANGLE_INTERVAL = 22.5;
inline constexpr double RADIUS = 215;
inline constexpr double MAX_ANGLE = 0;
inline constexpr double MIN_ANGLE = -(CELL_COUNT * ANGLE_INTERVAL - 90);
inline constexpr double DRAG_ANGLE = 3;  // A turn from here on is no tap.

// The own angle of cell 1 to 8.
double CellAngle(int index);
// Into 0 to 360: an angle above 360 loses 360 until it is at most 360, a negative one gains 360.
double Normalize(double angle);
// The centre of a cell at that angle, each coordinate cut down to two decimals.
Vec2 CellPos(double angle);
bool IsVisible(double angle);
// The dial angle after the finger moved by `moved` from a press on the cell whose centre was `start_centre`.
double Turn(double start_dial_angle, Vec2 start_centre, Vec2 moved);
// The resting angle nearest to a released dial; halfway goes to the more negative one.
double Snap(double dial_angle);

}  // namespace ostrel::SkillDialGeometry
