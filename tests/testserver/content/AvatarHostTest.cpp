/*
 * Checks which request paths are read as a role's avatar, and the role and size taken from them.
 */
#include "testserver/content/AvatarHost.h"

#include <gtest/gtest.h>

namespace ostrel::testserver {
namespace {

TEST(AvatarHostTest, TakesOnlyTheAvatarPathsOfARoleUnderItsOwnServer) {
  const auto big = AvatarHost::ParsePath("/upload/avatar/1/1048581_big.jpg");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->role_id, 1048581u);
  EXPECT_EQ(big->size, "big");
  const auto small = AvatarHost::ParsePath("/upload/avatar/0/7_small.jpg");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->size, "small");
  // Each path breaks one rule: role 1048581 parses under server 1 but not under 2, then come a
  // step up the tree, an unknown size, another file type, role 0, a number past 32 bits, no server
  // and a trailing part.
  for (const char* path : {"/upload/avatar/2/1048581_big.jpg", "/upload/avatar/1/../1048581_big.jpg",
                           "/upload/avatar/1/1048581_huge.jpg", "/upload/avatar/1/1048581_big.png",
                           "/upload/avatar/0/0_big.jpg", "/upload/avatar/0/99999999999_big.jpg",
                           "/upload/avatar/1048581_big.jpg", "/upload/avatar/1/1048581_big.jpg/x"}) {
    EXPECT_FALSE(AvatarHost::ParsePath(path)) << path;
  }
}

}  // namespace
}  // namespace ostrel::testserver
