#include "native/desktop/FrameCache.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct Megabyte {
  size_t ByteSize() const { return 1 << 20; }
};

class FrameCacheTest : public testing::Test {
 protected:
  // Answers how many of the values had to be made.
  int64_t DrawFrame(std::initializer_list<int> keys) {
    const int64_t before = cache.GetMadeCount();
    for (const int key : keys) cache.Get(key, [] { return Megabyte{}; });
    cache.EndFrame();
    return cache.GetMadeCount() - before;
  }

  static constexpr size_t BUDGET = 5 << 20;
  FrameCache<int, Megabyte> cache{BUDGET};
};

TEST_F(FrameCacheTest, OverItsBudgetDropsTheLongestUnused) {
  for (const int key : {1, 2, 3, 4, 1, 5}) DrawFrame({key});
  EXPECT_LE(cache.GetByteSize(), BUDGET);
  EXPECT_EQ(DrawFrame({1, 4, 5}), 0);
  EXPECT_EQ(DrawFrame({2}), 1);
}

TEST_F(FrameCacheTest, KeepsAFrameLargerThanItsBudgetOnlyWhileItIsDrawn) {
  EXPECT_EQ(DrawFrame({1, 2, 3, 4, 5, 6, 7}), 7);
  EXPECT_EQ(DrawFrame({1, 2, 3, 4, 5, 6, 7}), 0);
  DrawFrame({});
  EXPECT_LE(cache.GetByteSize(), BUDGET);
}

}  // namespace
}  // namespace ostrel
