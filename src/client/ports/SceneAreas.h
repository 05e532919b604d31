#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace ostrel {

// One named area of a scene's map: a polygon of tile points.
struct SceneArea {
  std::string area_name;
  std::vector<Vec2> point_list;
  bool is_danger = false;
  Color3B name_color;  // Red for a danger area, green otherwise.
};

// A scene's areas as the server lists them: where no area's polygon holds a tile, the default area does.
struct SceneAreaInfo {
  SceneArea default_area;
  std::vector<SceneArea> area_list;
};

// The area the main role stands in as the server reports it: its name and its attributes (a
// MapAreaAttribute to its flag).
struct MapAreaAttr {
  std::string area_name;
  std::map<int, int> attr_t;
};

}  // namespace ostrel
