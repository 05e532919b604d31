#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Numbers as lists of bits, and the bitwise operations on 64-bit values. Lists are indexed from 0.
namespace ostrel::bit {

// Entries of 0 and 1: 32 of them, or 64 for a long value.
using BitArray = std::vector<uint8_t>;

struct Halves {
  uint32_t high = 0;
  uint32_t low = 0;
};

// The bits of `arg`, highest first unless `isLowToHigh`. A negative number gives its two's complement.
BitArray d2b(int64_t arg, bool is_long = false, bool isLowToHigh = false);

// The same, lowest first: entry k is bit k.
BitArray d2b_s2l(int64_t arg, bool is_long = false);

// The number that the first 32 entries spell, highest or (s2l) lowest first. Missing entries count as 0.
uint32_t b2d(std::span<const uint8_t> arg);
uint32_t b2d_s2l(std::span<const uint8_t> arg);

// Two 32-bit halves as 64 entries, highest first, and back.
BitArray ll2b(int64_t high, int64_t low);
Halves b2ll(std::span<const uint8_t> arg);

// clang-format off
constexpr int64_t _and(int64_t a, int64_t b) { return a & b; }
constexpr int64_t _or(int64_t a, int64_t b) { return a | b; }
constexpr int64_t _xor(int64_t a, int64_t b) { return a ^ b; }
constexpr int64_t _not(int64_t a) { return ~a; }
// clang-format on

// Shifts that are safe for a count from outside: one that is not 0 to 63 gives 0. The sign is kept.
int64_t _rshift(int64_t a, int64_t n);
int64_t _lshift(int64_t a, int64_t n);

// The 64-bit value of two 32-bit halves, each read signed or unsigned.
int64_t merge64(int64_t l, int64_t h);

}  // namespace ostrel::bit
