#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "protocolcommon/AttrTable.h"
#include "protocolcommon/Identity.h"
#include "support/Bytes.h"

// Checks many fields of a decoded message in one line. The rows that use this give every field a value of
// its own, negative ones included, so that a wrong order, width or sign shows.
namespace ostrel::test {

template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<int>(value));
  } else if constexpr (std::is_same_v<T, Identity>) {
    return std::to_string(value.bits);
  } else {
    return fmt::format("{}", value);
  }
}

inline std::string JoinWords(std::initializer_list<std::string> words) {
  std::string text;
  for (const std::string& word : words) text += (&word == words.begin() ? "" : " ") + word;
  return text;
}

// The values, separated by blanks.
template <class... T>
std::string JoinValues(const T&... values) {
  return JoinWords({ValueText(values)...});
}

inline void ExpectText(std::string_view expected, std::string_view values) {
  EXPECT_EQ(values, expected);
}

template <class... T>
void ExpectValues(std::string_view expected, const T&... values) {
  ExpectText(expected, JoinValues(values...));
}

// The values of some attribute slots, separated by blanks.
inline std::string Slots(const AttrTable& attr, std::initializer_list<int> slots) {
  std::string text;
  for (const int slot : slots) text += (text.empty() ? "" : " ") + std::to_string(attr.GetInt(slot));
  return text;
}

// One object after it has read each of `bodies`, as the pool's object of a class does.
template <class M, class... Body>
M DecodeInTurn(const Body&... bodies) {
  M message;
  for (const std::string& body : {Bytes(bodies)...}) EXPECT_TRUE(message.Decode(body)) << ToHex(body);
  return message;
}

}  // namespace ostrel::test
