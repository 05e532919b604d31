#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "support/ServerProcess.h"

namespace ostrel::test {
namespace {

TEST(ServerTest, AnswersControlCommandsAndStopsCleanly) {
  ServerProcess server;
  EXPECT_EQ(server.Control("http_requests"), Json::Array());
  EXPECT_NONFATAL_FAILURE(server.Control("nonsense"), "no such command");
  EXPECT_NONFATAL_FAILURE(server.InjectFault("/", "nonsense"), "unknown kind of fault");
}

// Every feature's handlers find their tables and their messages' single route at start-up: a table that does
// not load or a message served twice is logged as an error there, and would otherwise pass unseen.
TEST(ServerTest, StartsAndStopsWithoutAnError) {
  ServerProcess server;
  server.Stop();
  EXPECT_THAT(server.Output(), testing::Not(testing::HasSubstr("[Error]")));
}

TEST(ServerTest, SaysWhyItCannotStart) {
  const ServerProcess first;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--http-port", std::to_string(first.HttpPort())}, "cannot listen"},
      {{"--http-port", "70000"}, "not a port"},
      {{"--content"}, "usage:"},
      {{"--http-port", "0", "--settings", "/no/such/file"}, "/no/such/file"},
  };
  for (const auto& [args, reason] : cases) {
    ChildProcess server(ServerProgram(), args);
    EXPECT_EQ(server.Wait(), EXIT_FAILURE);
    EXPECT_THAT(server.Output(), testing::HasSubstr(reason));
  }
}

}  // namespace
}  // namespace ostrel::test
