/*
 * Feeds argument lists to CommandLine::Parse and checks the fields it fills, or, for arguments it
 * refuses, the empty result and the logged message. Settings come from a real file in a temporary
 * folder, since the option takes a path.
 */
#include "native/CommandLine.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  const test::TempDir folder;
  const std::string settings = folder.Write("settings.json", R"({"LOGIN_VERIFY_KEY": "key"})");
  const auto line = CommandLine::Parse(
      {"--frames", "600", "--headless", "--platform", "ipad", "--data-path", "here", "--settings", settings});
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->frames, 600);
  EXPECT_EQ(line->host.platform, Platform::IPAD);
  EXPECT_EQ(line->host.data_path, "here");
  EXPECT_EQ(line->host.settings[Settings::LOGIN_VERIFY_KEY].AsString(), "key");
  // No arguments at all is a valid line; an absent frame count stays unset rather than 0.
  EXPECT_EQ(CommandLine::Parse({}).value().frames, std::nullopt);
}

TEST(CommandLineTest, KeepsTheLogInTheDataFolderUnlessToldAnotherFile) {
  EXPECT_EQ(CommandLine::Parse({"--data-path", "here"}).value().log_file, "here/ostrel.log");
  // The explicit file wins although the data folder is given after it.
  EXPECT_EQ(CommandLine::Parse({"--log", "a.log", "--data-path", "here"}).value().log_file, "a.log");
}

TEST(CommandLineTest, HelpAsksForTheUsageAlone) {
  for (const auto& args : {std::vector<std::string_view>{"--help"}, {"--frames", "3", "-h"}}) {
    const auto line = CommandLine::Parse(args);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->help);
  }
  EXPECT_FALSE(CommandLine::Parse({}).value().help);
}

TEST(CommandLineTest, RefusesWhatItCannotFollowAndNamesIt) {
  // Each case ends with the word the log must name, which the loop takes from `args.back()`. A
  // picture of the screen is refused together with `--headless`.
  const std::vector<std::string_view> cases[] = {{"--fast"},
                                                 {"--frames"},
                                                 {"--frames", "-1"},
                                                 {"--frames", "ten"},
                                                 {"--platform", "toaster"},
                                                 {"--screenshot", "last.png", "--headless"},
                                                 {"--settings", "/no/such/file"}};
  for (const auto& args : cases) {
    // Captured afresh for each case, so an earlier message cannot satisfy a later check.
    const test::LogCapture log;
    EXPECT_FALSE(CommandLine::Parse(args)) << args.back();
    EXPECT_TRUE(log.Contains(args.back())) << args.back();
  }
}

}  // namespace
}  // namespace ostrel
