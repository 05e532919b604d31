#pragma once

#include <string_view>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// Whether a role name holds a word of the role-name word list, which no role may be named with: checked
// where a role is created and where one is renamed.
bool HasBarredWord(World& world, std::string_view name);

}  // namespace ostrel::testserver
