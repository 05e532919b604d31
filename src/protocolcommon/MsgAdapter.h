#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ostrel {

static_assert(std::endian::native == std::endian::little,
              "numbers are copied to and from the wire as they are");

// A field that travels as its own bytes. `bool` and plain `char` say nothing about the wire and are refused.
template <class T>
concept WireNumber = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool> &&
                     !std::is_same_v<T, char>;

// The `io` of every `Fields` member: carries the fields of one message from the wire or to it, so that one
// definition serves both directions. Writing never changes a field. A read past the end answers 0 or "" and
// marks the message as failed, as does a text or a list too long for its count.
class MsgAdapter {
 public:
  static MsgAdapter Reader(std::string_view body) { return MsgAdapter(body, nullptr); }
  static MsgAdapter Writer(std::string& body) { return MsgAdapter({}, &body); }  // Appends.

  bool IsReading() const { return output_ == nullptr; }
  bool Failed() const { return failed_; }
  size_t BytesLeft() const { return input_.size(); }
  void Fail();

  // Fields in wire order: numbers, enums, std::string, std::array and records with a `Fields` of their own.
  template <class... T>
  void operator()(T&... fields) {
    if constexpr (sizeof...(T) > 1 && (WireNumber<T> && ...)) {
      // A run of numbers is checked against the input once and copied without further checks.
      constexpr size_t SIZE = (sizeof(T) + ...);
      if (input_.size() >= SIZE) {
        const char* at = input_.data();
        ((std::memcpy(&fields, at, sizeof(T)), at += sizeof(T)), ...);
        input_.remove_prefix(SIZE);
        return;
      }
    }
    (Field(fields), ...);
  }

  // A text of exactly `size` bytes, padded with zeros.
  void StrN(std::string& text, size_t size);

  // Puts fields (or `*this`) back to their defaults when reading, so nothing of an earlier message is left.
  template <class... T>
  void Reset(T&... fields) {
    if (IsReading()) ((fields = T{}), ...);
  }

  // Exactly `count` items with no count in front; a shorter list is written padded with default items.
  template <class T>
  void Items(std::vector<T>& list, int64_t count) {
    if (IsReading() && count > static_cast<int64_t>(BytesLeft() / SmallestSize<T>())) Fail();
    Items(list, count, [this](T& item) { Field(item); });
  }
  template <class T, class Each>
  void Items(std::vector<T>& list, int64_t count, Each each) {
    const size_t size = CheckedCount(count);
    if (IsReading()) list.clear();
    // The list grows only as its items really arrive, so a count alone never allocates.
    for (size_t i = 0; i < size && !failed_; ++i) {
      if (IsReading()) {
        each(list.emplace_back());
      } else if (i < list.size()) {
        each(list[i]);
      } else {
        T padding{};
        each(padding);
      }
    }
  }

  // Items up to the end of the message.
  template <class T>
  void Rest(std::vector<T>& list) {
    if (!IsReading()) return Items(list, static_cast<int64_t>(list.size()));
    list.clear();
    while (BytesLeft() > 0) Field(list.emplace_back());
  }

  // A field that is there when `present` holds and empty otherwise.
  template <class T>
  void Optional(std::optional<T>& field, bool present) {
    if (IsReading()) field.reset();
    if (!present) return;
    if (IsReading()) field.emplace();
    T padding{};
    Field(field ? *field : padding);
  }

  // A last field that the sender may leave out.
  template <class T>
  void Tail(std::optional<T>& field) {
    Optional(field, IsReading() ? BytesLeft() > 0 : field.has_value());
  }

 private:
  MsgAdapter(std::string_view input, std::string* output) : input_(input), output_(output) {}

  template <class T>
  static constexpr size_t SmallestSize() {
    if constexpr (WireNumber<T>) return sizeof(T);
    return std::is_same_v<T, std::string> ? sizeof(uint16_t) : 1;
  }

  // `count`, or 0 when it is negative or more than a message could hold.
  size_t CheckedCount(int64_t count);

  template <class T>
  void Field(T& field) {
    if constexpr (WireNumber<T>) {
      if (input_.size() >= sizeof field) {
        std::memcpy(&field, input_.data(), sizeof field);
        input_.remove_prefix(sizeof field);
      } else {
        WriteOrFail(&field, sizeof field);
      }
    } else {
      field.Fields(*this);
    }
  }
  template <class T, size_t N>
  void Field(std::array<T, N>& items) {
    for (T& item : items) Field(item);
  }
  void Field(std::string& text);

  // What becomes of a number that the input does not hold; a writer has no input.
  void WriteOrFail(void* number, size_t size);

  std::string_view input_;
  std::string* output_;
  bool failed_ = false;
};

// The operations that name a wire type are free functions, which spares `Fields` the `io.template` spelling.

// A value that is not a field: `value` is written and answered, or the value read is answered.
template <class Wire>
Wire Value(MsgAdapter& io, std::type_identity_t<Wire> value) {
  io(value);
  return value;
}

// Fields that are read and dropped, and written as zeros.
template <class... Wire>
void Skip(MsgAdapter& io) {
  (Value<Wire>(io, {}), ...);
}

// An integer field whose width on the wire differs from its own.
template <class Wire, class T>
void As(MsgAdapter& io, T& field) {
  const Wire value = Value<Wire>(io, static_cast<Wire>(field));
  if (io.IsReading()) field = static_cast<T>(value);
}

// The count of a list whose items come later (see `Items`). A negative count is 0.
template <class Wire, class Container>
int64_t Count(MsgAdapter& io, const Container& list) {
  if (!io.IsReading() && list.size() > static_cast<size_t>(std::numeric_limits<Wire>::max())) io.Fail();
  const auto count = static_cast<int64_t>(Value<Wire>(io, static_cast<Wire>(list.size())));
  return count < 0 ? 0 : count;
}

// A count, then that many items. `each(item)` stands in for `io(item)` when given.
template <class Wire, class T, class... Each>
void List(MsgAdapter& io, std::vector<T>& list, Each... each) {
  io.Items(list, Count<Wire>(io, list), each...);
}

// A flag, then the field when the flag is not 0.
template <class Wire, class T>
void Flagged(MsgAdapter& io, std::optional<T>& field) {
  io.Optional(field, Value<Wire>(io, field.has_value()) != 0);
}

// Whether bit `bit` (0 is the lowest) of `mask` is set: the test for fields that a mask switches on.
constexpr bool HasBit(uint64_t mask, int bit) {
  return bit >= 0 && bit < std::numeric_limits<uint64_t>::digits && (mask >> bit & 1) != 0;
}

}  // namespace ostrel
