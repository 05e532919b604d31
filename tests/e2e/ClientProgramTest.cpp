/*
 * Runs the built programs as child processes and judges them from outside, by exit code and
 * printed text, with a fresh temporary data folder for each game run.
 */
#include <gmock/gmock.h>

#include "engine/base/Files.h"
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
  // Without a frame limit, the run lasts until Stop ends it.
  test::ChildProcess client("ostrel", {"--headless", "--data-path", data.path()});
  // The signal must meet a running game, not one still starting up.
  ASSERT_TRUE(client.WaitForOutput("player:Start!"));
  EXPECT_EQ(client.Stop(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("player:StopGame"));
}

TEST(ClientProgramTest, BothProgramsPrintTheirUsageOnHelp) {
  for (const std::string program : {"ostrel", "ostrel-server"}) {
    test::ChildProcess child(program, {"--help"});
    EXPECT_EQ(child.Wait(), 0) << program << child.Output();
    // The bracket ends the name: "usage: ostrel-server [" would fail for "ostrel".
    EXPECT_THAT(child.Output(), testing::StartsWith("usage: " + program + " [")) << program;
  }
}

// The terminal shows the events and one line an error; the stack traces are in the log file.
TEST(ClientProgramTest, KeepsTheTracesInItsLogFile) {
  const test::TempDir data;
  test::ChildProcess client("ostrel", {"--headless", "--frames", "600", "--data-path", data.path()});
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("player:StopGame"));
  // Empty output would pass this check too, so the one before it matters.
  EXPECT_THAT(client.Output(), testing::Not(HasSubstr("traceback")));
  // An unreadable log counts as empty text and fails here.
  EXPECT_THAT(ReadFile(data.path() + "ostrel.log").value_or(""), HasSubstr("player:StopGame"));
}

}  // namespace
}  // namespace ostrel
