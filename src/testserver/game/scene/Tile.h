#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

namespace ostrel::testserver {

// A tile of a scene's map; x grows to the right and y upward.
struct Tile {
  int x = 0;
  int y = 0;

  auto operator<=>(const Tile&) const = default;
};

// The eight directions, 0 up and then clockwise: the client's own numbering.
inline constexpr int DIR_COUNT = 8;

inline constexpr std::array<Tile, DIR_COUNT> DIR_OFFSETS{
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

// The tile one step from `from` in direction `dir`; nothing for a direction outside 0 to 7.
constexpr std::optional<Tile> StepFrom(Tile from, int dir) {
  if (dir < 0 || dir >= DIR_COUNT) return std::nullopt;
  return Tile{from.x + DIR_OFFSETS[dir].x, from.y + DIR_OFFSETS[dir].y};
}

// The one of the eight directions that leads from `from` most nearly towards `to`, by the signs of the
// offsets; nothing when they are the same tile.
constexpr std::optional<int> DirTowards(Tile from, Tile to) {
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  const Tile step{sign(to.x - from.x), sign(to.y - from.y)};
  for (int dir = 0; dir < DIR_COUNT; ++dir)
    if (DIR_OFFSETS[dir] == step) return dir;
  return std::nullopt;
}

// How many steps apart two tiles are when every step may go slant.
constexpr int StepsApart(Tile a, Tile b) {
  const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
  const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
  return dx > dy ? dx : dy;
}

}  // namespace ostrel::testserver
