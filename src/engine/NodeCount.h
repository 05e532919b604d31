#pragma once

#include <cstdint>

namespace ostrel {

// The number of nodes ever made, for counting the nodes that some work makes (Node::getLiveCount
// counts those in existence).
int64_t NodeCreatedCount();

}  // namespace ostrel
