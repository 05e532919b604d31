/*
 * Loads settings from a JSON file and the environment and checks which source wins, when a
 * fallback applies and how a bad file is reported.
 */
#include "native/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

TEST(SettingsTest, TheFileWinsOverTheEnvironment) {
  const test::TempDir folder;
  setenv("OSTREL_IN_BOTH", "environment", 1);
  setenv("OSTREL_ONLY_HERE", "a=b", 1);
  const Settings settings(Settings::Load(folder.Write("settings.json", R"({"in_both": "file"})")).value());
  // The variables go before the first read, so the values must have been taken over while the
  // settings were built.
  unsetenv("OSTREL_IN_BOTH");
  unsetenv("OSTREL_ONLY_HERE");

  EXPECT_EQ(Settings::GetString("in_both"), "file");
  EXPECT_EQ(Settings::GetString("only_here"), "a=b");
  EXPECT_EQ(Settings::GetString("absent", "fallback"), "fallback");
}

TEST(SettingsTest, AnUnreadableFileIsRefusedWithoutLoggingItsContent) {
  const test::TempDir folder;
  const test::LogCapture log;
  EXPECT_FALSE(Settings::Load(folder.path() + "missing.json"));
  // The closing brace is missing, so parsing fails while the key's value is already in the text.
  EXPECT_FALSE(Settings::Load(folder.Write("cut.json", R"({"login_verify_key": "s3cret")")));
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_FALSE(log.Contains("s3cret"));
}

}  // namespace
}  // namespace ostrel
