/*
 * Checks which characters the chat filter masks and which role names it refuses, first with word
 * lists given by the test and then with the packaged ones.
 */
#include "client/config/ChatFilter.h"

#include <gtest/gtest.h>

#include "native/FileUtils.h"

namespace ostrel {
namespace {

TEST(ChatFilterTest, MasksEachCharacterOfAForbiddenWord) {
  const ChatFilter filter({"外挂", "挂机器", "abcd", "bc", "aab", "*", "", "01", "face"}, {});
  // Pairs of input and expected output. The head of a markup tag survives even where it contains
  // forbidden words, but the text shown inside the tag is masked, and so is a brace that never
  // closes.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"你好 BC", "你好 BC"},
      {"卖外挂了外挂", "卖**了**"},
      {"外挂机器人", "****人"},    // Overlapping words.
      {"abce abcd", "a**e ****"},  // A word inside the start of a longer one.
      {"aaab", "a***"},            // A false start.
      {"****", "****"},
      {"\xe5外挂\xff", "\xe5**\xff"},
      {"{face;01} face 01", "{face;01} **** **"},
      {"{wordcolor;01abcd;买外挂}", "{wordcolor;01abcd;买**}"},
      {"{外挂} {face;01", "{**} {****;**"},
  };
  for (const auto& [text, filtered] : cases) EXPECT_EQ(filter.Filter(text), filtered) << text;
}

TEST(ChatFilterTest, ARoleNameAnswersToBothPackagedLists) {
  const FileUtils files;
  const ChatFilter filter;
  EXPECT_TRUE(filter.IsIllegal("我是客服", true));
  EXPECT_FALSE(filter.IsIllegal("我是客服", false));
  EXPECT_TRUE(filter.IsIllegal("卖外挂", true));
  EXPECT_TRUE(filter.IsIllegal("卖外挂", false));
  EXPECT_FALSE(filter.IsIllegal("赵长风", true));
}

}  // namespace
}  // namespace ostrel
