/*
 * Turns vectors and angles into one of eight directions, and supplies rounding, random numbers,
 * distances and digit grouping. A vector becomes radians, then degrees, then a sector, so the
 * direction functions share the same arithmetic. The random functions draw from one generator,
 * which SeedRandom restarts for both.
 */
#include "client/systool/GameMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/base/Text.h"

namespace ostrel::GameMath {
namespace {

constexpr double FULL_TURN = 360;
constexpr double HALF_TURN = FULL_TURN / 2;
constexpr double SECTOR = FULL_TURN / DIR_COUNT;
constexpr size_t DIGIT_GROUP = 3;

std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

}  // namespace

int GetDirectionNumber(double x, double y) {
  if (x == 0 && y == 0) return DirRight;  // atan2 would turn a negative zero to the left.
  return Radian2DirNumber(std::atan2(y, x));
}

int Radian2DirNumber(double radian) {
  return Angle2DirNumber(ToDegrees(radian));
}

int Angle2DirNumber(double angle) {
  // Sectors count anticlockwise from right, directions clockwise from up.
  const int sector = ToInt((NormalizeAngle(angle) + SECTOR / 2) / SECTOR).value_or(0);
  // An angle of 350 falls in sector 8, a full turn, and (2 - 8 + 8) % 8 brings it back to right.
  return (DirRight - sector + DIR_COUNT) % DIR_COUNT;
}

ResDir GetResDirNumAndFlipFlag(int dir_number) {
  // Mirrors 5, 6 and 7 to 3, 2 and 1.
  const bool faces_left = dir_number >= DirDownLeft && dir_number <= DirUpLeft;
  return {faces_left ? DIR_COUNT - dir_number : dir_number, faces_left};
}

double ToRadians(double angle) {
  return angle * (std::numbers::pi / HALF_TURN);
}

double ToDegrees(double radian) {
  return radian * (HALF_TURN / std::numbers::pi);
}

double NormalizeAngle(double angle) {
  const double rest = std::fmod(angle, FULL_TURN);
  if (rest == 0) return angle > 0 ? FULL_TURN : 0;
  // fmod keeps the sign of the angle: -90 stays -90 and becomes 270.
  return rest < 0 ? rest + FULL_TURN : rest;
}

int64_t Round(double x) {
  return ToInt64(std::floor(x + 0.5)).value_or(0);
}

int Rand(int bound1, int bound2) {
  // The distribution requires its lower bound first.
  return std::uniform_int_distribution<int>(std::min(bound1, bound2), std::max(bound1, bound2))(Generator());
}

double RandFraction() {
  return std::uniform_real_distribution<double>(0, 1)(Generator());
}

void SeedRandom(uint32_t seed) {
  Generator().seed(seed);
}

double GetDistance(double p1x, double p1y, double p2x, double p2y, bool need_sqrt) {
  const double squared = (p1x - p2x) * (p1x - p2x) + (p1y - p2y) * (p1y - p2y);
  return need_sqrt ? std::sqrt(squared) : squared;
}

std::string FormatNum(std::string_view str) {
  std::string text(str);
  const size_t first_digit = str.starts_with('-') ? 1 : 0;
  // Goes from the end, so that an inserted comma does not shift the places still to come:
  // "-1234567" gets commas at 5, then 2.
  for (size_t end = text.size(); end > first_digit + DIGIT_GROUP; end -= DIGIT_GROUP) {
    text.insert(end - DIGIT_GROUP, ",");
  }
  return text;
}

std::string FormatNum(int64_t number) {
  return FormatNum(std::to_string(number));
}

}  // namespace ostrel::GameMath
