/*
 * Checks the activities that run after a server opens: level competition, boss hunt, gift packs
 * and consumption ranking. One message tells which activity types are open, and another carries
 * the data of a single type; the tests push both and read the rows, red dots and date texts from
 * OpenServiceAcitivityData or the widgets from the view. Open types and activity data are
 * independent, so data can arrive for a type that is closed. Claims and purchases are checked by
 * the requests the fake server receives. Server time and device time are set far apart, which
 * shows which clock a value follows.
 */
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/openserviceacitivity/OpenServerBossPage.h"
#include "client/game/openserviceacitivity/OpenServerCompetPage.h"
#include "client/game/openserviceacitivity/OpenServerConsumePage.h"
#include "client/game/openserviceacitivity/OpenServerGiftPage.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Draw = OpenServerActivityDrawType;
namespace Type = OpenServerActivityType;

// Server mini-time, counted from its own base and not from the device's epoch.
constexpr int64_t NOW = 500'000'000;
// The device clock, used by the countdown to an activity's close.
constexpr int64_t DEVICE_NOW = 1'800'000'000;

// Pack 1 of three stages and pack 2 of one; four level grades; two boss groups; the consumption places of
// the worked example (10000, 5000, 3000, then 500 for places 4 to 10).
OpenServerConfig Cfg() {
  // LevelActivity runs from day 2 to day 3, which the date test turns into calendar dates. Its
  // four grades of 10 places each give the remaining counts. The consumption row with rank 0 is
  // the one spread over places 4 to 10, and CommonAward holds the consolation threshold of 200.
  // HuangChengActivity has no block, the case of an empty date text.
  return OpenServerConfig::FromJson(*Json::Parse(R"({
    "OpenServerGift": {"ActivityOpenDay": 1, "ActivityCloseDay": 7, "gift": [
      [{"yb": 100, "name": "a", "awards": [{"type": 0, "id": 561, "count": 1}]},
       {"yb": 300, "name": "b", "awards": [{"type": 0, "id": 561, "count": 2}]},
       {"yb": 800, "name": "c", "awards": [{"type": 0, "id": 561, "count": 3}]}],
      [{"yb": 50, "name": "d", "awards": []}]]},
    "HuntBoss": {"ActivityOpenDay": 1, "ActivityCloseDay": 5,
      "HuntBossId": [[{"bossID": 1}, {"bossID": 2}], [{"bossID": 3}]], "Awards": [[], []]},
    "LevelActivity": {"ActivityOpenDay": 2, "ActivityCloseDay": 3, "Awards": [
      {"level": 10, "maxCount": 10, "awards": []}, {"level": 20, "maxCount": 10, "awards": []},
      {"level": 30, "maxCount": 10, "awards": []}, {"level": 40, "maxCount": 10, "awards": []}],
      "rank": [{"awards": []}]},
    "ActorConsumeRanking": {"ActivityOpenDay": 1, "ActivityCloseDay": 7, "Awards": [
      {"rank": 1, "awardGrade": 10000, "awards": []}, {"rank": 2, "awardGrade": 5000, "awards": []},
      {"rank": 3, "awardGrade": 3000, "awards": []}, {"rank": 0, "awardGrade": 500, "awards": []}],
      "CommonAward": {"awardGrade": 200, "awards": []}}})"));
}

// ctrl comes last among the members, so the fakes and the clock exist before it and outlive it.
// The constructor body then sets the device clock before the heartbeat brings the server time.
class OpenServiceAcitivityTest : public testing::Test {
 protected:
  OpenServiceAcitivityTest() {
    WallClock::Instance->SetTime(DEVICE_NOW);
    server.Push(SCHeartBeatAck{.server_time = NOW});
  }

