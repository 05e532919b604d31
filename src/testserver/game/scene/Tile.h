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

// The tile one step from `from` in direction `dir`; nothing for a direction outside 0 to 7.
constexpr std::optional<Tile> StepFrom(Tile from, int dir) {
  constexpr std::array<Tile, DIR_COUNT> OFFSETS{
      {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
  if (dir < 0 || dir >= DIR_COUNT) return std::nullopt;
  return Tile{from.x + OFFSETS[dir].x, from.y + OFFSETS[dir].y};
}

// How many steps apart two tiles are when every step may go slant.
constexpr int StepsApart(Tile a, Tile b) {
  const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
  const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
  return dx > dy ? dx : dy;
}

}  // namespace ostrel::testserver
