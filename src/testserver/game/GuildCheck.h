#pragma once

// The guilds in the check mode's comparison (MemoryCheck.h): those the guild rules hold with those read from a
// copy of the store.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "testserver/game/Guild.h"

namespace ostrel::testserver {

// The first guild, and its first field, that differs between the two; nothing when they agree.
std::optional<std::string> GuildsDifference(const std::map<int32_t, Guild>& held,
                                            const std::map<int32_t, Guild>& kept);

}  // namespace ostrel::testserver
