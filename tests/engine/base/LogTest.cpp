#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(LogBatchTest, KeepsTheThreadsLinesUntilWrittenAndLetsAnErrorOutAfterThoseBefore) {
  testing::internal::CaptureStdout();
  {
    LogBatch lines;
    const LogBatch same;  // Made while the first lives: the same batch.
    Log("one");
    Log("two");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    ErrorLog("three");
    const std::string error = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(error.starts_with("one\ntwo\nstack traceback:")) << error;
    EXPECT_TRUE(error.ends_with("\t[Error]\tthree\n")) << error;
    testing::internal::CaptureStdout();
    Log("four");
    lines.Write();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "four\n");
    testing::internal::CaptureStdout();
    Log("five");
  }
  Log("six");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "five\nsix\n");
}

TEST(LogBatchTest, LeavesASinksLinesAlone) {
  std::vector<std::string> seen;
  const LogSink previous = SetLogSink([&seen](LogLevel, std::string_view line) { seen.emplace_back(line); });
  {
    const LogBatch lines;
    Log("at once");
    EXPECT_EQ(seen, std::vector<std::string>{"at once"});
  }
  SetLogSink(previous);
}

}  // namespace
}  // namespace ostrel