  // Replaces the list of open types; an empty list closes them all. open_time is mini-time, and
  // its default of 0 is the base of that count.
  void Types(std::vector<uint8_t> types, uint32_t open_time = 0) {
    server.Push(SCOpenServerActivityInfo{.openTime = open_time, .activity_open_type_list = std::move(types)});
  }
  // Each entry holds a grade's draw state and the number of places already taken, in table order.
  // It does not open the type, which Types has to do.
  void Grades(int type, std::vector<CompetitionGrade> grades) {
    server.Push(SCOpenServerAcitivitData{.activity_type = static_cast<uint16_t>(type),
                                         .grade_list = std::move(grades)});
  }
  // One entry per pack, giving how many of its stages are bought: 3 for pack 1 means all three
  // stages are gone, 0 means the first is next.
  void Gift(std::vector<uint8_t> bought) {
    server.Push(SCOpenServerAcitivitData{.activity_type = Type::OpenServerGift,
                                         .gift_bug_flag_list = std::move(bought)});
  }
  OpenServiceAcitivityData& Data() { return ctrl.Data(); }
  OpenServiceAcitivityView& View() { return ctrl.View(); }
  // Opens without naming a page, in which case the view starts on the gift page.
  void Open() {
    ViewManager::Instance->Open(ViewName::OpenServiceAcitivity);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  OpenServiceAcitivityCtrl ctrl{Cfg()};
};

// Players come in ranking order and places are tried from the top; a player short of a threshold
// is tried at the next place, and a place once passed is not offered again. 9000 misses 10000 and
// takes place 2, then 6000 takes place 3, and 300 stays below 500 to the end. In the last case 100
// fails at places 2 to 10 and uses them up, so the 9000 behind it gets none.
TEST_F(OpenServiceAcitivityTest, ConsumptionPlacesTryAPlayerShortOfAPlaceAgainAtTheNext) {
  struct Case {
    std::vector<int32_t> spent;
    std::vector<int> held;  // The place of each player, 0 for none.
  };
  for (const Case& c : {Case{{9000, 6000, 300}, {2, 3, 0}}, Case{{}, {}}, Case{{800, 600}, {4, 5}},
                        Case{{20000, 100, 9000}, {1, 0, 0}}}) {
    OpenServerConsumption block{.isConsumeAward = 0, .curConSumeCount = 5};
    for (const int32_t spent : c.spent)
      block.rankList.push_back({.name = std::to_string(spent), .consumeCount = spent});
    server.Push(
        SCOpenServerAcitivitData{.activity_type = Type::ActorConsumeRanking, .consume_draw_flag = block});
    const ConsumeRankInfo& info = Data().GetConsumeRankInfo();
    // Ten places exist even with an empty ranking, and the indexing below depends on that.
    ASSERT_EQ(info.Awards.size(), 10u);
    EXPECT_EQ(info.comfortCount, 200);
    EXPECT_EQ(info.Awards[3].localInfo.awardGrade, 500);
    EXPECT_EQ(info.Awards[9].localInfo.awardGrade, 500);
    for (size_t player = 0; player < c.spent.size(); ++player) {
      const int place = c.held[player];
      if (place == 0) continue;
      ASSERT_TRUE(info.Awards[static_cast<size_t>(place - 1)].player.has_value()) << c.spent[player];
      EXPECT_EQ(info.Awards[static_cast<size_t>(place - 1)].player->consumeCount, c.spent[player]);
    }
    // The loop skips players without a place. Comparing the counts shows that none of them was
    // seated somewhere after all.
    const auto held =
        std::ranges::count_if(info.Awards, [](const ConsumePlace& p) { return p.player.has_value(); });
    EXPECT_EQ(held, std::ranges::count_if(c.held, [](int place) { return place != 0; }));
  }
}

// Rows come with NotDraw first, then CanDraw, then AlreadyDraw, and by grade number within a
// state, so grade 3 leads, 2 and 4 follow and 1 ends the list. The second row is grade 2, with 3
// of its 10 places taken and 7 left. Only the two CanDraw grades count for the reminder.
TEST_F(OpenServiceAcitivityTest, GradesGoByStateThenGradeAndDisagreeingListsGiveNone) {
  Types({Type::LevelActivity});
  Grades(Type::LevelActivity,
         {{Draw::AlreadyDraw, 1}, {Draw::CanDraw, 3}, {Draw::NotDraw, 0}, {Draw::CanDraw, 0}});
  std::vector<int> order;
  for (const CompetRow& row : Data().GetCompetListDataByActivityType(Type::LevelActivity))
    order.push_back(row.index);
  EXPECT_THAT(order, ElementsAre(3, 2, 4, 1));
  EXPECT_EQ(Data().GetCompetListDataByActivityType(Type::LevelActivity)[1].rank_remain_num, 7);
  EXPECT_EQ(Data().GetCompetRemindNum(Type::LevelActivity), 2);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OpenServerActivity), 2);

  // Five grades against the four of the table cannot be matched, so there are no rows and no
  // reminder, although each grade says CanDraw.
  Grades(
      Type::LevelActivity,
      {{Draw::CanDraw, 0}, {Draw::CanDraw, 0}, {Draw::CanDraw, 0}, {Draw::CanDraw, 0}, {Draw::CanDraw, 0}});
  EXPECT_THAT(Data().GetCompetListDataByActivityType(Type::LevelActivity), IsEmpty());
  EXPECT_EQ(Data().GetCompetRemindNum(Type::LevelActivity), 0);
}

