#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "support/Bytes.h"

// Tables of known wire bytes. A table only has to exist: GoldenTest.cpp runs the rows of all of them.
namespace ostrel::test {

// An item record: series 0x0807060504030201, item 1001, a bound stack of 3.
inline const std::string ITEM_BYTES =
    " 0102030405060708 e903 02 05 0a00 1400 0300 64000000 0400 10000000"
    " 01000000 02000000 03000000 04000000 05000000 00000000 00 01 ff 0600 07 01 08 09 ";

struct GoldenRow {
  const std::type_info* type;
  std::string bytes;  // In the notation of Bytes().
  void (*check)() = nullptr;
  void (*run_check)(void (*check)(), const void* message) = nullptr;
  std::optional<std::string> written_bytes;
  bool is_open_ended = false;

  // For a message that is still valid when its end is cut off.
  GoldenRow&& OpenEnded() && {
    is_open_ended = true;
    return std::move(*this);
  }

  // For bytes that reading does not keep.
  GoldenRow&& WrittenAs(std::string other_bytes) && {
    written_bytes = std::move(other_bytes);
    return std::move(*this);
  }
};

template <class M>
GoldenRow Golden(std::string bytes) {
  return {&typeid(M), std::move(bytes)};
}

// `check` looks at the decoded message.
template <class M>
GoldenRow Golden(std::string bytes, std::type_identity_t<void (*)(const M&)> check) {
  return {&typeid(M), std::move(bytes), reinterpret_cast<void (*)()>(check),
          [](void (*erased)(), const void* message) {
            reinterpret_cast<void (*)(const M&)>(erased)(*static_cast<const M*>(message));
          }};
}

struct GoldenTable {
  GoldenTable(std::initializer_list<GoldenRow> rows);
};

}  // namespace ostrel::test
