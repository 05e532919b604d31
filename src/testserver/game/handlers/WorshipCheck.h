#pragma once

// The worship's ballots in the check mode's comparison (MemoryCheck.h): those the worship holds with those read
// from a copy of the store, each as the next request reads it.

#include <optional>
#include <string>

#include "testserver/game/WorshipStore.h"

namespace ostrel::testserver {

// The first voter whose ballot differs ("worship ballot of role N: held …, kept …", or one held or kept
// alone), else the totals; nothing when they agree.
std::optional<std::string> WorshipDifference(const KeptWorship& held, const KeptWorship& kept);

}  // namespace ostrel::testserver