// The level competition has two claimable grades here but is not among the open types, so it adds
// nothing to the count.
TEST_F(OpenServiceAcitivityTest, RedDotsCountOpenCompetitionsKilledGroupsAndTheConsolationReward) {
  Types({Type::HuntBoss});
  Grades(Type::LevelActivity,
         {{Draw::CanDraw, 0}, {Draw::CanDraw, 0}, {Draw::NotDraw, 0}, {Draw::NotDraw, 0}});
  EXPECT_EQ(Data().GetOpenServerRemindNum(), 0);  // The level competition is not open.

  // Group 1 all killed, group 2 with no flags: both claimable; then group 1 drawn.
  server.Push(SCOpenServerAcitivitData{.activity_type = Type::HuntBoss,
                                       .boss_group_list = {{.kill_boss_flag_list = {1, 1}}, {}}});
  // A group without kill flags has none that is unset, so it counts as fully killed, just like
  // group 1.
  EXPECT_EQ(Data().GetKillBossRemindNum(), 2);
  server.Push(
      SCOpenServerAcitivitData{.activity_type = Type::HuntBoss,
                               .boss_group_list = {{.kill_boss_flag_list = {1, 1}, .draw_boss_award_flag = 1},
                                                   {.kill_boss_flag_list = {0}}}});
  // Status 2 means the reward is already drawn and 0 that a boss of the group is still alive.
  // Neither counts as a reminder.
  EXPECT_EQ(Data().GetKillBossDrawAwardStatusByIndex(1), 2);
  EXPECT_EQ(Data().GetKillBossDrawAwardStatusByIndex(2), 0);
  EXPECT_EQ(Data().GetKillBossRemindNum(), 0);

  server.Push(SCOpenServerConsumeRedPointState{.state = 0});
  server.Push(SCOpenServerAcitivitData{.activity_type = Type::ActorConsumeRanking,
                                       .consume_draw_flag = {.isConsumeAward = 1}});
  // The reminder comes from isConsumeAward being 1, even after a red point state of 0. The boss
  // groups now give 0, so this is also the whole of the overall count.
  EXPECT_EQ(Data().GetConsumeRankRemindNum(), 1);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OpenServerActivity), 1);
  EXPECT_EQ(Data().GetAloneActivityRemindNum(Type::OpenServerGift), 0);
}

// Day 1 is the opening day itself, so days 2 and 3 after an opening on January 1 are January 2 and
// 3. A type without a table block gives an empty text.
TEST_F(OpenServiceAcitivityTest, DatesAreWrittenOnTheServerCalendarAndTheCountdownOnTheDeviceClock) {
  Types({Type::LevelActivity}, 0);  // Opened at 2010-01-01 00:00 server time.
  EXPECT_EQ(Data().GetActivityTimeLabByType(Type::LevelActivity), "2010年01月02日-2010年01月03日");
  EXPECT_EQ(Data().GetActivityTimeLabByType(Type::HuangChengActivity), "");  // No block in the table.

  const std::string closed = Language::Text("OpenServiceAcitivity", "ActivityCloseLab");
  // No remaining time has arrived yet, which reads as closed.
  EXPECT_EQ(Data().GetActivityCloseTimeLabByType(Type::LevelActivity, DEVICE_NOW), closed);
  // 90061 seconds are 86400 + 3600 + 60 + 1, so the four parts of the text are all 1. The
  // remaining time is counted from the device clock at arrival, and at exactly DEVICE_NOW + 90061
  // nothing is left and the text turns to closed.
  server.Push(SCOpenServerAcitivitData{.activity_type = Type::LevelActivity, .activity_remain_time = 90061});
  EXPECT_EQ(Data().GetActivityCloseTimeLabByType(Type::LevelActivity, DEVICE_NOW),
            Language::Format("OpenServiceAcitivity", "ActivityOpenLab", 1, 1, 1, 1));
  EXPECT_EQ(Data().GetActivityCloseTimeLabByType(Type::LevelActivity, DEVICE_NOW + 90061), closed);

  // 23:59:58 at UTC+8 leaves two seconds of the ranking day.
  EXPECT_EQ(OpenServerCompetPage::SecondsToServerMidnight(MINI_TIME_BASE + 86400 - 2), 2);
  // The value packs two numbers: 30080 divided by 10000 gives 3, and the remainder is 80.
  EXPECT_EQ(OpenServerCompetPage::ValueText(Type::LevelActivity, 3 * 10000 + 80),
            Language::Format("OpenServiceAcitivity", "CompetLevelTarget2", 3, 80));
}

