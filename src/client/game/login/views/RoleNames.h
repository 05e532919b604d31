#pragma once

#include <optional>
#include <string>

// What a new role may be called.
namespace ostrel {

struct RandomNameParts;

namespace RoleNames {

inline constexpr int MAX_FONT_UNITS = 12;

// A name put together from the lists; empty when they seem unable to give one that is short enough.
std::string Draw(const RandomNameParts& parts, bool is_man);

// The notice that says what is wrong with a name. Forbidden words are the server's to refuse.
std::optional<std::string> FindFault(const std::string& name);

}  // namespace RoleNames
}  // namespace ostrel
