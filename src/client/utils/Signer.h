#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace ostrel {

// Computes the `sign` of a request: the MD5 digest, in lowercase hexadecimal, of its fields written one
// after another and followed by a key. The key is read from the settings and never leaves this class.
class Signer {
 public:
  constexpr explicit Signer(std::string_view key_setting) : key_setting_(key_setting) {}

  // Signs the requests to the operator's endpoints, with LOGIN_VERIFY_KEY.
  static Signer Operator();

  template <class... Fields>
  std::string Sign(const Fields&... fields) const {
    return SignText((fmt::format("{}", fields) + ...));
  }

 private:
  std::string SignText(const std::string& text) const;

  std::string_view key_setting_;
};

}  // namespace ostrel