// The icon follows the list of open types, and an empty list also closes a window that is already
// open.
TEST_F(OpenServiceAcitivityTest, NoTypeOpenHidesTheIconAndClosesTheWindow) {
  EXPECT_FALSE(ctrl.GetOpenServerActivityIconOpen());
  Types({Type::OpenServerGift});
  EXPECT_TRUE(ctrl.GetOpenServerActivityIconOpen());
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), Type::OpenServerGift);
  Types({});
  EXPECT_FALSE(ctrl.GetOpenServerActivityIconOpen());
  EXPECT_FALSE(View().IsOpen());
}

// Only HuntBoss is open, yet the view starts on the gift page, buy button included. Just the tab
// is hidden, so a visible page does not prove that its type is open.
TEST_F(OpenServiceAcitivityTest, AClosedTypesPageIsShownWithItsTabHiddenAndTheTabStaysHidden) {
  Types({Type::HuntBoss});
  Open();  // On the gift page, whose type is closed.
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), Type::OpenServerGift);
  EXPECT_TRUE(View().ui.Has("btn_buy"));
  EXPECT_TRUE(View().ui.Button("btn_buy").isVisible());
  ScrollTabbar* strip = View().GetTabbar();
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->GetToggle(Type::OpenServerGift)->isVisible());
  EXPECT_TRUE(strip->GetToggle(Type::HuntBoss)->isVisible());

  // The gift opens later: its tab stays hidden while the layout lives, also over another page's build.
  Types({Type::OpenServerGift, Type::HuntBoss});
  // Changing the tab loads another page's layout, so loading has to finish before the index and
  // the tabs are read.
  Tap(*strip->GetToggle(Type::HuntBoss));
  ui.FinishLoading(View());
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowIndex(), Type::HuntBoss);
  EXPECT_FALSE(strip->GetToggle(Type::OpenServerGift)->isVisible());
}

// Pack 1 has three stages, so 3 bought is sold out and disables the buy button, while pack 2 with
// 0 of 1 stays on sale. Going back to 0 bought makes the first stage available and the button
// enabled again.
TEST_F(OpenServiceAcitivityTest, TheGiftPageShowsTheNextStageAndASoldOutPackItsLast) {
  Types({Type::OpenServerGift});
  Open();
  const std::vector<CSGetOpenServerActivityData> asked = server.Take<CSGetOpenServerActivityData>();
  ASSERT_FALSE(asked.empty());
  // Opening may ask for more than one type; the last request has to be for the page on show.
  EXPECT_EQ(asked.back().activity_type, Type::OpenServerGift);
  Gift({3, 0});
  ui.RunFor(0.1);
  ListOf<GiftPackListRender>* strip = View().GiftPage().GetStrip();
  ASSERT_NE(strip, nullptr);
  // One entry per pack of the table. The assert protects the two index accesses that follow.
  ASSERT_EQ(strip->GetAllItems().size(), 2u);
  GiftPackListRender& sold_out = *strip->GetAllItems()[0];
  EXPECT_TRUE(sold_out.ui.Image("img_sold_out").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_buy").isEnabled());
  EXPECT_FALSE(strip->GetAllItems()[1]->ui.Image("img_sold_out").isVisible());

  Gift({0, 0});
  ui.RunFor(0.1);
  EXPECT_TRUE(View().ui.Button("btn_buy").isEnabled());
  Tap(View().ui.Button("btn_buy"));
  const std::vector<CSOpenServerActivityOperator> sent = server.Take<CSOpenServerActivityOperator>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].activity_type, Type::OpenServerGift);
  EXPECT_EQ(sent[0].index, 1);
  // Pack pictures repeat, the fifth pack using the first one's again.
  EXPECT_EQ(GiftPackListRender::PictureOf(5), GiftPackListRender::PictureOf(1));
}

