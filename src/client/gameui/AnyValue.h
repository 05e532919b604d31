#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ostrel {

// One record of any type, or none: what lists, grids and refresh queues carry without looking inside.
// Copies share the record, so handing it on is cheap and it outlives the list it came from. It is read back
// under exactly the type it was given as; every kind of text is kept as a std::string.
class AnyValue {
 public:
  AnyValue() = default;
  AnyValue(std::nullopt_t) {}
  AnyValue(std::nullptr_t) {}
  AnyValue(const char* text) : AnyValue(std::string(text)) {}
  AnyValue(std::string_view text) : AnyValue(std::string(text)) {}

  // Takes a copy. Plain pointers are refused: a deferred refresh would read them after their record is gone.
  template <class T>
  requires(!std::is_pointer_v<T> && !std::derived_from<T, AnyValue>) AnyValue(T record)
      : AnyValue(std::make_shared<T>(std::move(record))) {}

  template <class T>
  AnyValue(std::optional<T> record) : AnyValue(record ? AnyValue(std::move(*record)) : AnyValue()) {}

  // Shares a record with its owner, whose later changes then show.
  template <class T>
  requires(!std::is_const_v<T>) AnyValue(std::shared_ptr<T> record)
      : record_(std::move(record)), type_(&typeid(T)) {}

  explicit operator bool() const { return record_ != nullptr; }

  // Null when there is no record or it has another type.
  template <class T>
  T* As() const {
    return record_ && *type_ == typeid(T) ? static_cast<T*>(record_.get()) : nullptr;
  }

  // Whether both are the very same record, or both none.
  bool IsSame(const AnyValue& other) const { return record_ == other.record_; }

 private:
  std::shared_ptr<void> record_;
  const std::type_info* type_ = nullptr;
};

// The records of a container, as a list or a grid takes them.
template <class Records>
std::vector<AnyValue> ToAnyList(const Records& records) {
  return std::vector<AnyValue>(records.begin(), records.end());
}

}  // namespace ostrel
