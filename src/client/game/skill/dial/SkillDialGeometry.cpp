/*
 * Computes cell positions and dial rotation as pure functions without shared state. A drag goes
 * through Turn, and Snap finds the resting angle on release.
 */
#include "client/game/skill/dial/SkillDialGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel::SkillDialGeometry {
namespace {

constexpr double DEGREES = 180 / std::numbers::pi;
constexpr double FIRST_CELL_ANGLE = 90 + ANGLE_INTERVAL / 2;
constexpr double VISIBLE_FROM = 80;  // Exclusive.
constexpr double VISIBLE_TO = 190;   // Inclusive.

double AngleOf(Vec2 point) {
  return std::atan2(point.y, point.x) * DEGREES;
}

// Rounds towards minus infinity, also below zero: cell 1 at 101.25 degrees has x = -41.944, which
// becomes -41.95.
double CutDown(double value) {
  return std::floor(value * 100) / 100;
}

}  // namespace

double CellAngle(int index) {
  return FIRST_CELL_ANGLE + ANGLE_INTERVAL * (index - 1);
}

double Normalize(double angle) {
  while (angle > 360) angle -= 360;
  while (angle < 0) angle += 360;
  return angle;
}

Vec2 CellPos(double angle) {
  const double radians = angle / DEGREES;
  return {CutDown(RADIUS * std::cos(radians)), CutDown(RADIUS * std::sin(radians))};
}

// Of the cells' own angles, 101.25 to 168.75 (cells 1 to 4) pass, while cell 5 at 191.25 does not.
bool IsVisible(double angle) {
  return angle > VISIBLE_FROM && angle <= VISIBLE_TO;
}

double Turn(double start_dial_angle, Vec2 start_centre, Vec2 moved) {
  const double old_dir = AngleOf(start_centre);
  const double new_dir = AngleOf(start_centre + moved);
  double angle = Normalize(start_dial_angle + new_dir - old_dir);
  // Undoes the jump of atan2 at 180 degrees: from -45, a finger going from 179 to -179 gives -403,
  // normalized 317, here -43.
  if (angle > 180) angle -= 360;
  return std::clamp(angle, MIN_ANGLE, MAX_ANGLE);
}

double Snap(double dial_angle) {
  // Flooring keeps the rest positive for negative angles: -30 has rest 15 and goes to -22.5, -40
  // has rest 5 and goes to -45.
  const double rest = dial_angle - std::floor(dial_angle / ANGLE_INTERVAL) * ANGLE_INTERVAL;
  return rest > ANGLE_INTERVAL / 2 ? dial_angle + ANGLE_INTERVAL - rest : dial_angle - rest;
}

}  // namespace ostrel::SkillDialGeometry
