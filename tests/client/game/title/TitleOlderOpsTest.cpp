/*
 * Exercises the older title operations: the requests they send, the choice of slot for a newly
 * worn title, the news of gained head titles and the texts of the tip. Static operations need only
 * the connected server, while login and head title changes go through one TitleOlderOps object
 * that remembers the login time and the last known titles. Times are passed in as plain seconds.
 */
#include "client/game/title/older/TitleOlderOps.h"

#include <gmock/gmock.h>

#include "client/game/title/TitleCtrl.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TitleOlderOpsTest : public testing::Test {
 protected:
  // Takes the requests sent since the last call, so each check sees only its own.
  std::vector<CSTitleReq> Sent() { return server.Take<CSTitleReq>(); }

  TestUi ui;
  ConnectedGameServer server;
  TitleCtrl live{std::vector<TitleCfg>{}};
  TitleOlderOps ops{live, [](int title) { return title != 20; }};  // Title 20 has no look.
};

TEST_F(TitleOlderOpsTest, TheRequestsCarryTheirKindAndOnlyASelectionItsTwoTitles) {
  TitleOlderOps::SendTitleInfoReq();
  TitleOlderOps::SendTitleSelectReq(5, 7);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].information_id, TITLE_REQ::INFO);
  EXPECT_EQ(sent[1].information_id, TITLE_REQ::SELECT);
  EXPECT_EQ(sent[1].title1, 5);
  EXPECT_EQ(sent[1].title2, 7);
  std::string info;
  std::string select;
  const CSTitleReq info_req{.information_id = TITLE_REQ::INFO};
  const CSTitleReq select_req{.information_id = TITLE_REQ::SELECT, .title1 = 5, .title2 = 7};
  ASSERT_TRUE(info_req.Encode(info));
  ASSERT_TRUE(select_req.Encode(select));
  // A selection adds one byte for each title to the kind's single byte; an information request
  // stops after the kind.
  EXPECT_EQ(info.size(), 1u);
  EXPECT_EQ(select.size(), 3u);
}

TEST_F(TitleOlderOpsTest, WearingANewTitleFillsTheFirstEmptySlotElseTheSecond) {
  // The worn value packs two titles, the first slot in the low byte and the second in the next.
  // With 5 | 7 << 8 both are taken, so 9 replaces 7; with 7 << 8 the first is empty, so 9 goes
  // there and 7 stays.
  const std::tuple<uint32_t, int, int> cases[] = {{0, 9, 0}, {5, 5, 9}, {5 | 7 << 8, 5, 9}, {7 << 8, 9, 7}};
  for (const auto& [worn, slot1, slot2] : cases) {
    SCOPED_TRACE(worn);
    TitleOlderOps::Enter(worn, 9);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].title1, slot1);
    EXPECT_EQ(sent[0].title2, slot2);
  }
}

TEST_F(TitleOlderOpsTest, NewHeadTitlesOpenPopupsHighestFirstButNotAtLogin) {
  ops.OnRecvMainRoleInfo(10);
  EXPECT_EQ(Sent().size(), 1u);                                // The information request.
  // Bit n - 1 stands for title n, so 1U << 4 is title 5. It opens nothing, but it is remembered
  // and is not new in the next change.
  EXPECT_THAT(ops.OnHeadTitleChange(1U << 4, 12), IsEmpty());  // Title 5, within the three seconds.
  EXPECT_EQ(ops.GetTilteActList()[27], 1);
  // Titles 5 (already), 9 and 20 (no look) and 12 are set; 9 and 12 are new.
  EXPECT_THAT(ops.OnHeadTitleChange(1U << 4 | 1U << 8 | 1U << 19 | 1U << 11, 13), ElementsAre(12, 9));
  EXPECT_THAT(ops.OnHeadTitleChange(1U << 4, 14), IsEmpty());  // Cleared bits open nothing.
}

TEST_F(TitleOlderOpsTest, TheConditionTextFillsThePlaceholdersInOrder) {
  EXPECT_EQ(TitleOlderOps::ConditionText("击杀$value$人", {30}), "击杀30人");
  // A value of 0 leaves the placeholder's place empty, just as a missing value does. A text
  // without a placeholder gets the value at its end.
  EXPECT_EQ(TitleOlderOps::ConditionText("击杀$value$人", {0}), "击杀人");
  EXPECT_EQ(TitleOlderOps::ConditionText("击杀$value$人", {}), "击杀人");
  EXPECT_EQ(TitleOlderOps::ConditionText("击杀", {30}), "击杀30");
  EXPECT_EQ(TitleOlderOps::ConditionText("$value$至$value$", {1, 2}), "1至2");
  // The height is both text heights plus a fixed 280: 40 + 60 + 280 = 380.
  EXPECT_EQ(TitleOlderOps::TipHeight(40, 60), 380);
}

TEST_F(TitleOlderOpsTest, TheOlderTitleMessageIsKept) {
  server.Push(SCTitle{.title_sign = 6, .loading_days = 3});
  EXPECT_EQ(ops.GetTitle().title_sign, 6u);
  EXPECT_EQ(ops.GetTitle().loading_days, 3);
}

}  // namespace
}  // namespace ostrel::test
