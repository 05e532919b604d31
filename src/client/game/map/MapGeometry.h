#pragma once

#include <cmath>

#include "engine/Geometry.h"
#include "native/map/PathFinder.h"

namespace ostrel {

// How a scene's tiles lie on the map window's picture. The picture (its unscaled size in pixels) is scaled by
// `map_scale` to fit the window's box; a scene drawn on part of another scene's pictures covers only the
// share `scale_x` × `scale_y` of it. Map points are measured from the map area's lower left corner.
struct MapGeometry {
  double picture_w = 0;  // Unscaled picture size; 0 until a picture has loaded.
  double picture_h = 0;
  int logic_w = 0;  // The current scene's size in tiles.
  int logic_h = 0;
  double map_scale = 1;
  double scale_x = 0;
  double scale_y = 0;

  // The map point of a tile; (-1, -1) without a picture or a map size.
  Vec2 ToLittle(double x, double y) const {
    if (picture_w <= 0 || picture_h <= 0 || logic_w <= 0 || logic_h <= 0) return {-1, -1};
    return {x * picture_w / logic_w * map_scale * scale_x, y * picture_h / logic_h * map_scale * scale_y};
  }

  // The tile under a map point; (-1, -1) before a picture has loaded.
  TilePoint ToScene(double x, double y) const {
    if (picture_w <= 0 || picture_h <= 0 || map_scale <= 0 || scale_x <= 0 || scale_y <= 0) return {-1, -1};
    return {static_cast<int>(std::floor(x * logic_w / picture_w / map_scale / scale_x + 0.5)),
            static_cast<int>(std::floor(y * logic_h / picture_h / map_scale / scale_y + 0.5))};
  }
};

}  // namespace ostrel
