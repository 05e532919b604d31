#include <gmock/gmock.h>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

using testing::HasSubstr;

TEST(ClientProgramTest, StartsTheGameAndStopsCleanlyAfterItsFrames) {
  const test::TempDir data;
  test::ChildProcess client("ostrel", {"--headless", "--frames", "600", "--data-path", data.path()});
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("RenderUnit:InitAsMainStage"));
  EXPECT_THAT(client.Output(), HasSubstr("player:StopGame"));
}

TEST(ClientProgramTest, StopsCleanlyOnASignal) {
  const test::TempDir data;
  test::ChildProcess client("ostrel", {"--headless", "--data-path", data.path()});
  ASSERT_TRUE(client.WaitForOutput("player:Start!"));
  EXPECT_EQ(client.Stop(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("player:StopGame"));
}

}  // namespace
}  // namespace ostrel
