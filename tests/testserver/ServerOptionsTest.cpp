/*
 * Parses command lines into server options and checks the defaults, the values given and the
 * reason logged for a refused one.
 */
#include "testserver/ServerOptions.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel::testserver {
namespace {

TEST(ServerOptionsTest, TheCheckModeAndTheRandomRefusalsAreOffUnlessAsked) {
  const std::optional<ServerOptions> plain = ServerOptions::Parse({});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->check_memory);
  EXPECT_EQ(plain->refuse_writes, 0);

  const std::optional<ServerOptions> asked =
      ServerOptions::Parse({"--check-memory", "--refuse-writes", "300", "--refuse-seed", "7"});
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->check_memory);
  EXPECT_EQ(asked->refuse_writes, 300);
  EXPECT_EQ(asked->refuse_seed, 7U);
}

TEST(ServerOptionsTest, ARefusalRateThatIsNoWholeNumberIsRefusedWithItsReason) {
  // It stands before the parses so that it holds what they log.
  test::LogCapture log;
  // "-1" is whole but below 0, and "often" is no number: each alone must leave the parse without
  // options.
  for (const std::string_view rate : {"-1", "often"})
    EXPECT_FALSE(ServerOptions::Parse({"--refuse-writes", rate}));
  EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("takes a whole number of 0 or more")));
}

}  // namespace
}  // namespace ostrel::testserver
