#pragma once

#include <cstdint>

namespace ostrel {

// The number of nodes ever made, for counting the nodes that a piece of work makes (Node::getLiveCount
// counts those in existence).
int64_t NodeCreatedCount();

}  // namespace ostrel
