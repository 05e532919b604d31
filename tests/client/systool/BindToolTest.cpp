/*
 * Bind1 and Bind2 fix the leading arguments: Bind1(digits, 1)(2, 3) calls digits(1, 2, 3), giving
 * 123.
 */
#include "client/systool/BindTool.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(BindToolTest, BoundArgumentsComeFirst) {
  const auto digits = [](int a, int b, int c) { return 100 * a + 10 * b + c; };
  EXPECT_EQ(BindTool::Bind1(digits, 1)(2, 3), 123);
  EXPECT_EQ(BindTool::Bind2(digits, 1, 2)(3), 123);
}

}  // namespace
}  // namespace ostrel
