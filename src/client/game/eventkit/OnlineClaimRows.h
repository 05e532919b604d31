#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/game/eventkit/ClaimRowsPage.h"
#include "client/game/eventkit/OnlineSteps.h"

namespace ostrel {

// The claim rows of an event's counted online steps: a step is reached once the time online comes to its
// time, and taken while the block's flag for it is not 0, or the block has none for it. Each row shows the
// picture `picture` names for its index and sends `claim` with its index when pressed.
std::vector<ClaimRow> OnlineClaimRows(const std::vector<OnlineStepRow>& steps, const OnlineBlock* block,
                                      const std::function<std::string(int index)>& picture,
                                      const std::function<void(int index)>& claim);

}  // namespace ostrel
