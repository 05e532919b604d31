/*
 * Wraps nlohmann's JSON values in handles that share a tree and copy it only for writing. Lookups
 * return handles that point into the tree and keep it alive. On a value of the wrong type, readers
 * answer null, nothing or the fallback, while Set() and Push() replace it with an object or array.
 * Changes go through Write(), which first makes a private copy of a shared value.
 */
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>

#include "engine/base/Text.h"

namespace ostrel {
namespace {

// Copying and printing recurse, so the depth of a document from outside must be bounded.
constexpr int MAX_DEPTH = 128;

// Counts open brackets outside strings before the parser builds anything. Malformed text may be
// miscounted, but the parser then rejects it.
bool IsTooDeep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      in_string = !in_string;
    } else if (in_string) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (c == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_DEPTH) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json::Json(double value) : Json(Own(value)) {}

Json::Json(std::string_view value) : Json(Own(value)) {}

Json Json::Object(std::initializer_list<Member> members) {
  Json object = Own(nlohmann::json::object());
  // Of two members with the same key, the later one wins.
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

Json Json::Array(const std::vector<Json>& items) {
  Json array = Own(nlohmann::json::array());
  for (const Json& item : items) array.Push(item);
  return array;
}

std::optional<Json> Json::Parse(std::string_view text) {
  if (IsTooDeep(text)) return std::nullopt;
  auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return Own(std::move(value));
}

std::string Json::Dump(int indent) const {
  // Invalid UTF-8 is replaced; by default the library would throw.
  return Read().dump(indent, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

bool Json::IsNull() const {
  return Read().is_null();
}

bool Json::IsBool() const {
  return Read().is_boolean();
}

bool Json::IsNumber() const {
  return Read().is_number();
}

bool Json::IsString() const {
  return Read().is_string();
}

bool Json::IsArray() const {
  return Read().is_array();
}

bool Json::IsObject() const {
  return Read().is_object();
}

bool Json::AsBool(bool fallback) const {
  return IsBool() ? value_->get<bool>() : fallback;
}

std::optional<double> Json::ToNumber() const {
  if (IsNumber()) return value_->get<double>();
  // Numbers spelled as strings count too, and AsDouble, AsInt and AsInt64 build on this.
  if (IsString()) return ParseNumber(value_->get_ref<const std::string&>());
  return std::nullopt;
}

double Json::AsDouble(double fallback) const {
  return ToNumber().value_or(fallback);
}

int Json::AsInt(int fallback) const {
  const auto number = ToNumber();
  return number ? ToInt(*number).value_or(fallback) : fallback;
}

int64_t Json::AsInt64(int64_t fallback) const {
  // Whole numbers do not go through a double, which would round the large ones.
  if (Read().is_number_unsigned() && !std::in_range<int64_t>(value_->get<uint64_t>())) return fallback;
  // This also covers the unsigned values that passed the check above.
  if (Read().is_number_integer()) return value_->get<int64_t>();
  if (IsString()) {
    if (const auto whole = ParseInteger(value_->get_ref<const std::string&>())) return *whole;
  }
  const auto number = ToNumber();
  return number ? ToInt64(*number).value_or(fallback) : fallback;
}

std::string Json::AsString(std::string_view fallback) const {
  if (IsString()) return value_->get<std::string>();
  // A number gives its JSON spelling; a bool, null, array or object gives the fallback.
  return IsNumber() ? Dump() : std::string(fallback);
}

Json Json::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  const auto found = value_->find(key);
  // A missing key gives the same null as a value that is no object, so lookups can be chained
  // without checks.
  return found == value_->end() ? Json() : Share(*found);
}

std::vector<Json::Member> Json::Members() const {
  std::vector<Member> members;
  if (!IsObject()) return members;
  members.reserve(Size());
  for (auto& [key, value] : value_->get_ref<nlohmann::json::object_t&>()) {
    members.emplace_back(key, Share(value));
  }
  return members;
}

Json Json::At(size_t index) const {
  return IsArray() && index < Size() ? Share((*value_)[index]) : Json();
}

std::vector<Json> Json::Items() const {
  std::vector<Json> items;
  if (!IsArray()) return items;
  items.reserve(Size());
  for (auto& item : *value_) items.push_back(Share(item));
  return items;
}

size_t Json::Size() const {
  return Read().is_structured() ? value_->size() : 0;
}

Json& Json::Set(std::string_view key, const Json& value) {
  // Copied first, because `value` may be this very handle or point into this tree, which the next
  // lines replace or change.
  nlohmann::json member = value.Read();
  if (!IsObject()) *this = Object();
  Write()[std::string(key)] = std::move(member);
  return *this;
}

Json& Json::Erase(std::string_view key) {
  if (IsObject()) Write().erase(std::string(key));
  return *this;
}

Json& Json::Push(const Json& value) {
  // As in Set(), the copy comes first, so an array can be pushed into itself.
  nlohmann::json item = value.Read();
  if (!IsArray()) *this = Array();
  Write().push_back(std::move(item));
  return *this;
}

bool Json::operator==(const Json& other) const {
  return Read() == other.Read();
}

Json Json::FromBool(bool value) {
  return Own(value);
}

Json Json::FromInteger(int64_t value) {
  return Own(value);
}

Json Json::Own(nlohmann::json value) {
  Json json;
  json.value_ = std::make_shared<nlohmann::json>(std::move(value));
  return json;
}

Json Json::Share(nlohmann::json& child) const {
  Json json;
  // Points at the child but shares ownership of the whole tree, so the child stays valid after the
  // parent's handle is gone.
  json.value_ = std::shared_ptr<nlohmann::json>(value_, &child);
  return json;
}

const nlohmann::json& Json::Read() const {
  static const nlohmann::json NONE;
  // An empty handle reads as null, so the readers need no check of their own.
  return value_ ? *value_ : NONE;
}

nlohmann::json& Json::Write() {
  // A count of 0 is an empty handle; above 1, other handles, children included, hold the same
  // tree. Both cases get a value of their own first, so writing to a child leaves a parent that is
  // still held unchanged.
  if (value_.use_count() != 1) *this = Own(Read());
  return *value_;
}

}  // namespace ostrel
