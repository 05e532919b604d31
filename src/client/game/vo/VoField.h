#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "protocolcommon/records/SceneRecords.h"

namespace ostrel {

// A value read or written by field name: a number (whole or not) or a text.
using VoValue = std::variant<int64_t, double, std::string>;

// A field that a record class declares, reached by its name. An optional field reads as absent while empty.
class VoField {
 public:
  VoField() = default;
  template <class T>
  explicit VoField(T& field) : ref_(&field) {}

  bool IsDeclared() const { return !std::holds_alternative<std::monostate>(ref_); }
  std::optional<VoValue> Get() const;
  // False when the value's kind (number or text) does not fit the field; the field is then unchanged.
  bool Set(const VoValue& value) const;

 private:
  std::variant<std::monostate, int64_t*, int*, uint32_t*, EntityType*, EffectType*, std::optional<int64_t>*,
               std::string*>
      ref_;
};

}  // namespace ostrel
