/*
 * Checks the worship view against pushed server state: counters, star level, winners of the city
 * war and replies to the player's own operations. State goes in through the fake server, the view
 * is stepped, and then labels, buttons and the requests taken from the server are compared. A vote
 * depends on three things at once: a castellan must be known, votes must be left, and below the
 * top star an alert must be confirmed. Tests that vote successfully therefore push winners first
 * and a state second.
 */
#include <gmock/gmock.h>

#include "client/game/citywar/CityWarConfig.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/worship/WorshipCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/DailyActivityPort.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr uint32_t SELF = 42;

// Matches an operator request by its operation and vote type; its other fields are not compared.
auto Op(WorshipOperatorType oper, WorshipVoteType vote) {
  return testing::AllOf(Field(&CSWorshipMonarchOperator::oper_type, oper),
                        Field(&CSWorshipMonarchOperator::vote_type, vote));
}

SCWorshipMonarchAllInfo State(uint32_t star, uint32_t votes, uint32_t drawn, uint32_t support,
                              uint32_t oppose) {
  SCWorshipMonarchAllInfo info;
  // Assigns through the WorshipState base, so the values follow that struct's field order: star,
  // votes, drawn, support, oppose.
  static_cast<WorshipState&>(info) = {star, votes, drawn, support, oppose};
  return info;
}

class WorshipTest : public testing::Test {
 protected:
  WorshipTest() {
    // The constructor body runs after the members are built, so the controllers exist before this
    // configuration does and can see it only when they read it later. It is static state, which
    // the destructor clears for the tests that follow.
    HcCityWarConfig::Set(HcCityWarConfig{.huangGongId = 5, .shachengId = 4});
    role.SetAttr(OBJ_ATTR::ENTITY_ID, SELF);
  }
  ~WorshipTest() override { HcCityWarConfig::Set(std::nullopt); }

  WorshipView& View() { return worship.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::WorshipView);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Announces a winning guild with a single member, its leader. Passing SELF makes the player the
  // castellan; another id makes it someone else.
  void Winners(uint32_t leader_id) {
    server.Push(SCGongChengWarWinInfo{
        .guild_name = "青龙",
        .win_guild_list = {
            {.role_id = leader_id, .name = "城主", .pos = SOCIAL_MASK_DEF::GUILD_LEADER, .job = 2}}});
    ui.Step();
  }
  std::string Label(std::string_view name) { return TextOf(View().ui.Get(name)); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  GameVoManager records;
  // Built from records, which must therefore be declared before it.
  RoleData role_data{records};
  SysMsgCtrl notices;
  WorshipCtrl worship;
  WangChengZhengBaCtrl war;
};

TEST_F(WorshipTest, EachShowingAsksForTheWinnersAndEachBuildForTheCounters) {
  Open();
  EXPECT_THAT(server.Take<CSWorshipMonarchVoteInfoReq>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSGetGcWinInfo>(), SizeIs(1));
  // The view is reopened without waiting for the release delay, so it is shown again but not built
  // again. That is why the counters are not requested a second time, while the winners are.
  View().Close();
  Open();
  EXPECT_THAT(server.Take<CSWorshipMonarchVoteInfoReq>(), IsEmpty());
  EXPECT_THAT(server.Take<CSGetGcWinInfo>(), SizeIs(1));
}

TEST_F(WorshipTest, TheSharesAndTheAwardFollowTheBallots) {
  Open();
  struct Case {
    uint32_t drawn, support, oppose;
    double support_share, oppose_share;
    std::string award;
  };
  // The award is 100 plus the support share: 3 of 4 ballots give 75%, so 175, and 7 of 7 give 200.
  // Without ballots both shares are 0 and the award stays 100. A nonzero drawn amount replaces the
  // computed award, as the last case shows.
  for (const Case& c : {Case{0, 0, 0, 0, 0, "100"}, Case{0, 3, 1, 75, 25, "175"},
                        Case{0, 7, 0, 100, 0, "200"}, Case{1, 3, 1, 75, 25, "1"}}) {
    server.Push(State(2, 1, c.drawn, c.support, c.oppose));
    ui.Step();
    EXPECT_DOUBLE_EQ(View().SupportPercent(), c.support_share);
    EXPECT_DOUBLE_EQ(View().OpposePercent(), c.oppose_share);
    EXPECT_EQ(Label("lab_reward_num"), c.award) << c.support << "/" << c.oppose;
  }
  EXPECT_EQ(Label("lab_support"), "支持率：75%");
}

TEST_F(WorshipTest, TheStarLevelIsClampedForTheStripAndTheTexts) {
  Open();
  struct Case {
    uint32_t star;
    int shown;
    bool can_renovate;
  };
  // 0 is raised to 1 and anything above 10 lowered to 10. 4000000000 does not fit a signed 32-bit
  // int; narrowed before the clamp it would turn negative and show 1 instead of 10. At 10 there is
  // nothing left to renovate.
  for (const Case& c :
       {Case{3, 3, true}, Case{10, 10, false}, Case{0, 1, true}, Case{4000000000u, 10, false}}) {
    server.Push(State(c.star, 0, 0, 0, 0));
    ui.Step();
    EXPECT_EQ(View().ShownStars(), c.shown) << c.star;
    EXPECT_EQ(View().ui.Button("btn_renovate").isEnabled(), c.can_renovate) << c.star;
    EXPECT_NE(TextOf(View().ui.Get("rich_star")), "") << c.star;
  }
  SCWorshipMonarchOperatorData renovated{.oper_type = WorshipOperatorType::Renovate};
  renovated.star_num = 5;
  server.Push(renovated);
  ui.Step();
  EXPECT_EQ(View().ShownStars(), 5);
}

TEST_F(WorshipTest, BelowTheTopStarAVoteIsConfirmedFirst) {
  Open();
  // The castellan must be known first, or the tap would get the no-castellan text instead of the
  // alert.
  Winners(7);
  server.Push(State(3, 0, 0, 0, 0));
  ui.Step();
  Tap(View().ui.Button("btn_support"));
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(), IsEmpty());
  ASSERT_NE(View().VoteAlert(), nullptr);
  ui.FinishLoading(*View().VoteAlert());
  // The box is ticked before OK, so the later tap on oppose sends its vote with no second
  // confirmation.
  View().VoteAlert()->OnClickCheckBox();  // Do not ask again.
  View().VoteAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(),
              ElementsAre(Op(WorshipOperatorType::Vote, WorshipVoteType::Support)));
  Tap(View().ui.Button("btn_oppose"));
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(),
              ElementsAre(Op(WorshipOperatorType::Vote, WorshipVoteType::Oppose)));
}

