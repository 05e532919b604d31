#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ostrel {

// An 8-byte identity: an item's series, a mail's id. The wire calls it a Double, but nobody computes with it
// and many bit patterns are not numbers, so it is kept as its bytes. All zeros means "none".
struct Identity {
  uint64_t bits = 0;

  explicit operator bool() const { return bits != 0; }
  auto operator<=>(const Identity&) const = default;

  template <class IO>
  void Fields(IO& io) {
    io(bits);
  }
};

// The same 8 bytes as an item's series, taken apart.
struct ItemSeries {
  uint32_t nCreateTime = 0;
  uint16_t nRandValue = 0;
  uint16_t nServerIndex = 0;

  template <class IO>
  void Fields(IO& io) {
    io(nCreateTime, nRandValue, nServerIndex);
  }
};

}  // namespace ostrel

template <>
struct std::hash<ostrel::Identity> {
  size_t operator()(ostrel::Identity identity) const noexcept { return identity.bits; }
};
