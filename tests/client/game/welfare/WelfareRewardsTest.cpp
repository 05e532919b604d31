// The online, level, fund and gift code parts of the welfare feature against the packaged tables.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/GiftCodePage.h"
#include "client/game/welfare/JijinPage.h"
#include "client/game/welfare/OnlineDrawRender.h"
#include "client/game/welfare/OnlineRewardPage.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/systool/FrameClock.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Start of the test's clock in seconds. Online() passes it as the time of the message, so the time
// elapsed since a message is NOW_TIME - NOW.
constexpr double NOW = 1000;

// Sets the monotonic clock for a test and puts it back after.
class ClockAt {
 public:
  explicit ClockAt(double now) : saved_(NOW_TIME) { NOW_TIME = now; }
  ~ClockAt() { NOW_TIME = saved_; }
  // A copy would write the saved value back a second time, at the end of its own life, so copying
  // is ruled out.
  ClockAt(const ClockAt&) = delete;
  ClockAt& operator=(const ClockAt&) = delete;

 private:
  double saved_;
};

// The clock is the first member: it is set before the UI, the server and the controller are built,
// and put back only after they are destroyed. As in any fixture, each test gets a fresh set, so
// chest data does not carry over.
class WelfareRewardsTest : public testing::Test {
 protected:
  void Set(int slot, double value) { records.GetMainRoleVo().attr.Set(slot, value); }
  WelfareData& data() { return ctrl.Data(); }
  // Hands the data an online message directly, without the server. The role has been online for
  // 100 seconds at NOW, and a test moves NOW_TIME afterwards to let time pass.
  void Online(std::vector<OnlineChest> chests, uint32_t last_week = 0, uint8_t flag = 0) {
    data().SetOnlineRewardInfo(
        {.online_time = 100, .item_list = std::move(chests), .last_week_by = last_week, .get_flag = flag},
        NOW);
  }
  // The status of each chest in order: 0 is waiting, 1 is claimable and 2 is claimed.
  std::vector<int> Statuses() {
    std::vector<int> statuses;
    for (const OnlineDraw& draw : data().GetOnlineRewardInfo().draw_data) statuses.push_back(draw.status);
    return statuses;
  }

  ClockAt clock{NOW};
  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
  WelfareCtrl ctrl;
};

TEST_F(WelfareRewardsTest, ChestsCountDownOnTheMonotonicClockFromTheServersSeconds) {
  // Before any message every chest waits with no time left.
  ASSERT_THAT(Statuses(), ElementsAre(0, 0, 0, 0));
  Online(
      {{.is_taken = 0, .wait_time = 90}, {.is_taken = 1, .wait_time = 500}, {.is_taken = 0, .wait_time = 0}});
  // The first chest has 90 seconds left and waits. The second is claimed, which outweighs its 500
  // seconds. The third has no time left and can be claimed. The fourth has no entry in the message
  // and keeps its initial 0.
  EXPECT_THAT(Statuses(), ElementsAre(0, 2, 1, 0));
  EXPECT_EQ(data().GetOnlineRewardInfo().draw_data[0].levelTime, 90);
  EXPECT_EQ(data().GetRemindNum("OnlineReward"), 1);

  // Half a second short of the first chest's time. The online time drops its fraction (100 + 89.5
  // gives 189), while the chest with 0.5 seconds left still shows 1, so it never reads 0 while it
  // is still waiting.
  NOW_TIME = NOW + 89.5;
  const OnlineTime later = data().FlushOnlineTime();
  EXPECT_EQ(later.seconds, 189);
  EXPECT_THAT(later.updated, ElementsAre(1, 2, 3));  // The chests of the message; the fourth had none.
  EXPECT_EQ(data().GetOnlineRewardInfo().draw_data[0].levelTime, 1);
  NOW_TIME = NOW + 90;
  data().FlushOnlineTime();
  EXPECT_THAT(Statuses(), ElementsAre(1, 2, 1, 0));  // Its seconds passed: claimable; a claimed one stays.
  EXPECT_EQ(data().GetRemindNum("OnlineReward"), 2);
}

