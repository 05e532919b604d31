/*
 * Opens the ranking window against a fake server and reads its widgets back: the requests sent on
 * opening, the rows of a reply with their padding, the own place, and the text made of a row's
 * value. Open goes through ViewManager and lets time run; a pushed reply travels through the
 * controller to the list. Wings answers the role port's questions about names, and TearDown fails
 * any test that left an error in the log.
 */
#include "client/game/rankinglist/RankingListView.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/rankinglist/RankingListCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

using TYPE = RankingListData::RankingList_TYPE;

class Wings : public RolePort {
 public:
  // Level 2 is the one level with a name; the empty answer for others lets the wing test ask for a
  // level nobody has named.
  std::string GetWingName(int level) const override { return level == 2 ? "天使之翼" : ""; }
  std::string GetRoleName() const override { return "me"; }
  Binding binding{*this};
};

class RankingListViewTest : public testing::Test {
 protected:
  void Open() {
    ViewManager::Instance->Open(ViewName::RankingList);
    ui.RunFor(0.6);
  }
  // The cast is not checked at run time: it relies on the controller's view being a
  // RankingListView.
  RankingListView& View() { return static_cast<RankingListView&>(*ctrl.GetView()); }

  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  TestUi ui;
  ConnectedGameServer server;
  Wings wings;
  RankingListCtrl ctrl;
};

TEST_F(RankingListViewTest, OpeningAsksForTheSixTypesOnceWithinFiveSeconds) {
  Open();
  EXPECT_THAT(server.Take<CSRankingListDataReq>(), SizeIs(6));
  ViewManager::Instance->Close(ViewName::RankingList);
  ui.RunFor(0.5);
  // About 1.1 seconds after the first opening finished, well inside the five seconds for which a
  // type is not asked for again.
  Open();
  EXPECT_THAT(server.Take<CSRankingListDataReq>(), IsEmpty());
}

TEST_F(RankingListViewTest, ARepliesRowsShowWithTheOwnPlace) {
  Open();
  // The own place is 0 although a row below bears the player's name, so the two sources disagree
  // on purpose.
  SCReturnRankinglistData reply{.rankinglist_type = TYPE::level, .myself_ranking = 0};
  reply.ranking_list = {{.ranking_idx = 1,
                         .role_name = "top",
                         .role_job = 1,
                         .ranking_value = 80,
                         .rankinglist_type = TYPE::level},
                        {.ranking_idx = 2,
                         .role_name = "me",
                         .role_job = 2,
                         .ranking_value = 10,
                         .rankinglist_type = TYPE::level}};
  server.Push(reply);
  ui.RunFor(0.5);
  ASSERT_NE(View().GetList(), nullptr);
  // The two rows of the reply are padded to 50.
  EXPECT_EQ(View().GetList()->GetCount(), 50);
  // The text follows the reply's own place of 0, not the row named "me".
  EXPECT_EQ(View().ui.Text("txt_my_ranking").getString(), "未上榜");
  // Items count from 1, so 1 is the reply's first row and 3 is the first filler.
  RankingRender* top = View().GetList()->GetItemAt(1);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->ui.Text("txt_name").getString(), "top");
  EXPECT_EQ(top->ui.Text("txt_value").getString(), "80");
  // The reply left the guild unset, and the row says so in words instead of staying blank.
  EXPECT_EQ(top->ui.Text("txt_guild").getString(), "无");
  // A crowned row's coloured texts stand out of its gold background by an outline; a plain row's need none.
  EXPECT_TRUE(top->ui.Text("txt_name").getStyle().outline.has_value());
  // Item 4 serves as the plain row. It is a filler too, as the reply brought two rows.
  RankingRender* plain = View().GetList()->GetItemAt(4);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->ui.Text("txt_name").getStyle().outline.has_value());
  RankingRender* filler = View().GetList()->GetItemAt(3);
  ASSERT_NE(filler, nullptr);
  EXPECT_EQ(filler->ui.Text("txt_name").getString(), "");
}

TEST_F(RankingListViewTest, AWingRowShowsItsLevelsNameOrNothing) {
  const auto row = [](uint32_t value) {
    return RankingRow{.entry = {.ranking_value = value, .rankinglist_type = TYPE::wing}};
  };
  // Level 2 has a name and level 3 has none, so its text is empty. Value 0 has a text of its own,
  // while a filler stays empty because of its no_data flag.
  EXPECT_EQ(RankingRender::ValueText(row(2)), "天使之翼");
  EXPECT_EQ(RankingRender::ValueText(row(3)), "");
  EXPECT_EQ(RankingRender::ValueText(row(0)), "无");
  EXPECT_EQ(RankingRender::ValueText({.no_data = true}), "");
}

}  // namespace
}  // namespace ostrel::test
