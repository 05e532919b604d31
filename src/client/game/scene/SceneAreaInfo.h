#pragma once

#include <array>

#include "client/ports/SceneAreas.h"
#include "protocolcommon/protocol/ServerTableMessages.h"

namespace ostrel {

// The three points by which the server marks a scene's default area.
inline constexpr std::array<AreaPoint, 3> MAP_AREA_DEFAULT_PARAM{{{0, 0}, {0, 0}, {0, 0}}};

}  // namespace ostrel
