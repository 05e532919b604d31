/*
 * Exercises the help window: its topics and their rows, the teleport request behind a row's
 * button, and the server opening time shown to game masters. The controller is built from small
 * tables given here, so the tests do not depend on shipped data. Rows are picked by topic number,
 * and the time line follows the server-time message, also while the window is open.
 */
#include "client/game/help/HelpCtrl.h"

#include <gmock/gmock.h>

#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

// Topic 1 has two rows with another topic's row between them, which shows that picking keeps the
// table order. The last row has neither a view nor a teleport number, and topic 4 has no row at
// all.
std::vector<HelperRow> Rows() {
  return {{1, "封魔塔防", "前往", 5, "", 9},
          {2, "挑战BOSS", "查看", 5, "Boss#boss_personal", std::nullopt},
          {1, "探寻宝藏", "查看", 4, "Explore", std::nullopt},
          {3, "无处可去", "前往", 3, "", std::nullopt}};
}

class HelpCtrlTest : public testing::Test {
 protected:
  TestUi ui;
  ConnectedGameServer server;
  HelpCtrl help{{{1, "我要升级"}, {2, "我要装备"}, {3, "我要变强"}, {4, "我要赚钱"}}, Rows()};
};

TEST_F(HelpCtrlTest, TopicsListTheirOwnActivitiesInTableOrder) {
  EXPECT_THAT(help.Data().GetHelpNameList(), ElementsAre("我要升级", "我要装备", "我要变强", "我要赚钱"));
  std::vector<std::string> titles;
  for (const HelperRow& row : help.Data().GetHelpListByType(1)) titles.push_back(row.title);
  EXPECT_THAT(titles, ElementsAre("封魔塔防", "探寻宝藏"));
  EXPECT_THAT(help.Data().GetHelpListByType(4), IsEmpty());
}

TEST_F(HelpCtrlTest, OnlyAGameMasterSeesTheOpeningTime) {
  server.Push(SCServerTime{.logic_short_time = 1, .open_server_time = 86400, .gm_level = 0});
  EXPECT_EQ(help.Data().GmLine(), "");
  server.Push(SCServerTime{.logic_short_time = 1, .open_server_time = 86400, .gm_level = 2});
  EXPECT_EQ(help.Data().GetOpenServerInfo().gm_level, 2);
  // Compared with the message's own conversion, so the test holds no second copy of the time base.
  EXPECT_EQ(help.Data().GetOpenServerInfo().open_server_time,
            SCServerTime{.open_server_time = 86400}.OpenServerUnixTime());
  // The pattern fixes the shape of the date but not its value.
  EXPECT_THAT(help.Data().GmLine(), MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} .+"));
}

TEST_F(HelpCtrlTest, ARowTeleportsByItsNumberOrDoesNothingWithoutOne) {
  HelpCtrl::OnClickRow(Rows()[0]);
  const auto sent = server.Take<CSQuicklyTransmitReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].index, 9);
  // Take emptied the earlier request, so an empty result here speaks for this click alone.
  HelpCtrl::OnClickRow(Rows()[3]);
  EXPECT_THAT(server.Take<CSQuicklyTransmitReq>(), IsEmpty());
}

TEST_F(HelpCtrlTest, TheWindowListsTheShownTopicAndItsButtonActs) {
  HelpView& window = help.View();
  window.Open();
  ui.FinishLoading(window);
  ui.RunFor(0.1);
  ASSERT_NE(window.GetList(), nullptr);
  // A window opened without a choice shows the first topic.
  EXPECT_EQ(window.GetShowIndex(), 1);
  std::vector<std::string> titles;
  for (HelpListItem* item : window.GetList()->GetAllItems()) titles.push_back(item->Data()->title);
  EXPECT_THAT(titles, ElementsAre("封魔塔防", "探寻宝藏"));
  EXPECT_FALSE(window.ui.Text("txt_open_time").isVisible());

  ASSERT_NE(window.GetList()->GetItemAt(1), nullptr);
  test::Tap(window.GetList()->GetItemAt(1)->ui.Button("btn_go"));
  ASSERT_EQ(server.Take<CSQuicklyTransmitReq>().size(), 1u);
  EXPECT_TRUE(window.IsOpen());  // It stays open.

  window.ChangeToIndex(4);
  ui.RunFor(0.1);
  // Topic 4 has no activities. The loop accepts a list without items as well as items kept for
  // reuse that carry no data.
  for (HelpListItem* item : window.GetList()->GetAllItems()) EXPECT_EQ(item->Data(), nullptr);
  // The line was hidden at opening, since no server time had come. Level 1 is enough to show it,
  // and the open window must pick that up by itself.
  server.Push(SCServerTime{.logic_short_time = 1, .open_server_time = 86400, .gm_level = 1});
  ui.RunFor(0.1);
  EXPECT_TRUE(window.ui.Text("txt_open_time").isVisible());
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