TEST_F(WelfareRewardsTest, AShorterMessageOverwritesItsChestsAndKeepsTheOnesBeyondIt) {
  Online({{.is_taken = 1, .wait_time = 0},
          {.is_taken = 0, .wait_time = 0},
          {.is_taken = 1, .wait_time = 0},
          {.is_taken = 0, .wait_time = 600}});
  ASSERT_THAT(Statuses(), ElementsAre(2, 1, 2, 0));
  Online({{.is_taken = 0, .wait_time = 30}, {.is_taken = 1, .wait_time = 0}});
  // The first two chests take the new message's values. The third stays claimed and the fourth
  // stays waiting, both from the earlier message.
  EXPECT_THAT(Statuses(), ElementsAre(0, 2, 2, 0));
  EXPECT_EQ(data().GetOnlineRewardInfo().draw_data[3].levelTime, 600);
  Online({});  // A message without chests changes none of them.
  EXPECT_THAT(Statuses(), ElementsAre(0, 2, 2, 0));
  // The kept chest goes on counting down with the others.
  NOW_TIME = NOW + 600;
  // The fourth chest is listed this time, since an earlier message gave it a time. At NOW + 600
  // both the first chest's 30 seconds and the fourth's 600 have run out, and the two claimed
  // chests do not change.
  EXPECT_THAT(data().FlushOnlineTime().updated, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(Statuses(), ElementsAre(1, 2, 2, 1));
}

TEST_F(WelfareRewardsTest, LastWeeksIngotsCountForTheRedDotOnlyWhenThereAreSome) {
  // Both conditions are needed: an amount above zero and a flag of 1. An amount of 0 with the flag
  // set counts nothing, and neither does an amount of 30 without it.
  const struct {
    uint32_t last_week;
    uint8_t flag;
    int count;
  } cases[] = {{0, 1, 0}, {30, 0, 0}, {30, 1, 1}};
  for (const auto& c : cases) {
    // No chest is in the message, so all four keep waiting and whatever is counted comes from last
    // week's ingots.
    Online({}, c.last_week, c.flag);
    EXPECT_EQ(data().GetRemindNum("OnlineReward"), c.count) << c.last_week << " " << int{c.flag};
  }
}

TEST_F(WelfareRewardsTest, TimesAreWrittenAsThePagesShowThem) {
  // The page's clock does not pad its parts: 65 seconds is 0 hours, 1 minute and 5 seconds. The
  // chest's clock below pads each part to two digits.
  EXPECT_EQ(OnlineRewardPage::OnlineClock(65), "0:1:5");
  EXPECT_EQ(OnlineRewardPage::OnlineClock(3 * 3600 + 600), "3:10:0");
  EXPECT_EQ(OnlineDrawRender::Clock(90), "00:01:30");
  EXPECT_EQ(OnlineDrawRender::Clock(0), "00:00:00");
}

TEST_F(WelfareRewardsTest, LevelRowsAreReachedAtTheirLevelAndClaimedOnesGoLast) {
  Set(OBJ_ATTR::CREATURE_LEVEL, 10);
  std::vector<LevelRewardRow> rows = data().sortLevelInfo();
  ASSERT_GE(rows.size(), 3U);
  EXPECT_EQ(rows[1].needLevel, 10);
  // In receive_level 0 means the level is reached and 1 that it is not, so the comparison has to
  // include the row's own level.
  EXPECT_EQ(rows[1].receive_level, 0);  // Exactly at its level.
  EXPECT_EQ(rows[2].receive_level, 1);

  // The server's flags, a count and one byte a row, mark the first two rows claimed.
  server.Push(SCLevelGiftFlag{.FetchFlagList = {1, 1, 0, 0, 0, 0}});
  // rows is the test's own vector, so it has to be fetched again to see the flags.
  rows = data().sortLevelInfo();
  // Being claimed decides the order, not being reachable: the level-20 row comes first although
  // the role is only level 10. The claimed rows follow at the end and keep their order, 1 before
  // 10.
  EXPECT_EQ(rows.front().needLevel, 20);
  EXPECT_EQ(rows.front().status, 0);
  EXPECT_EQ(rows[rows.size() - 2].needLevel, 1);
  EXPECT_EQ(rows.back().needLevel, 10);
  EXPECT_EQ(rows.back().status, 1);
  // The index stays the row's place in the table, counted from 1, wherever sorting puts the row.
  EXPECT_EQ(rows.back().index, 2);
}

TEST_F(WelfareRewardsTest, AFundsClaimableRowsCountOnlyOnceItIsBought) {
  server.Push(SCGetInvestment{.type = InvestmentType::YbInvestment, .Flat = 0, .jijinFlagList = {1, 1, 0}});
  std::vector<JijinRow> rows = data().SortInvestmentInfo(1);
  // The table decides the number of rows. The message has only three flags, and the rows past them
  // still appear.
  ASSERT_EQ(rows.size(), 5U);
  EXPECT_EQ(rows[0].status, 1);  // Shown claimable, though not counted.
  EXPECT_EQ(rows[0].hasBuyInvestment, 0);
  EXPECT_EQ(data().GetRemindNum("Jijin"), 0);

  server.Push(SCGetInvestment{.type = InvestmentType::YbInvestment, .Flat = 1, .jijinFlagList = {2, 1, 0}});
  rows = data().SortInvestmentInfo(1);
  EXPECT_EQ(rows[0].status, 2);
  EXPECT_EQ(rows[1].status, 1);
  EXPECT_EQ(rows[4].status, 0);  // Past the list: not due.
  // Of the flags 2, 1 and 0 only the 1 is claimable, so the dot counts one row. The second fund
  // got no message and counts none.
  EXPECT_EQ(data().GetRemindNum("Jijin"), 1);
  EXPECT_EQ(data().GetRemindNum("Jijin2"), 0);
  EXPECT_TRUE(data().SortInvestmentInfo(3).empty());  // A fund the table lacks.
  EXPECT_EQ(JijinPage::FundOf(TabIndex::welfare_Jijin2), 2);
  EXPECT_EQ(JijinPage::FundOf(TabIndex::welfare_Jijin), 1);
}

TEST_F(WelfareRewardsTest, AGiftCodeIsSentAsOneFieldOfTheCallOrNotAtAll) {
  Notices notices;
  size_t shown = 0;
  // The code travels as the middle field of a comma-separated call. With "a,b" the call would read
  // "checkNewPlayerNumber,a,b,1", four fields instead of three, so a comma is the one thing
  // refused on the client. The last case shows that a refusal does not block the next code.
  const struct {
    std::string code;
    bool sent;
  } cases[] = {
      {"OSTREL-WELCOME", true},
      {"", true},
      {"a_b-9", true},
      {std::string(33, 'x'), true},  // Its length, its spaces and its letters are the server's to judge.
      {"a b", true},
      {"码", true},
      {"a,b", false},
      {",", false},
      {"ok", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GiftCodePage::SendCode(c.code), c.sent) << c.code;
    const std::vector<CSNpcTalkReq> sent = server.Take<CSNpcTalkReq>();
    if (c.sent) {
      // The empty code is sent as well, as "checkNewPlayerNumber,,1" with its field left blank.
      EXPECT_THAT(sent,
                  ElementsAre(Field(&CSNpcTalkReq::func_name, "checkNewPlayerNumber," + c.code + ",1")));
      // The check above does not stop the test, so at() is used: with nothing sent it throws
      // instead of reading past the end of the vector.
      EXPECT_EQ(sent.at(0).obj_id, 0);
    } else {
      EXPECT_THAT(sent, IsEmpty()) << c.code;
    }
    // A code that is not sent says why on the screen; one that is sent shows nothing.
    if (c.sent) {
      // Notices from earlier cases may still be listed, so a sent code is judged by the count not
      // changing since the case before, not by an empty list.
      EXPECT_EQ(notices.Shown().size(), shown) << c.code;
    } else {
      EXPECT_THAT(notices.Shown(), testing::Contains("礼包码中不能含有逗号")) << c.code;
    }
    shown = notices.Shown().size();
  }
}

TEST_F(WelfareRewardsTest, AChestTapClaimsWhenClaimableAndOtherwisePreviewsItsRewards) {
  OnlineDrawRender chest;
  // A copy of the first chest, so that the test can change its status without touching the
  // feature's data.
  OnlineDraw draw = data().GetOnlineRewardInfo().draw_data.at(0);
  chest.SetData(AnyValue(draw));
  chest.OnClickChest();  // Waiting: the preview, no claim.
  EXPECT_THAT(server.Take<CSStartOnlineReward>(), IsEmpty());
  // The preview gets as many rewards as the chest holds.
  EXPECT_EQ(ctrl.RewardTips().GetViewData().item_data.Size(), draw.rewards.Size());

  draw.status = 1;
  chest.SetData(AnyValue(draw));
  chest.OnClickChest();
  // The request numbers chests from 1, so the first entry of draw_data goes out as index 1.
  EXPECT_THAT(server.Take<CSStartOnlineReward>(),
              ElementsAre(testing::AllOf(Field(&CSStartOnlineReward::op_type, 0),
                                         Field(&CSStartOnlineReward::index, 1))));
  // A claimed chest must not ask again, so only status 1 leads to a request.
  draw.status = 2;
  chest.SetData(AnyValue(draw));
  chest.OnClickChest();
  EXPECT_THAT(server.Take<CSStartOnlineReward>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
