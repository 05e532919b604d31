/*
 * Checks the rectangle and polygon helpers where they are easiest to get wrong: on edges, under
 * rounding, and for rectangles that start together or lie apart.
 */
#include "client/systool/Shapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel::GameMath {
namespace {

TEST(ShapesTest, AnEdgeIsInside) {
  EXPECT_TRUE(IsInRect(4, 6, 1, 2, 3, 4));
  EXPECT_FALSE(IsInRect(4.1, 6, 1, 2, 3, 4));

  const std::vector<Vec2> triangle = {{0, 0}, {4, 0}, {0, 4}};
  // (2, 2) lies exactly on the slanted edge x + y = 4. Two corners enclose nothing, not even a
  // point between them.
  EXPECT_TRUE(IsInPolygon(triangle, {2, 2}));
  EXPECT_FALSE(IsInPolygon(triangle, {2, 2.01}));
  EXPECT_FALSE(IsInPolygon(std::span(triangle).first(2), {1, 0}));
}

TEST(ShapesTest, RoundingDoesNotPushAPointOutOfAPolygon) {
  const std::vector<Vec2> square = {{0.1, 0.1}, {1.3, 0.1}, {1.3, 1.3}, {0.1, 1.3}};
  for (double x = 0.2; x < 1.25; x += 0.01) EXPECT_TRUE(IsInPolygon(square, {x, 1.4 - x})) << x;
}

TEST(ShapesTest, AMergeEndsWithTheRectangleThatStartsLater) {
  EXPECT_EQ(GetRectMerge({0, 5, 4, 4}, {2, 1, 6, 3}), Rect(0, 1, 8, 8));
  // The later start decides the end, even if the other rectangle reaches farther: y ends at 1 + 3
  // = 4, not at 9.
  EXPECT_EQ(GetRectMerge({0, 0, 4, 9}, {0, 1, 6, 3}), Rect(0, 0, 4, 4));
}

TEST(ShapesTest, TrimsOnOneAxis) {
  // The trimmed span is 10 to 20 and the other is 5 long: from 14 it leaves 10 to 14, from 8 it
  // leaves 13 to 20. With no overlap or an equal start nothing is cut.
  const struct {
    double other_start, start, length;
  } cases[] = {{14, 10, 4}, {30, 10, 10}, {8, 13, 7}, {0, 10, 10}, {10, 10, 10}};
  for (const auto& [other_start, start, length] : cases) {
    EXPECT_EQ(TrimRectInHorizontal({10, 1, 10, 2}, {other_start, 0, 5, 9}), Rect(start, 1, length, 2));
    EXPECT_EQ(TrimRectInVertical({1, 10, 2, 10}, {0, other_start, 9, 5}), Rect(1, start, 2, length));
  }
}

}  // namespace
}  // namespace ostrel::GameMath
