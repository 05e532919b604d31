#include "client/game/common/CommonTexts.h"

#include "client/gameui/richtext/Markup.h"
#include "support/DataFixture.h"
#include "support/FakeRole.h"

namespace ostrel {
namespace {

using namespace CommonDataManager;
using CommonTextsTest = test::DataFixture;

TEST_F(CommonTextsTest, WritesChineseNumerals) {
  const std::pair<int, const char*> cases[] = {{-1, ""},       {0, "零"},      {7, "七"},
                                               {10, "十"},     {15, "十五"},   {20, "二十"},
                                               {21, "二十一"}, {99, "九十九"}, {100, ""}};
  for (const auto& [number, text] : cases) EXPECT_EQ(GetSimplifiedCHNNum(number), text) << number;
  EXPECT_EQ(GetSimplifiedCHNNum(35, /*traditional=*/true), "叁拾伍");
}

TEST_F(CommonTextsTest, ShortensMoneyWithoutRounding) {
  const std::pair<double, const char*> cases[] = {{9999, "9999"},    {10000, "1万"},
                                                  {15000, "1.5万"},  {99999999, "9999.9999万"},
                                                  {1e8, "1亿"},      {4294967295, "42.94967295亿"},
                                                  {-20000, "-20000"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(ConverMoney(amount), text);
}

TEST_F(CommonTextsTest, PutsInTheGamesName) {
  EXPECT_EQ(ParseGameName("$GAMENAME$, $GAMENAME$ $x$"), "Selvaine, Selvaine $x$");
}

TEST_F(CommonTextsTest, GivesListedServersTheirOwnContactLines) {
  WriteModule("config/auto_new/agent_adapt_auto", R"({"agent_adapt": [
      {"spid": "a", "game_name": "old"},
      {"spid": "a", "game_name": "new", "spec_id": "3#12#", "spec_contect": "S1", "spec_contect_2": "S2",
       "contect": "C1", "contect_2": "C2"},
      {"spid": "b", "game_name": "other"}]})");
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
  EXPECT_EQ(ParseTagContent("<camp1>A</camp1>"), "<camp1>A</camp1>");

  role.name = "</font>";
  EXPECT_EQ(ParseTagContent("hi <player_name></player_name>", 20),
            "hi <font color='#ffff00' size='20'>" + RichTextUtil::Escape(role.name) + "</font>");
}

}  // namespace
}  // namespace ostrel
