/*
 * Pins the conventions of the direction, angle, rounding, distance, random and number-text helpers
 * at their borders, mostly through tables of inputs and expected results. The tests do not depend
 * on each other; the random one seeds the generator itself.
 */
#include "client/systool/GameMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace ostrel::GameMath {
namespace {

TEST(GameMathTest, EveryStepFacesItsOwnDirection) {
  for (int dir = DirUp; dir <= DirUpLeft; ++dir) {
    EXPECT_EQ(GetDirectionNumber(DirOffset[dir].x, DirOffset[dir].y), dir);
  }
  // atan2 turns x = -0.0 with y = 0 into 180 degrees, so a zero step must face right whatever the
  // sign of its zero.
  EXPECT_EQ(GetDirectionNumber(-0.0, 0), DirRight);
}

TEST(GameMathTest, ASectorIncludesOnlyItsLowerBound) {
  // A sector is 45 degrees wide around its direction, so the right one runs from 337.5 across 0 to
  // just below 22.5. Angles wrap: 900 is two turns and 180, which is left.
  const std::pair<double, int> cases[] = {{22.4, DirRight},      {22.5, DirUpRight}, {67.5, DirUp},
                                          {337.4, DirDownRight}, {337.5, DirRight},  {360, DirRight},
                                          {-90, DirDown},        {900, DirLeft},     {NAN, DirRight}};
  for (const auto& [angle, dir] : cases) EXPECT_EQ(Angle2DirNumber(angle), dir) << angle;
}

TEST(GameMathTest, NormalizesAngles) {
  // A positive whole turn stays 360, while -360 becomes 0.
  const std::pair<double, double> cases[] = {{0, 0}, {720, 360}, {-360, 0}, {-90, 270}, {361, 1}};
  for (const auto& [angle, normal] : cases) EXPECT_EQ(NormalizeAngle(angle), normal) << angle;
}

TEST(GameMathTest, MirrorsTheDirectionsThatFaceLeft) {
  const int drawn_as[] = {0, 1, 2, 3, 4, DirDownRight, DirRight, DirUpRight};
  for (int dir = DirUp; dir <= DirUpLeft; ++dir) {
    const auto [res_dir, is_flip] = GetResDirNumAndFlipFlag(dir);
    EXPECT_EQ(res_dir, drawn_as[dir]);
    EXPECT_EQ(is_flip, dir > DirDown);
  }
}

TEST(GameMathTest, HalvesRoundUp) {
  EXPECT_EQ(Round(2.5), 3);
  // Halves go up, not away from zero.
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(1e300), 0);
}

TEST(GameMathTest, DistancesAreSquaredUnlessAsked) {
  EXPECT_EQ(GetDistance(1, 2, 4, 6), 25);
  EXPECT_EQ(GetDistance(1, 2, 4, 6, true), 5);
}

TEST(GameMathTest, RandCoversBothBoundsAndRepeatsForASeed) {
  const auto draw = [] {
    SeedRandom(7);
    std::vector<int> draws(100);
    // The bounds are given in reverse, and both must still occur.
    for (int& value : draws) value = Rand(2, -1);
    return draws;
  };
  const std::vector<int> draws = draw();
  EXPECT_EQ(std::set(draws.begin(), draws.end()), (std::set{-1, 0, 1, 2}));
  EXPECT_EQ(draw(), draws);
}

TEST(GameMathTest, GroupsDigitsInThrees) {
  EXPECT_EQ(FormatNum(999), "999");
  // Six digits get no comma in front, nor directly behind a minus sign.
  EXPECT_EQ(FormatNum(100000), "100,000");
  EXPECT_EQ(FormatNum("1000000"), "1,000,000");
  EXPECT_EQ(FormatNum(-100000), "-100,000");
}

}  // namespace
}  // namespace ostrel::GameMath
