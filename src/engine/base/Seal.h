#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// Encrypts a secret that must be put where others may look, under a random key that never leaves this
// process. The result is base64; empty, after a logged error, when the system has no cipher to offer.
std::string SealText(std::string_view secret);

// Nothing for a text that this process has not sealed, or that was changed since.
std::optional<std::string> UnsealText(std::string_view sealed);

}  // namespace ostrel
