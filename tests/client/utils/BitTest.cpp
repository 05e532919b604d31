/*
 * Checks the conversions between numbers and lists of bits, in both orders and widths, and the
 * 64-bit helpers at the edges of their ranges.
 */
#include "client/utils/Bit.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::bit {
namespace {

std::string Digits(const BitArray& bits) {
  std::string digits;
  for (const uint8_t entry : bits) digits += entry ? '1' : '0';
  return digits;
}

TEST(BitTest, ListsBitsInEitherOrder) {
  EXPECT_EQ(Digits(d2b(6)), std::string(29, '0') + "110");
  EXPECT_EQ(Digits(d2b_s2l(6, true)), "011" + std::string(61, '0'));
  EXPECT_EQ(Digits(d2b(-2)), std::string(31, '1') + "0");
}

TEST(BitTest, ReadsListsBackUnsigned) {
  EXPECT_EQ(b2d(d2b(-2)), 4294967294u);
  // Lowest bit first: 1 + 2 + 8 = 11.
  EXPECT_EQ(b2d_s2l(BitArray{1, 1, 0, 1}), 11u);
  const auto [high, low] = b2ll(ll2b(3, -1));
  EXPECT_EQ(high, 3u);
  EXPECT_EQ(low, 4294967295u);
  EXPECT_EQ(b2ll(BitArray{1}).low, 0u);
}

TEST(BitTest, WorksOnWhole64BitValues) {
  // The low half must not spread its sign into the high half.
  EXPECT_EQ(merge64(-1, 5), 0x5'FFFF'FFFF);
  EXPECT_EQ(_rshift(0x5'0000'0007, 32), 5);
  // C++ leaves shifts by 64 or by a negative count undefined; these give 0.
  EXPECT_EQ(_lshift(1, 64), 0);
  EXPECT_EQ(_rshift(1, -1), 0);
}

}  // namespace
}  // namespace ostrel::bit
