/*
 * Feeds page texts of NPC dialogs to the parser and checks the pieces it returns: the description,
 * the marks with their labels, functions and quest ids, and the countdown of a function page.
 * Broken input is part of the cases and has to give empty or missing values.
 */
#include "client/game/task/NpcDialogMarkup.h"

#include <gmock/gmock.h>

namespace ostrel::test {
namespace {

using Kind = NpcDialogMark::Kind;

TEST(NpcDialogMarkupTest, PagesSplitIntoDescriptionAndMarks) {
  // Two dollar signs make a function page and drop what stands before them. On other pages the
  // first "<" ends a head that is dropped too; a text with neither is description as a whole.
  struct Case {
    std::string text;
    bool is_function_page;
    std::string description;
    size_t marks;
  } cases[] = {
      {"just words", false, "just words", 0},
      {"head<the rest", false, "the rest", 0},
      {"head<desc<#BN Go/x@go_1><@QuestAwardDesc,7>", false, "desc", 2},
      {"junk$$all of it", true, "all of it", 0},
      {"$$desc<#BNA/@f>", true, "desc", 1},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    const NpcDialogPage page = NpcDialogMarkup::ParsePage(c.text);
    EXPECT_EQ(page.is_function_page, c.is_function_page) << c.text;
    EXPECT_EQ(page.description, c.description) << c.text;
    EXPECT_EQ(page.marks.size(), c.marks) << c.text;
  }
}

TEST(NpcDialogMarkupTest, MarksGiveLabelsFunctionsAndQuestIds) {
  // Text between groups and the unknown last group give no mark, so seven groups make six marks.
  // The two literals join into one group without a slash, which therefore has a function but no
  // label; the sixth has no "@" and so no function.
  const auto marks = NpcDialogMarkup::ParseMarks(
      "<#BN Go/x@go_1>text<@QuestAwardDesc,7><@QuestAwardDesc,x><#BNHide/false@h><#BN"
      "nolabel@f><#BNA/b><other>");
  ASSERT_EQ(marks.size(), 6u);
  EXPECT_EQ(marks[0].label, " Go");  // The space after BN is part of the label.
  EXPECT_EQ(marks[0].func_name, "go_1");
  EXPECT_EQ(marks[1].kind, Kind::QuestReward);
  EXPECT_EQ(marks[1].quest_id, 7);
  EXPECT_EQ(marks[2].quest_id, std::nullopt);
  EXPECT_TRUE(marks[3].hidden);
  EXPECT_EQ(marks[4].label, std::nullopt);
  EXPECT_EQ(marks[4].func_name, "f");
  EXPECT_EQ(marks[5].func_name, std::nullopt);
}

TEST(NpcDialogMarkupTest, AtMostTenGroupsAreRead) {
  std::string marks;
  // Twelve well-formed groups, two above the limit: the surplus is dropped and the first ones are
  // kept.
  for (int i = 0; i < 12; ++i) marks += "<#BNb/@f" + std::to_string(i) + ">";
  EXPECT_EQ(NpcDialogMarkup::ParseMarks(marks).size(), NpcDialogPage::MAX_GROUPS);
  EXPECT_TRUE(NpcDialogMarkup::ParseMarks("<#BNa/@f").empty());  // An open group ends the marks.
}

TEST(NpcDialogMarkupTest, AFunctionPageMayEndItsDescriptionInACountdown) {
  const NpcDialogPage page = NpcDialogMarkup::ParseFunctionPage("x$$Come backTIME:Opens in/90<#BNGo/@go>");
  EXPECT_EQ(page.description, "Come back");
  ASSERT_TRUE(page.countdown);
  EXPECT_EQ(page.countdown->label, "Opens in");
  EXPECT_EQ(page.countdown->seconds, 90);
  EXPECT_EQ(page.marks.size(), 1u);

  // A countdown without a slash, or with seconds that are no number, is dropped as a countdown,
  // yet its text is still cut from the description.
  const NpcDialogPage no_slash = NpcDialogMarkup::ParseFunctionPage("$$textTIME:soon<#BNGo/@go>");
  EXPECT_EQ(no_slash.description, "text");
  EXPECT_FALSE(no_slash.countdown);
  EXPECT_FALSE(NpcDialogMarkup::ParseFunctionPage("$$aTIME:b/xx").countdown);
  // Inside a mark the word is part of the label and starts no countdown.
  const NpcDialogPage in_marks = NpcDialogMarkup::ParseFunctionPage("$$desc<#BNTIME:a/5@f>");
  EXPECT_EQ(in_marks.description, "desc");
  EXPECT_FALSE(in_marks.countdown);
  EXPECT_FALSE(NpcDialogMarkup::ParseFunctionPage("$$TIME").countdown);
}

}  // namespace
}  // namespace ostrel::test
