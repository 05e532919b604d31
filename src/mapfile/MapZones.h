#pragma once

namespace ostrel {

// The zone value of a tile, as map files give it. A tile in a shadow area holds its kind plus
// ZoneType::ShadowDelta, so every value from ZoneType::ShadowBegin on is a shadow tile.
inline constexpr int ZONE_TYPE_NORMAL = 0;
inline constexpr int ZONE_TYPE_BLOCK = 1;  // Impassable.
inline constexpr int ZONE_TYPE_SAFE = 2;   // Nobody fights there.

namespace ZoneType {
inline constexpr int ShadowBegin = 8;
inline constexpr int ShadowDelta = ShadowBegin;
}  // namespace ZoneType

// The largest value that a map file may give a tile.
inline constexpr int ZONE_VALUE_MAX = ZoneType::ShadowBegin + ZoneType::ShadowDelta - 1;

constexpr bool IsBlockZone(int zone) {
  return zone == ZONE_TYPE_BLOCK || zone == ZONE_TYPE_BLOCK + ZoneType::ShadowDelta;
}

// A tile of the map in pixels. Tile (0, 0) covers the world from (0, 0) to (MAP_TILE_WIDTH, MAP_TILE_HEIGHT).
inline constexpr int MAP_TILE_WIDTH = 64;
inline constexpr int MAP_TILE_HEIGHT = 32;

// The side of one map picture in pixels.
inline constexpr int MAP_PICTURE_SIDE = 512;

}  // namespace ostrel
