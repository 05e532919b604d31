#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// The MD5 digest as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view data);

std::string Base64Encode(std::string_view data);

// Nothing for text that is not padded base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace ostrel
