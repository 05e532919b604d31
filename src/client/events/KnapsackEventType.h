#pragma once

#include "client/systool/EventId.h"

// The events of the bag.
namespace ostrel::KnapsackEventType {

inline constexpr EventId<int> KNAPSACK_LECK_ITEM;  // The server refused for lack of the item with this id.

}  // namespace ostrel::KnapsackEventType
