/*
 * Checks the text helpers at their edges: empty fields, numbers that do not fit, broken UTF-8 and
 * paths that could leave their root.
 */
#include "engine/base/Text.h"

#include <gtest/gtest.h>

#include "engine/base/SafePath.h"
#include "engine/base/Utf8.h"

namespace ostrel {
namespace {

using namespace std::string_view_literals;

TEST(TextTest, SplitKeepsEmptyFields) {
  EXPECT_EQ(SplitText(";a;;", ";"), (std::vector<std::string_view>{"", "a", "", ""}));
  // Replaced text is not searched again; "$$$" contains "$$" and would otherwise grow without end.
  EXPECT_EQ(ReplaceAll("a$$b$$", "$$", "$$$"), "a$$$b$$$");
}

TEST(TextTest, OnlyWholeFiniteNumbersParse) {
  EXPECT_EQ(ParseNumber(" +1.5e1 "), 15);
  EXPECT_EQ(ParseInteger("ff", 16), 255);
  for (const char* text : {"", "1x", "nan", "inf", "1e999", "+-1"}) EXPECT_FALSE(ParseNumber(text)) << text;
  EXPECT_FALSE(ParseInteger("99999999999999999999"));
}

TEST(TextTest, AnIntListParsesOnlyWhenEveryFieldIsAnInt) {
  EXPECT_EQ(ParseIntList("3,0,-12"), (std::vector<int>{3, 0, -12}));
  // One comma may trail a number, yet a comma alone is refused.
  EXPECT_EQ(ParseIntList("7,"), (std::vector<int>{7}));
  EXPECT_EQ(ParseIntList(""), (std::vector<int>{}));
  for (const char* text : {"1,,2", " 1", "1,x", "99999999999", ","}) EXPECT_FALSE(ParseIntList(text)) << text;
}

TEST(Utf8Test, CountsAndCutsByCodePointAndSurvivesBadBytes) {
  EXPECT_EQ(Utf8Length("a本地"), 3u);
  EXPECT_EQ(Utf8Prefix("a本地", 2), "a本");
  // A three-byte character cut after two bytes counts one for each byte: 1 + 2 = 3.
  EXPECT_EQ(Utf8Length("a\xE6\x9C"), 3u);
}

TEST(SafePathTest, RefusesWhatCouldLeaveTheRoot) {
  EXPECT_TRUE(IsSafeRelativePath("res/xui/本地..png"));
  // The sv suffix keeps what follows the zero byte in the last path.
  for (const auto path :
       {""sv, "/etc"sv, "a/../b"sv, "./a"sv, "a//b"sv, "a/"sv, "a\\b"sv, "c:a"sv, "a\0b"sv}) {
    EXPECT_FALSE(IsSafeRelativePath(path)) << path;
  }
}

}  // namespace
}  // namespace ostrel
