#pragma once

#include <map>

#include "client/gameui/widgets/BaseCell.h"
#include "engine/Geometry.h"

namespace ostrel {

// Where the cells of the worn equipment stand in a grid of `columns` columns filling a box of `size`, the
// first row at the top: each cell centred in its share of the box. A grid places a cell by its lower-left
// corner, so that corner is what is given.
inline std::map<int, Vec2> WornGridPlaces(Size size, int columns, int count) {
  std::map<int, Vec2> places;
  const int rows = (count + columns - 1) / columns;
  const double column = size.width / columns;
  const double row_height = size.height / rows;
  for (int slot = 0; slot < count; ++slot) {
    const int col = slot % columns, row = slot / columns;
    places[slot] = {column * col + (column - BaseCell::SIZE) / 2,
                    size.height - row_height * (row + 1) + (row_height - BaseCell::SIZE) / 2};
  }
  return places;
}

}  // namespace ostrel
