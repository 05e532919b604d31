#pragma once

#include <cstdint>

namespace ostrel {

// Kinds of a damage report, shared with the game server. A gain (BUFF) shows positive; 0 is also what the
// characters pass for their own heals, so it shows no kind image.
enum ATK_TYPE : uint8_t { BUFF = 0, NORMAL = 1, SHANBI = 2, BAOJI = 3, BOSS_BAOJI = 4 };

}  // namespace ostrel
