#pragma once

// The rules of the small parts of the main screen that need no nodes: the experience texts, the role's map
// area and the joystick's step.

#include <cstdint>
#include <optional>
#include <string>

#include "client/ports/SceneAreas.h"
#include "engine/Geometry.h"

namespace ostrel::MainuiSmallRules {

// 100 × cur ÷ max, at most 100; none when max is 0 or less.
std::optional<double> ExpPercent(uint64_t cur, uint64_t max);
// "EXP: 50/200".
std::string ExpAmountText(uint64_t cur, uint64_t max);
// "(25%)", "(12.5%)", "(33.33%)": cut, not rounded, to two decimals, without trailing zeros.
std::string ExpPercentText(double percent);

// The first area whose polygon holds the tile, else the default area.
const SceneArea& FindArea(const SceneAreaInfo& info, Vec2 tile);

// The joystick's offset past the dead zone as a step of -1, 0 or 1 on each axis; none within the dead zone.
std::optional<Vec2> JoystickStep(Vec2 offset);

}  // namespace ostrel::MainuiSmallRules
