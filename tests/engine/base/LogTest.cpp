/*
 * Captures standard output to check when log lines reach the terminal and in what form, while a
 * batch holds them, a sink takes them or a file keeps them. Reading the captured text also ends
 * the capture, so a new one has to start before more is logged.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/base/LogFile.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

TEST(LogBatchTest, KeepsTheThreadsLinesUntilWrittenAndLetsAnErrorOutAfterThoseBefore) {
  testing::internal::CaptureStdout();
  {
    // Three things let the held lines out: an error, Write() and the end of the batch. "five"
    // therefore waits for the closing brace and still comes before "six".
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
  // The sink refers to the local vector, so the previous one must be put back before the test
  // returns.
  const LogSink previous = SetLogSink([&seen](LogLevel, std::string_view line) { seen.emplace_back(line); });
  {
    const LogBatch lines;
    Log("at once");
    EXPECT_EQ(seen, std::vector<std::string>{"at once"});
  }
  SetLogSink(previous);
}

TEST(LogFileTest, TakesTheDebugLinesAndTracesAndLeavesTheTerminalOneLineAnEvent) {
  const test::TempDir folder;
  const std::string path = folder.path() + "logs/client.log";
  testing::internal::CaptureStdout();
  {
    const std::unique_ptr<LogFile> file = LogFile::Open(path);
    ASSERT_TRUE(file);
    {
      const LogBatch lines;
      Log("one", 1);
      DebugLog("two");
      ErrorLog("three");
    }
    Log("four");
  }
  Log("after");
  // While the file is open, the terminal gets neither the debug line nor any trace.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "one\t1\n[Error]\tthree\nfour\nafter\n");

  const std::string kept = ReadFile(path).value();
  EXPECT_TRUE(kept.starts_with("one\t1\nstack traceback:")) << kept;
  const size_t debug = kept.find("\n\t[Debug]\ttwo\nstack traceback:");
  EXPECT_NE(debug, std::string::npos) << kept;
  // "after" was logged once the file had closed, so "four" is the last line kept.
  EXPECT_TRUE(kept.ends_with("\n\t[Error]\tthree\nfour\n")) << kept;
}

TEST(LogFileTest, OneThatCannotBeWrittenIsNamedAndLeavesTheLogOnTheTerminal) {
  const test::TempDir folder;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(LogFile::Open(folder.path()));  // A folder.
  ErrorLog("still here");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("\t[Error]\tcannot write the log file\t" + folder.path()), std::string::npos)
      << printed;
  EXPECT_TRUE(printed.ends_with("\t[Error]\tstill here\n")) << printed;
}

}  // namespace
}  // namespace ostrel
