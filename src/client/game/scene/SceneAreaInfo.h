#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "client/protocolcommon/protocol/ServerTableMessages.h"
#include "engine/Color.h"

namespace ostrel {

// The area that the main role stands in: its name and the MapAreaAttribute ids that hold there.
struct AreaInfo {
  std::string area_name;
  std::set<int> attr_t;
};

// A named area of a scene, as the map window and the main screen show it.
struct SceneArea {
  std::string area_name;
  std::vector<AreaPoint> point_list;  // A polygon of tiles.
  int center_x = 0;
  int center_y = 0;
  bool is_danger = false;
  Color3B name_color;
};

// The areas of one scene: the one that covers what no other area does, and the others in the server's order.
struct SceneAreas {
  SceneArea default_area;
  std::vector<SceneArea> area_list;
};

// The three points by which the server marks a scene's default area.
inline constexpr std::array<AreaPoint, 3> MAP_AREA_DEFAULT_PARAM{{{0, 0}, {0, 0}, {0, 0}}};

}  // namespace ostrel
