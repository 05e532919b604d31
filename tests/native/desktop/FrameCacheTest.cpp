#include "native/desktop/FrameCache.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct Megabyte {
  size_t ByteSize() const { return 1 << 20; }
};

constexpr size_t BUDGET_OF_ONE = 1 << 20;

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

// Keys that compare equal find one value, though their numbers differ in their bits.
TEST(FrameCacheKeyTest, FindsAKeyWithEitherZero) {
  FrameCache<std::tuple<double, int>, Megabyte> cache{BUDGET_OF_ONE};
  cache.Get(std::tuple(0.0, 1), [] { return Megabyte{}; });
  cache.Get(std::tuple(-0.0, 1), [] { return Megabyte{}; });
  cache.Get(std::tuple(0.5, 1), [] { return Megabyte{}; });
  EXPECT_EQ(cache.GetMadeCount(), 2);
}

// A value that tells which key it was made for.
struct Named {
  size_t ByteSize() const { return 1; }

  int key = 0;
};

// A frame that asks in another order than the last, for other keys, or after values went, still gets the
// value of each key it asks for.
TEST(FrameCacheOrderTest, EachKeyGetsItsOwnValueWhateverTheLastFrameAsked) {
  FrameCache<int, Named> cache{BUDGET_OF_ONE};
  const auto ask = [&](std::initializer_list<int> keys) {
    for (const int key : keys) EXPECT_EQ(cache.Get(key, [&] { return Named{key}; }).key, key);
    cache.EndFrame();
  };
  ask({1, 2, 3, 2});
  ask({1, 2, 3, 2});
  ask({2, 1, 4, 3});
  ask({1, 4});
  cache.EraseIf([](const Named& value) { return value.key == 4; });
  ask({1, 4, 3});
  EXPECT_EQ(cache.GetMadeCount(), 5);
}

}  // namespace
}  // namespace ostrel