// The result is the item's position counted from 0, so 7001 gives 0 and 7004 gives 3. An item
// outside the chain and a null chain give 0 as well, so 0 alone does not tell the first stage from
// no match.
TEST(OpenServerSpiritualLevelTest, TheStageIsTheWornItemsPlaceInTheChain) {
  const StoveChain chain = {{.award_id = 7001}, {.award_id = 7002}, {.award_id = 7003}, {.award_id = 7004}};
  EXPECT_EQ(OpenServerCompetPage::GetSpiritualEquipLevelByConfig(&chain, 7001), 0u);
  EXPECT_EQ(OpenServerCompetPage::GetSpiritualEquipLevelByConfig(&chain, 7004), 3u);
  EXPECT_EQ(OpenServerCompetPage::GetSpiritualEquipLevelByConfig(&chain, 9999), 0u);
  EXPECT_EQ(OpenServerCompetPage::GetSpiritualEquipLevelByConfig(nullptr, 7004), 0u);
}

// The gift page is shown although LevelActivity stands first in the list of open types.
TEST_F(OpenServiceAcitivityTest, TheLinkOpensTheGiftPage) {
  Types({Type::LevelActivity, Type::OpenServerGift});
  RichTextUtil::DoByLinkType(180);
  ui.FinishLoading(View());
  ui.RunFor(0.2);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), Type::OpenServerGift);
}

// Opening with a type as the index goes straight to its page. Argument 1 steps back and 2 steps
// forward; a step back at group 1 and a second one forward at group 2 change nothing. The head
// list follows the chosen group, with two bosses in the first and one in the second.
TEST_F(OpenServiceAcitivityTest, TheBossArrowsStopAtTheEndsAndEachGroupOwnsFourPictures) {
  Types({Type::HuntBoss});
  ViewManager::Instance->Open(ViewName::OpenServiceAcitivity, Type::HuntBoss);
  ui.FinishLoading(View());
  server.Push(SCOpenServerAcitivitData{
      .activity_type = Type::HuntBoss,
      .boss_group_list = {{.kill_boss_flag_list = {1, 0}}, {.kill_boss_flag_list = {1}}}});
  ui.RunFor(0.1);
  OpenServerBossPage& page = View().BossPage();
  page.ChangeKillBossIndex(1);
  EXPECT_EQ(page.GetKillBossCurIndex(), 1);
  ASSERT_EQ(page.GetBossHeadListData().size(), 2u);
  EXPECT_EQ(page.GetBossHeadListData()[1].kill_flag, 0);
  page.ChangeKillBossIndex(2);
  page.ChangeKillBossIndex(2);
  EXPECT_EQ(page.GetKillBossCurIndex(), 2);
  ASSERT_EQ(page.GetBossHeadListData().size(), 1u);
  // With four pictures to a group, the first boss of group 2 has picture (2 - 1) * 4 + 1 = 5.
  EXPECT_EQ(page.GetBossHeadListData()[0].picture, 5);
  // Group 2 is all killed: the button claims it.
  Tap(View().ui.Button("btn_draw_award"));
  const std::vector<CSOpenServerActivityOperator> sent = server.Take<CSOpenServerActivityOperator>();
  ASSERT_EQ(sent.size(), 1u);
  // The index sent is the number of the group on show, counted from 1.
  EXPECT_EQ(sent[0].index, 2);
}

// Of the three states only 1 lets the tap send a claim; with 0 and 2 the button stays silent.
TEST_F(OpenServiceAcitivityTest, TheConsolationClaimIsSentOnlyWhileClaimable) {
  Types({Type::ActorConsumeRanking});
  ViewManager::Instance->Open(ViewName::OpenServiceAcitivity, Type::ActorConsumeRanking);
  ui.FinishLoading(View());
  for (const int8_t state : {0, 2, 1}) {
    server.Push(SCOpenServerAcitivitData{.activity_type = Type::ActorConsumeRanking,
                                         .consume_draw_flag = {.isConsumeAward = state}});
    ui.RunFor(0.1);
    // Take removes what it returns, so this empties the queue and the count after the tap covers
    // that tap alone.
    server.Take<CSOpenServerActivityOperator>();
    Tap(View().ui.Button("btn_consume_oreward"));
    // The state is an int8_t, which would be printed as a character; int makes a failure show its
    // number.
    EXPECT_EQ(server.Take<CSOpenServerActivityOperator>().size(), state == 1 ? 1u : 0u) << int{state};
  }
  ASSERT_NE(View().ConsumePage().GetPlaces(), nullptr);
  EXPECT_EQ(ConsumeInfoListRender::RankPicture(1), ResPath::GetOpenServerActivities("026"));
  // Place 1 has a rank picture of its own, while place 4 has none and gives an empty path.
  EXPECT_EQ(ConsumeInfoListRender::RankPicture(4), "");
}

}  // namespace
}  // namespace ostrel::test
