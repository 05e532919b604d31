/*
 * Converts numbers to lists of bits and back, and shifts and joins 64-bit values.
 */
#include "client/utils/Bit.h"

#include <algorithm>

namespace ostrel::bit {
namespace {

constexpr size_t WORD_BITS = 32;
constexpr size_t LONG_BITS = 64;

bool IsShiftCount(int64_t n) {
  // The cast makes a negative count huge, so one comparison rejects both ends.
  return static_cast<uint64_t>(n) < LONG_BITS;
}

}  // namespace

BitArray d2b(int64_t arg, bool is_long, bool isLowToHigh) {
  BitArray bits(is_long ? LONG_BITS : WORD_BITS);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = (arg >> i) & 1;
  // Keeps the sign entry set for a negative number too large for 32 bits.
  if (arg < 0) bits.back() = 1;
  if (!isLowToHigh) std::ranges::reverse(bits);
  return bits;
}

BitArray d2b_s2l(int64_t arg, bool is_long) {
  return d2b(arg, is_long, true);
}

uint32_t b2d(std::span<const uint8_t> arg) {
  uint32_t number = 0;
  // Makes 32 shifts whatever the length, so a short list fills from the top: a single 1 gives
  // 2147483648.
  for (size_t i = 0; i < WORD_BITS; ++i) number = (number << 1) | (i < arg.size() && arg[i] == 1);
  return number;
}

uint32_t b2d_s2l(std::span<const uint8_t> arg) {
  uint32_t number = 0;
  for (size_t i = 0; i < std::min(arg.size(), WORD_BITS); ++i) number |= uint32_t{arg[i] == 1} << i;
  return number;
}

BitArray ll2b(int64_t high, int64_t low) {
  return d2b(merge64(low, high), true);
}

Halves b2ll(std::span<const uint8_t> arg) {
  return {b2d(arg), b2d(arg.subspan(std::min(arg.size(), WORD_BITS)))};
}

int64_t _rshift(int64_t a, int64_t n) {
  return IsShiftCount(n) ? a >> n : 0;
}

int64_t _lshift(int64_t a, int64_t n) {
  return IsShiftCount(n) ? static_cast<int64_t>(static_cast<uint64_t>(a) << n) : 0;
}

int64_t merge64(int64_t l, int64_t h) {
  // The cast stops the sign bits of a negative `l` from overwriting `h`: l = -1, h = 0 gives
  // 4294967295.
  return _lshift(h, WORD_BITS) | static_cast<uint32_t>(l);
}

}  // namespace ostrel::bit