TEST_F(WorshipTest, AtTheTopStarTheVoteGoesAtOnceAndWithoutVotesNothingGoes) {
  Open();
  Winners(7);
  // The second argument counts votes already used: 9 still leaves some, while 12 further down
  // leaves 0.
  server.Push(State(10, 9, 0, 0, 0));
  ui.Step();
  Tap(View().ui.Button("btn_oppose"));
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(),
              ElementsAre(Op(WorshipOperatorType::Vote, WorshipVoteType::Oppose)));
  EXPECT_EQ(View().VoteAlert(), nullptr);
  server.Push(State(3, 12, 0, 0, 0));
  ui.Step();
  EXPECT_EQ(TextOf(View().ui.Get("rich_count_text")), "剩余投票次数：0");
  Tap(View().ui.Button("btn_support"));
  // Called directly, without the button. A renovation needs a vote left just as a ballot does, so
  // neither is sent at 12 used, and with 2 used it goes out with NoAvail as its vote type.
  View().OnClickRenovate();
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(), IsEmpty());
  server.Push(State(3, 2, 0, 0, 0));
  ui.Step();
  View().OnClickRenovate();
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(),
              ElementsAre(Op(WorshipOperatorType::Renovate, WorshipVoteType::NoAvail)));
}

// With no castellan a vote is answered by the no-castellan text alone, at any star level and with votes
// left or not: no star question first, and nothing sent.
TEST_F(WorshipTest, WithoutACastellanAVoteTellsSoBeforeAnyStarQuestion) {
  Open();
  for (const uint32_t votes : {0u, 12u}) {
    server.Push(State(3, votes, 0, 0, 0));
    ui.Step();
    for (const char* button : {"btn_support", "btn_oppose"}) {
      Tap(View().ui.Button(button));
      ui.Step();
      EXPECT_EQ(View().VoteAlert(), nullptr) << button;
      EXPECT_TRUE(ShowsText("目前没有城主，无法投票")) << button;
      // Without this wait the next pass would find the previous text still on screen and succeed
      // even if its own tap showed nothing.
      ui.RunFor(5);  // The text floats away.
    }
  }
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(), IsEmpty());
}

TEST_F(WorshipTest, TheCastellanComesFromTheWinners) {
  Open();
  EXPECT_FALSE(View().HasFigure());
  EXPECT_FALSE(View().ui.Button("btn_draw_award").isVisible());
  Winners(SELF);  // After the build: a figure now, the draw button only at the next build.
  EXPECT_TRUE(View().HasFigure());
  EXPECT_FALSE(View().ui.Button("btn_draw_award").isVisible());
  View().Close();
  // Waiting past the release delay makes the next Open build a new view, which decides the draw
  // button's visibility from the winners already received.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  Open();
  EXPECT_TRUE(View().ui.Button("btn_draw_award").isVisible());
  Tap(View().ui.Button("btn_draw_award"));
  EXPECT_THAT(server.Take<CSWorshipMonarchOperator>(),
              ElementsAre(Op(WorshipOperatorType::DrawAward, WorshipVoteType::NoAvail)));
  SCWorshipMonarchOperatorData drawn{.oper_type = WorshipOperatorType::DrawAward};
  // The amount in the reply is what the reward label shows, in place of the computed award.
  drawn.monarch_draw_count = 150;
  server.Push(drawn);
  ui.Step();
  EXPECT_EQ(Label("lab_reward_num"), "150");
}

TEST_F(WorshipTest, TheDailyActivityTellsTheDespiseAwardAndWhetherItIsOpen) {
  struct Activities : DailyActivityPort {
    Json GetActivityCfgField(int type, std::string_view field) const override {
      return type == DAILY_ACTIVITY_TYPE::MO_BAI && field == "psmbAward" ? Json::Array({7}) : Json();
    }
    bool IsActivityOpenToday(int type) const override { return type == DAILY_ACTIVITY_TYPE::MO_BAI; }
  };
  EXPECT_FALSE(WorshipCtrl::IsOpenNow());
  Activities activities;
  // Declared after activities, so the port is unbound before the object it refers to is destroyed.
  DailyActivityPort::Binding binding(activities);
  EXPECT_TRUE(WorshipCtrl::IsOpenNow());
  EXPECT_EQ(WorshipCtrl::GetWorshipDespiseAwardCfg(), Json::Array({7}));
}

}  // namespace
}  // namespace ostrel::test
