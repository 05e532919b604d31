#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The maths that the whole client shares: directions, rounding, chance, distances and number texts.
// x grows to the right and y upward. Formulas are in Expression.h, rectangles and polygons in Shapes.h.
namespace ostrel::GameMath {

// Facing directions, clockwise from up. Scene objects and the server use these numbers.
inline constexpr int DirUp = 0;
inline constexpr int DirUpRight = 1;
inline constexpr int DirRight = 2;
inline constexpr int DirDownRight = 3;
inline constexpr int DirDown = 4;
inline constexpr int DirDownLeft = 5;
inline constexpr int DirLeft = 6;
inline constexpr int DirUpLeft = 7;
inline constexpr int DIR_COUNT = 8;

// Facings of preview models.
inline constexpr int MDirUp = 0;
inline constexpr int MDirRight = 2;
inline constexpr int MDirDown = 4;
inline constexpr int MDirLeft = 3;

struct DirStep {
  int x = 0;
  int y = 0;
};

// One tile's step by direction. Check a direction from the server with IsValidDir before indexing.
inline constexpr std::array<DirStep, DIR_COUNT> DirOffset{
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

constexpr bool IsValidDir(int dir_number) {
  return dir_number >= DirUp && dir_number <= DirUpLeft;
}

// The direction nearest to a vector or an angle; 0 degrees is right and 90 up. The null vector faces right.
int GetDirectionNumber(double x, double y);
int Radian2DirNumber(double radian);
int Angle2DirNumber(double angle);

struct ResDir {
  int dir_number = DirUp;
  bool is_flip = false;
};

// Animations exist for directions 0 to 4; the three that face left are their mirror images.
ResDir GetResDirNumAndFlipFlag(int dir_number);

double ToRadians(double angle);
double ToDegrees(double radian);

// Degrees brought into 0 to 360, both included: positive whole turns give 360, negative ones 0.
double NormalizeAngle(double angle);

// Halves round up. A number that does not fit gives 0.
int64_t Round(double x);

// Uniform between the two bounds, both included, whichever is smaller.
int Rand(int bound1, int bound2);

// Uniform from 0 up to, but not including, 1.
double RandFraction();

// Makes the client's one random generator repeatable. Unseeded, it differs from run to run.
void SeedRandom(uint32_t seed);

// The squared distance, or the distance itself with `need_sqrt`.
double GetDistance(double p1x, double p1y, double p2x, double p2y, bool need_sqrt = false);

// A whole number with a comma before every group of three digits: "1,000,000".
std::string FormatNum(std::string_view str);
std::string FormatNum(int64_t number);

}  // namespace ostrel::GameMath
