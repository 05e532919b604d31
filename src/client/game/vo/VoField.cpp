/*
 * Converts between a record's typed member and a VoValue by visiting the pointer kept in ref_. Get
 * widens numbers and enums to int64_t, and Set checks the kind of the value before it writes. The
 * field owns nothing, so the record must outlive it.
 */
#include "client/game/vo/VoField.h"

#include <cmath>
#include <type_traits>

namespace ostrel {
namespace {

// A number as a whole number; none for a text or a number that no 64-bit whole number stands for.
std::optional<int64_t> AsWhole(const VoValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return *whole;
  if (const auto* real = std::get_if<double>(&value)) {
    // The bound lies just under 2^63, about 9.22e18, beyond which the cast below would be
    // undefined. The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(*real) || std::fabs(*real) >= 9.2e18) return std::nullopt;
    return static_cast<int64_t>(*real);
  }
  return std::nullopt;
}

}  // namespace

std::optional<VoValue> VoField::Get() const {
  return std::visit(
      [](const auto& ref) -> std::optional<VoValue> {
        using Ref = std::decay_t<decltype(ref)>;
        if constexpr (std::is_same_v<Ref, std::monostate>) {
          return std::nullopt;
        } else {
          using T = std::remove_pointer_t<Ref>;
          if constexpr (std::is_same_v<T, std::string>) {
            return VoValue{*ref};
          } else if constexpr (std::is_same_v<T, std::optional<int64_t>>) {
            if (!ref->has_value()) return std::nullopt;
            // The first star follows the pointer, the second opens the optional.
            return VoValue{**ref};
          } else {
            // Widening keeps a colour of 0xFFFFFFFF positive, as 4294967295.
            return VoValue{static_cast<int64_t>(*ref)};
          }
        }
      },
      ref_);
}

bool VoField::Set(const VoValue& value) const {
  return std::visit(
      [&value](const auto& ref) -> bool {
        using Ref = std::decay_t<decltype(ref)>;
        if constexpr (std::is_same_v<Ref, std::monostate>) {
          return false;
        } else {
          using T = std::remove_pointer_t<Ref>;
          if constexpr (std::is_same_v<T, std::string>) {
            const auto* text = std::get_if<std::string>(&value);
            if (text == nullptr) return false;
            *ref = *text;
          } else {
            // Converted before anything is written, so a refused value leaves the field alone.
            const std::optional<int64_t> whole = AsWhole(value);
            if (!whole) return false;
            if constexpr (std::is_same_v<T, std::optional<int64_t>>) {
              *ref = *whole;
            } else {
              *ref = static_cast<T>(*whole);  // Wraps as the field's width does, as a wire value would.
            }
          }
          return true;
        }
      },
      ref_);
}

}  // namespace ostrel
