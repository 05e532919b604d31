/*
 * Checks the texts built for display: Chinese numerals, shortened money, the game's name, contact
 * lines and role tags. The numerals are checked twice, against a fixed list and by an independent
 * reader that turns every result from 0 to 99 back into its number. The contact lines come from a
 * module that the test writes, and the role tags from a fake role.
 */
#include "client/game/common/CommonTexts.h"

#include <algorithm>

#include "client/gameui/richtext/Markup.h"
#include "support/DataFixture.h"
#include "support/FakeRole.h"

namespace ostrel {
namespace {

using namespace CommonDataManager;
using CommonTextsTest = test::DataFixture;

// Reads a Chinese numeral of 0 to 99 back: [tens] ten [units], or a single digit. Nothing for anything else.
std::optional<int> ReadChineseNumeral(const std::string& text, bool traditional) {
  // A digit's index is its value, which the lambda below relies on.
  const std::vector<std::string> digits =
      traditional ? std::vector<std::string>{"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"}
                  : std::vector<std::string>{"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  const std::string ten = traditional ? "拾" : "十";
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size(); at += 3)
    characters.push_back(text.substr(at, 3));  // All are 3 bytes.
  const auto digit = [&](const std::string& character) -> std::optional<int> {
    const auto found = std::ranges::find(digits, character);
    // Zero is refused here because it is valid only as the whole text, which is handled before any
    // call.
    if (found == digits.end() || found == digits.begin()) return std::nullopt;
    return static_cast<int>(found - digits.begin());
  };
  if (characters.empty()) return std::nullopt;
  if (characters.size() == 1 && characters[0] == digits[0]) return 0;
  if (characters.size() == 1 && characters[0] == ten) return 10;
  if (characters.size() == 1) return digit(characters[0]);
  // If the word for ten is missing, this is the number of characters, at least 2 here, so the next
  // line refuses texts such as "二一".
  const size_t ten_at = std::ranges::find(characters, ten) - characters.begin();
  // At most one character may stand before the ten and one after it.
  if (ten_at > 1 || characters.size() - ten_at > 2) return std::nullopt;
  // Nothing before the ten means one ten. For "三十五" the ten is at 1, so tens is 3, units is 5 and
  // the result is 35.
  const std::optional<int> tens = ten_at == 0 ? std::optional(1) : digit(characters[0]);
  const std::optional<int> units =
      characters.size() - ten_at == 1 ? std::optional(0) : digit(characters.back());
  // A written "一" before the ten is refused, so that 10 to 19 have a single accepted form.
  if (!tens || !units || (ten_at == 0 && *tens != 1) || (ten_at == 1 && *tens == 1)) return std::nullopt;
  return *tens * 10 + *units;
}

TEST_F(CommonTextsTest, WritesChineseNumerals) {
  // Numbers outside 0 to 99 give an empty text.
  const std::pair<int, const char*> cases[] = {{-1, ""},     {0, "零"},      {7, "七"},      {10, "十"},
                                               {11, "十一"}, {15, "十五"},   {20, "二十"},   {21, "二十一"},
                                               {30, "三十"}, {35, "三十五"}, {99, "九十九"}, {100, ""}};
  for (const auto& [number, text] : cases) EXPECT_EQ(GetSimplifiedCHNNum(number), text) << number;
  EXPECT_EQ(GetSimplifiedCHNNum(35, /*traditional=*/true), "叁拾伍");
  EXPECT_EQ(GetSimplifiedCHNNum(10, /*traditional=*/true), "拾");
}

TEST_F(CommonTextsTest, EveryNumeralReadsBackAsItsNumber) {
  for (const bool traditional : {false, true}) {
    for (int number = 0; number < 100; ++number) {
      EXPECT_EQ(ReadChineseNumeral(GetSimplifiedCHNNum(number, traditional), traditional), number)
          << number << " " << GetSimplifiedCHNNum(number, traditional);
    }
  }
  // The reader itself refuses the forms without the word for ten in the middle, and a leading "一十".
  for (const char* wrong : {"二一", "三五", "九九", "一十", "十十", "二十十"}) {
    EXPECT_EQ(ReadChineseNumeral(wrong, false), std::nullopt) << wrong;
  }
}

TEST_F(CommonTextsTest, ShortensMoneyWithoutRounding) {
  // The unit changes at 10000 and at 1e8 exactly. 99999999 keeps all its digits instead of
  // becoming 1亿, and a negative amount is not shortened.
  const std::pair<double, const char*> cases[] = {{9999, "9999"},    {10000, "1万"},
                                                  {15000, "1.5万"},  {99999999, "9999.9999万"},
                                                  {1e8, "1亿"},      {4294967295, "42.94967295亿"},
                                                  {-20000, "-20000"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(ConverMoney(amount), text);
}

TEST_F(CommonTextsTest, PutsInTheGamesName) {
  // Only the known placeholder is replaced; $x$ stays as it is.
  EXPECT_EQ(ParseGameName("$GAMENAME$, $GAMENAME$ $x$"), "Selvaine, Selvaine $x$");
}

TEST_F(CommonTextsTest, GivesListedServersTheirOwnContactLines) {
  // Two rows share the spid "a", and the later one wins. Its spec_id lists servers 3 and 12, each
  // closed by a #.
  WriteModule("config/auto_new/agent_adapt_auto", R"({"agent_adapt": [
      {"spid": "a", "game_name": "old"},
      {"spid": "a", "game_name": "new", "spec_id": "3#12#", "spec_contect": "S1", "spec_contect_2": "S2",
       "contect": "C1", "contect_2": "C2"},
      {"spid": "b", "game_name": "other"}]})");
  // Server 1 must not match inside "12", so it gets the general lines, as do server 0 and an
  // account without a server. An unlisted channel gets empty texts.
  const std::pair<ChannelAccount, const char*> cases[] = {
      {{"a", 12}, "S1/S2"}, {{"a", 1}, "C1/C2"}, {{"a", 0}, "C1/C2"}, {{"a", {}}, "C1/C2"}, {{"c", 12}, "/"}};
  for (const auto& [account, text] : cases) {
    EXPECT_EQ(ParseContectGroup("{contectgroup;}/{contectgroup_2;}", account), text);
  }
  EXPECT_EQ(GetAgentGameName({"a", {}}), "new");
  EXPECT_EQ(GetAgentGameName({"c", {}}), "");
}

TEST_F(CommonTextsTest, FillsTheRoleTags) {
  test::FakeRole role;
  role.attrs = {{OBJ_ATTR::ACTOR_SEX, 1}, {OBJ_ATTR::ACTOR_CAMP, 2}};
  EXPECT_EQ(
      ParseTagContent("<sex0>he</sex0><sex1>she</sex1> of <camp1>A</camp1><camp2>B</camp2><camp3>C</camp3>"),
      "she of B");
  // A camp1 tag on its own stays in the text, even though the role's camp is 2.
  EXPECT_EQ(ParseTagContent("<camp1>A</camp1>"), "<camp1>A</camp1>");

  // The name looks like a closing tag, so it must be escaped or it would end the font tag around
  // it.
  role.name = "</font>";
  EXPECT_EQ(ParseTagContent("hi <player_name></player_name>", 20),
            "hi <font color='#ffff00' size='20'>" + RichTextUtil::Escape(role.name) + "</font>");
}

}  // namespace
}  // namespace ostrel
