/*
 * Asks glibc's allocator for its figures, heap blocks in use plus mmapped ones, in whole KB.
 */
#include "native/Heap.h"

#include <malloc.h>

namespace ostrel {

int64_t HeapSizeKb() {
  constexpr size_t BYTES_PER_KB = 1024;
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>((heap.uordblks + heap.hblkhd) / BYTES_PER_KB);
}

void TrimHeap() {
  malloc_trim(0);
}

}  // namespace ostrel
