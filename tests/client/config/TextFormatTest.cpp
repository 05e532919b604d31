/*
 * Checks how FormatText fills printf-like patterns from typed values and how CountPlaceholders
 * counts the places in a pattern.
 */
#include "client/config/TextFormat.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

TEST(TextFormatTest, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatText("%d月%02d日 %s", 3, 7, std::string("晴")), "3月07日 晴");
  EXPECT_EQ(FormatText("%0.2f|%.1f%%|%06x|%-3s|", 1.005 + 1, 7, 0xabc, "a"), "2.00|7.0%|000abc|a  |");
  // This is 2^53 + 1, which a detour through a double would turn into 9007199254740992.
  EXPECT_EQ(FormatText("%d", int64_t{9007199254740993}), "9007199254740993");
  EXPECT_EQ(FormatText("{%s}%d", "%d", 1, "surplus"), "{%d}1");
}

TEST(TextFormatTest, AnyValueSuitsAnyPlaceholder) {
  EXPECT_EQ(FormatText("%s %s %s %+s", 12, 1.5, 3.0, "a"), "12 1.5 3 a");
  // 2.9 is cut to 2, while 1e300 fits no integer and is written as a floating number instead.
  EXPECT_EQ(FormatText("%d %d %d %d %f", 2.9, "14", "many", 1e300, "x"), "2 14 many 1e+300 x");
}

TEST(TextFormatTest, APercentSignThatStartsNoPlaceholderIsText) {
  // printf would read "% d" as a space flag; here the space ends the attempt, so "5% drop" stays
  // whole.
  for (const char* text : {"100%", "5% drop", "提升5%攻击", "%n %p %*d", "%999999999d", "%.", "%-"}) {
    EXPECT_EQ(FormatText(text, 1), text);
  }
}

TEST(TextFormatTest, LogsAPlaceholderWithoutAValueAndLeavesIt) {
  const test::LogCapture log;
  EXPECT_EQ(FormatText("%s and %d", "one"), "one and %d");
  EXPECT_EQ(log.Errors().size(), 1U);
  // The text after the first unfilled placeholder is still read as a pattern.
  EXPECT_EQ(FormatText("%d/%d 100%% %s", 1), "1/%d 100% %s");
  // Two places stay unfilled in that call, yet it adds one error.
  EXPECT_EQ(log.Errors().size(), 2U);
}

}  // namespace
}  // namespace ostrel

TEST(TextFormatTest, CountsThePlacesAsTheFillReadsThem) {
  const std::pair<std::string_view, size_t> cases[] = {
      {"", 0}, {"%d时%d分%d秒", 3}, {"%d天%d时%d分%d秒", 4}, {"100%% %s", 1}, {"50% off", 0}, {"%05.2f%-3s", 2}};
  for (const auto& [pattern, count] : cases) EXPECT_EQ(ostrel::CountPlaceholders(pattern), count) << pattern;
}
