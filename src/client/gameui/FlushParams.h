#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "client/gameui/AnyValue.h"

namespace ostrel {

// The key of a refresh that names none: everything may have changed.
inline constexpr std::string_view FLUSH_ALL = "all";

// Names one value that travels with a refresh, and fixes its type for both ends:
//
//   inline constexpr FlushField<int> MAIL_ID{"mail_id"};
//   view.Flush(0, "read", {MAIL_ID(7)});
//   if (const int* id = param_list["read"].Find(MAIL_ID)) ...
template <class T>
struct FlushField {
  std::pair<const std::string, AnyValue> operator()(T value) const {
    return {std::string(name), std::make_shared<T>(std::move(value))};
  }

  std::string_view name;
};

// The values given under one refresh key.
class FlushValues {
 public:
  FlushValues() = default;
  FlushValues(std::initializer_list<std::pair<const std::string, AnyValue>> values) : values_(values) {}

  // Null when no refresh gave the field.
  template <class T>
  const T* Find(const FlushField<T>& field) const {
    const auto found = values_.find(field.name);
    return found == values_.end() ? nullptr : found->second.template As<T>();
  }

  // A later value replaces an earlier one of the same field.
  void Merge(const FlushValues& later);

 private:
  std::map<std::string, AnyValue, std::less<>> values_;
};

// What the refreshes of one tab have gathered since it was last drawn: their keys, each with its values.
class FlushParams {
 public:
  void Add(std::string_view key, const FlushValues& values);

  bool Has(std::string_view key) const { return keys_.contains(key); }
  // True for the key and for a refresh of everything.
  bool Covers(std::string_view key) const { return Has(key) || Has(FLUSH_ALL); }

  // No values for a key that was not given.
  const FlushValues& operator[](std::string_view key) const;

  // (key, values) pairs.
  auto begin() const { return keys_.begin(); }
  auto end() const { return keys_.end(); }

 private:
  std::map<std::string, FlushValues, std::less<>> keys_;
};

}  // namespace ostrel
