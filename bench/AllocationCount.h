#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

// Counts the heap allocations of a benchmark program. Its one source file includes this.
inline int64_t allocation_count = 0;

// GCC says so with a macro, Clang with a feature test that GCC 12 lacks.
#if defined(__SANITIZE_ADDRESS__)
#define OSTREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef OSTREL_ADDRESS_SANITIZER

// The sanitizer brings an allocator of its own, which calls this.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
  ++allocation_count;
}

#else

void* operator new(size_t size) {
  ++allocation_count;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
  std::free(memory);
}

#endif
