#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel {

// A JSON value with checked getters. Nothing here throws: a missing member is null, and a value of the
// wrong type reads as the caller's fallback, so `reply["data"]["id"].AsInt(-1)` is always safe.
// Copies and members share the document and keep it alive; a change copies first when it is shared.
class Json {
 public:
  using Member = std::pair<std::string, Json>;

  Json() = default;
  template <std::integral T>
  Json(T value) {
    if constexpr (std::same_as<T, bool>) {
      *this = FromBool(value);
    } else {
      *this = FromInteger(static_cast<int64_t>(value));
    }
  }
  Json(double value);
  Json(std::string_view value);
  Json(const std::string& value) : Json(std::string_view(value)) {}
  Json(const char* value) : Json(std::string_view(value)) {}

  static Json Object(std::initializer_list<Member> members = {});
  static Json Array(const std::vector<Json>& items = {});

  // Nothing for malformed or absurdly nested text.
  static std::optional<Json> Parse(std::string_view text);
  std::string Dump(int indent = -1) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool(bool fallback = false) const;
  // Numbers, and texts that spell a number: operators and spreadsheets send both.
  std::optional<double> ToNumber() const;
  double AsDouble(double fallback = 0) const;
  int AsInt(int fallback = 0) const;
  int64_t AsInt64(int64_t fallback = 0) const;
  // Texts, and numbers in decimal.
  std::string AsString(std::string_view fallback = {}) const;

  // Members of an object.
  Json operator[](std::string_view key) const;
  bool Has(std::string_view key) const { return !(*this)[key].IsNull(); }
  std::vector<Member> Members() const;  // Sorted by key.

  // Items of an array, counted from 0.
  Json At(size_t index) const;
  std::vector<Json> Items() const;

  // The number of members or items; 0 for any other value.
  size_t Size() const;

  // Set turns any other value into an object first, Push into an array.
  Json& Set(std::string_view key, const Json& value);
  Json& Erase(std::string_view key);
  Json& Push(const Json& value);

  bool operator==(const Json& other) const;

 private:
  static Json FromBool(bool value);
  static Json FromInteger(int64_t value);
  static Json Own(nlohmann::json value);

  Json Share(nlohmann::json& child) const;
  const nlohmann::json& Read() const;
  nlohmann::json& Write();

  std::shared_ptr<nlohmann::json> value_;
};

}  // namespace ostrel
