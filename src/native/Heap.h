#pragma once

#include <cstdint>

namespace ostrel {

// The memory that the process has allocated and not freed.
int64_t HeapSizeKb();

// Hands freed memory back to the system.
void TrimHeap();

}  // namespace ostrel
