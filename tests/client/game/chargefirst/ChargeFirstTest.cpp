/*
 * Checks the first-recharge offer, the daily recharge offer that follows it, and the dialogs shown
 * when the player is short of ingots. The first tests call the data's static functions with tables
 * of cases. The rest run the controllers against a fake server: a flag message moves the first
 * offer along, a daily message carries the recharge total, the marks and the current grade, and
 * both decide which icon, red dot, window or dialog appears. The daily offer depends on the first
 * one, so tests that need it send flag 2 before looking for it.
 */
#include "client/game/chargefirst/ChargeFirstCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/chargefirst/ChargeEveryDayView.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/chargefirst/ChargeFirstView.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/FeatureIconPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "client/sdk/SdkManager.h"
#include "client/systool/EventSystem.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The currency type that leads to a recharge offer; a shortage of type 1 opens no dialog.
constexpr int INGOTS = 3;

// Keeps the order of the items, so comparing ids also checks the order of the rows.
std::vector<int> Ids(const std::vector<CellItem>& items) {
  std::vector<int> ids;
  for (const CellItem& item : items) ids.push_back(item.item_id);
  return ids;
}

// A row without "job" or "sex" suits everyone, and a row that has them must match on each. The row
// with only a count has no id and yields no item.
TEST(ChargeFirstDataTest, RewardRowsFollowTheBaseProfessionAndTheSex) {
  const Json awards = *Json::Parse(R"([
    {"id": 1, "count": 2}, {"count": 9}, {"id": 2, "job": 2}, {"id": 3, "job": 1},
    {"id": 4, "sex": 1}, {"id": 5, "sex": 0, "job": 2}, {"id": 6, "count": 3, "bind": 1, "effect": 7}])");
  struct Case {
    int prof;
    int sex;
    std::vector<int> ids;
  };
  // Profession values 2, 12 and 22 all select the rows for job 2. For 22 with sex 1 that gives 1,
  // 2, 4 and 6: row 3 wants job 1, and row 5 wants sex 0.
  const std::vector<Case> cases = {
      {2, 0, {1, 2, 5, 6}},  {12, 0, {1, 2, 5, 6}},  // Profession value 12 is base profession 2.
      {22, 1, {1, 2, 4, 6}}, {1, 1, {1, 3, 4, 6}},  {3, 0, {1, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(ChargeFirstData::RewardsFor(awards, c.prof, c.sex)), c.ids) << c.prof << "/" << c.sex;
  // Row 6 is the last one and suits any role, so back() returns it, and its count, bind and effect
  // can be checked.
  const CellItem last = ChargeFirstData::RewardsFor(awards, 3, 0).back();
  EXPECT_EQ(last.num, 3);
  EXPECT_TRUE(last.is_bind);
  EXPECT_EQ(last.effect, 7);
  // A null table gives an empty list, not an error.
  EXPECT_THAT(ChargeFirstData::RewardsFor(Json{}, 1, 0), IsEmpty());
}

TEST(ChargeFirstDataTest, TheWeaponPreviewGoesByTheFullProfessionValueAndTheSex) {
  struct Case {
    int prof;
    int sex;
    int id;
  };
  // Sex 0 gives 80 plus the profession and another sex 83 plus it, so 3 with sex 5 gives 86.
  // Unlike the reward rows, the value is not reduced to its base: 12 has no weapon, and 0 stands
  // for none.
  const std::vector<Case> cases = {{1, 0, 81}, {2, 0, 82}, {3, 0, 83}, {1, 1, 84},
                                   {3, 5, 86}, {12, 0, 0}, {0, 0, 0},  {4, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChargeFirstData::WuqiResIdOf(c.prof, c.sex), c.id) << c.prof;
}

TEST(ChargeEveryDayDataTest, RowsPutUnclaimedGradesFirstAndTheRedDotCountsReachedUnclaimedOnes) {
  const Json grades = *Json::Parse(R"([{"yb": 60}, {"yb": 300}, {"yb": 980}])");
  // The 300 grade is claimed and moves behind 60 and 980, which keep their order. Its index stays
  // 2, the place in the table counted from 1, because a claim names the grade by index and not by
  // row.
  const std::vector<DailyChargeRow> rows = ChargeFirstData::RowsOf(grades, {0, 1, 0});
  ASSERT_THAT(rows, SizeIs(3));
  EXPECT_EQ(rows[0].yb, 60);
  EXPECT_EQ(rows[1].yb, 980);
  EXPECT_EQ(rows[2].yb, 300);
  EXPECT_EQ(rows[2].index, 2);
  EXPECT_EQ(rows[2].state, 1);
  struct Case {
    std::vector<int> marks;
    int64_t charged;
    int count;
  };
  // A grade counts when the recharge is at least its amount and its mark is 0. With no claims, 299
  // reaches only the 60 grade, while 300 reaches two.
  const std::vector<Case> cases = {
      {{0, 1, 0}, 300, 1}, {{0, 0, 0}, 300, 2}, {{0, 0, 0}, 299, 1},
      {{0, 0, 0}, 980, 3}, {{0, 0}, 980, 2},  // A grade without a mark is left out.
      {{1, 1, 1}, 980, 0}, {{}, 980, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChargeFirstData::ClaimableCount(grades, c.marks, c.charged), c.count) << c.charged;
  // The third grade has no mark: it shows unclaimed.
  EXPECT_EQ(ChargeFirstData::RowsOf(grades, {1, 1})[0].yb, 980);
  EXPECT_EQ(ChargeFirstData::RowsOf(grades, {1, 1})[0].state, 0);
}

TEST(ChargeEveryDayDataTest, AGradesStateGoesByTodaysRechargeBeforeItsMark) {
  struct Case {
    int64_t yb;
    int mark;
    int64_t charged;
    int state;
  };
  // The recharge is compared first, and the mark matters only once the amount is reached. That is
  // why a marked grade of 300 with 100 charged is SHORT and not CLAIMED.
  const std::vector<Case> cases = {{300, 0, 299, AwardInfoListRender::SHORT},
                                   {300, 0, 300, AwardInfoListRender::CLAIMABLE},
                                   {300, 1, 500, AwardInfoListRender::CLAIMED},
                                   {300, 1, 100, AwardInfoListRender::SHORT}};
  for (const Case& c : cases)
    EXPECT_EQ(AwardInfoListRender::StateOf({.state = c.mark, .yb = c.yb}, c.charged), c.state) << c.charged;
}

class ChargeFirstTest : public testing::Test {
 protected:
  // The tests use 1 for a reward ready to be claimed and 2 for one already claimed. Sending
  // nothing leaves the offer open without a red dot.
  void Flag(uint8_t flag) { server.Push(SCFirstChargeInformation{.first_charge_rewards = flag}); }
  int Remind(std::string_view name) const { return RemindManager::Instance->GetRemind(name); }
  void ShortOfIngots() { server.Push(SCSendNotEnough{.currencyType = INGOTS, .currencyCount = 100}); }
  ChargeFirstView& View() { return ctrl.View(); }
  // The packaged day's grades are 60, 300 and 980 ingots.
  void Daily(int32_t charged, std::vector<uint16_t> marks, uint16_t cur_grade = 1) {
    server.Push(SCEveryDayChargeDataRet{.every_day_cur_grade = cur_grade,
                                        .every_day_charge_count = charged,
                                        .every_day_grade_list = std::move(marks)});
  }
  static bool DailyShows() { return FeatureIconPort::Get().IsIconOpen(ViewName::ChargeEveryDay); }
  // Opening only starts the load; the window's widgets can be used after FinishLoading.
  void OpenView() {
    ViewManager::Instance->Open(ViewName::ChargeFirst);
    ui.FinishLoading(View());
  }

  TestUi ui;
  ConnectedGameServer server;
  // Must come before role, which is constructed from it. The recharge controller is last, so it is
  // built when the others exist and destroyed before them.
  GameVoManager records;
  RoleData role{records};
  FakeRole main_role;  // What the weapon preview reads.
  SdkManager sdk;
  VipCtrl vip;
  ChargeFirstCtrl ctrl;
};

TEST_F(ChargeFirstTest, TheOfferIsOpenUntilTheClaimAndItsRedDotOnlyWhileClaimable) {
  EXPECT_TRUE(FeatureIconPort::Get().IsIconOpen(ViewName::ChargeFirst));
  EXPECT_TRUE(RechargePort::Get().GetFirstChargeIconOpen());
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::ChargeFirst), 0);
  Flag(1);
  EXPECT_EQ(Remind(RemindName::ChargeFirst), 1);
  EXPECT_TRUE(FeatureIconPort::Get().IsIconOpen(ViewName::ChargeFirst));
  Flag(2);
  EXPECT_EQ(Remind(RemindName::ChargeFirst), 0);
  EXPECT_FALSE(FeatureIconPort::Get().IsIconOpen(ViewName::ChargeFirst));
  // Once the gift is claimed, asking for the recharge view no longer brings up the first-recharge
  // window.
  RechargePort::Get().OpenChargeView();
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(ChargeFirstTest, TheWindowLeadsToTheRechargePageThenClaimsThenClosesItself) {
  OpenView();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_TRUE(View().ui.Button("btn_jump").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_getReward").isVisible());
  Flag(1);
  ui.RunFor(0.1);
  EXPECT_FALSE(View().ui.Button("btn_jump").isVisible());
  ASSERT_TRUE(View().ui.Button("btn_getReward").isVisible());
  Tap(View().ui.Button("btn_getReward"));
  // The second tap sends a second request: the button stays live until the server answers, and
  // only flag 2 ends the offer and closes the window.
  Tap(View().ui.Button("btn_getReward"));
  EXPECT_THAT(server.Take<CSGetFirstChargeGiftReq>(), SizeIs(2));
  Flag(2);
  ui.RunFor(0.1);
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(ChargeFirstTest, ThePreviewIsTheLargeStandingWeaponOfTheRoleAsTheWindowIsBuilt) {
  // Profession 2 with sex 0 gives weapon 82, the number that appears in both the path and the name
  // below.
  main_role.SetAttr(OBJ_ATTR::ACTOR_PROF, 2);
  main_role.SetAttr(OBJ_ATTR::ACTOR_SEX, 0);
  OpenView();
  const AnimateSprite* weapon = View().GetWeaponPreview();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->getAnimatePath(), "res/big/wuqi/82/stand_4.png");
  EXPECT_EQ(weapon->getAnimateName(), "big_wuqi_82_stand_4");
  ui.RunFor(0.5);
  EXPECT_GE(weapon->getFrameIndex(), 0);              // Its sheet is there.
  EXPECT_EQ(weapon->getNumberOfRunningActions(), 1);  // It hops.
  const UiConfig place = View().ui.Ph("ph_wuqi");
  EXPECT_EQ(weapon->getParent(), &View().ui.Layout("layout_charge_first"));
  // The placeholder from the layout decides where the weapon stands.
  EXPECT_EQ(weapon->getPositionX(), place->x);
  EXPECT_THAT(ui.log.Errors(), IsEmpty());

  // The page keeps its preview while it lives; the next build takes the role as it is then.
  main_role.SetAttr(OBJ_ATTR::ACTOR_SEX, 1);
  View().Flush();
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetWeaponPreview()->getAnimateName(), "big_wuqi_82_stand_4");
  View().Close();
  // Closing does not discard the page at once. Time has to pass until it is dropped, and only then
  // does a new opening build the preview again, now 85 for sex 1.
  ui.RunFor(6);
  EXPECT_EQ(View().GetWeaponPreview(), nullptr);
  OpenView();
  ASSERT_NE(View().GetWeaponPreview(), nullptr);
  EXPECT_EQ(View().GetWeaponPreview()->getAnimateName(), "big_wuqi_85_stand_4");

  // A profession value without a weapon of its own shows none.
  View().Close();
  ui.RunFor(6);
  // The preview goes by the full value, so 12 finds no weapon; the window opens without one and
  // logs no error.
  main_role.SetAttr(OBJ_ATTR::ACTOR_PROF, 12);
  OpenView();
  EXPECT_EQ(View().GetWeaponPreview(), nullptr);
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(ChargeFirstTest, OpeningTheWindowEndsTheLoginHighlightUntilTheNextLogin) {
  // The login event raises this reminder, which is separate from the claim's red dot. Opening the
  // window clears it, and the next login event raises it again.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(Remind(RemindName::ChargeFirstLoginmind), 1);
  OpenView();
  EXPECT_EQ(Remind(RemindName::ChargeFirstLoginmind), 0);
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(Remind(RemindName::ChargeFirstLoginmind), 1);
}

TEST_F(ChargeFirstTest, ShortIngotsOfferTheFirstRechargeWithOneButton) {
  // No flag has been sent, so the first offer is still open and takes precedence over the other
  // recharge dialogs.
  ShortOfIngots();
  Alert* alert = vip.GetAddAlert();
  ASSERT_NE(alert, nullptr);
  ui.FinishLoading(*alert);
  EXPECT_THAT(VisibleTexts(), Contains("元宝不足，首次充值即可领取豪华礼包"));
  EXPECT_THAT(VisibleTexts(), Contains("参加活动"));
  EXPECT_THAT(VisibleTexts(), Not(Contains("取消")));
  alert->OnClickOK();
  ui.RunFor(0.1);
  EXPECT_TRUE(View().IsOpen());
}

TEST_F(ChargeFirstTest, AfterTheClaimShortIngotsOfferTheRechargePageAndTheDialogsAreReused) {
  ShortOfIngots();
  Alert* first = vip.GetAddAlert();
  ASSERT_NE(first, nullptr);
  first->Close();
  Flag(2);
  // Flag 2 alone would lead to the daily offer. A current grade of 4 is past the three grades,
  // which leaves the plain recharge question.
  Daily(0, {1, 1, 1}, 4);  // The daily offer is over too.
  ShortOfIngots();
  // The offer and the plain question are kept as two separate dialogs. The first pointer is
  // unchanged, so the plain one did not replace it.
  EXPECT_EQ(vip.GetAddAlert(), first);
  Alert* plain = vip.GetAddAlert2();
  ASSERT_NE(plain, nullptr);
  ui.FinishLoading(*plain);
  EXPECT_THAT(VisibleTexts(), Contains("元宝不足，是否前往充值？"));
  EXPECT_THAT(VisibleTexts(), Contains("取消"));
  plain->OnClickOK();
  plain->Close();
  // Running short again opens the same plain dialog instead of making another.
  ShortOfIngots();
  EXPECT_EQ(vip.GetAddAlert2(), plain);
  EXPECT_TRUE(plain->IsOpen());
}

TEST_F(ChargeFirstTest, AfterTheClaimShortIngotsOfferTheDailyRechargeWhileItShows) {
  Flag(2);
  Daily(0, {0, 0, 0});
  ShortOfIngots();
  Alert* offer = vip.GetAddAlert();
  ASSERT_NE(offer, nullptr);
  ui.FinishLoading(*offer);
  offer->OnClickOK();
  ui.RunFor(0.1);
  EXPECT_TRUE(ctrl.EveryDayView().IsOpen());
  // The daily offer uses the same dialog slot as the first-recharge offer, so the plain dialog is
  // not created.
  EXPECT_EQ(vip.GetAddAlert2(), nullptr);
}

TEST_F(ChargeFirstTest, OtherMoneyOffersNoRecharge) {
  server.Push(SCSendNotEnough{.currencyType = 1, .currencyCount = 100});
  EXPECT_EQ(vip.GetAddAlert(), nullptr);
  EXPECT_EQ(vip.GetAddAlert2(), nullptr);
}

TEST_F(ChargeFirstTest, TheDailyOfferShowsOnlyAfterTheFirstClaimAndUntilItsGradesArePassed) {
  Daily(300, {0, 0, 0});
  Flag(1);
  EXPECT_FALSE(DailyShows());
  // The red dot counts the 60 and 300 grades although the icon is still hidden: the count does not
  // wait for the first claim.
  EXPECT_EQ(Remind(RemindName::ChargeEveryDay), 2);
  const auto [shown, reason] = RechargePort::Get().EveryDayChargeCanView();
  EXPECT_FALSE(shown);
  EXPECT_EQ(reason, "今日充值奖励已全部领取");
  Flag(2);
  EXPECT_TRUE(DailyShows());
  EXPECT_TRUE(ctrl.EveryDayChargeCanView().first);
  // Visibility goes by the current grade and not by the marks. With all three claimed the offer
  // still shows at grade 3, and it disappears at 4.
  Daily(980, {1, 1, 1}, 3);
  EXPECT_TRUE(DailyShows());
  EXPECT_EQ(Remind(RemindName::ChargeEveryDay), 0);
  Daily(980, {1, 1, 1}, 4);
  EXPECT_FALSE(DailyShows());
}

TEST_F(ChargeFirstTest, TheDailyWindowClaimsAReachedGradeAndOffersToRechargeForOneShortOfIt) {
  Flag(2);
  Daily(300, {0, 1, 0});
  ViewManager::Instance->Open(ViewName::ChargeEveryDay);
  ChargeEveryDayView& window = ctrl.EveryDayView();
  ui.FinishLoading(window);
  ui.RunFor(0.5);
  ASSERT_TRUE(window.IsOpen());
  EXPECT_THAT(VisibleTexts(), Contains("今日已充值：300元宝"));
  const auto rows = window.GetList()->GetAllItems();
  ASSERT_THAT(rows, SizeIs(3));
  // The rows come as 60, 980, 300, since the claimed grade goes last. With 300 charged they are
  // claimable, short and claimed in that order.
  EXPECT_EQ(rows[0]->getState(), AwardInfoListRender::CLAIMABLE);
  EXPECT_EQ(rows[1]->getState(), AwardInfoListRender::SHORT);
  EXPECT_EQ(rows[2]->getState(), AwardInfoListRender::CLAIMED);
  EXPECT_FALSE(rows[2]->ui.Button("btn_draw").isVisible());
  EXPECT_TRUE(rows[0]->IsGlowing());
  EXPECT_FALSE(rows[1]->IsGlowing());
  EXPECT_FALSE(rows[2]->IsGlowing());
  ASSERT_NE(rows[0]->GetAwardCell(0), nullptr);
  EXPECT_TRUE(rows[0]->GetAwardCell(0)->GetItem().has_value());
  // Both rows are clicked, but only the reached and unclaimed one sends a request, with index 1
  // for the 60 grade. The claimed row stays silent.
  rows[0]->OnClickDraw();
  rows[2]->OnClickDraw();
  EXPECT_THAT(server.Take<CSEveryDayChargeDrawAwardReq>(),
              ElementsAre(testing::Field(&CSEveryDayChargeDrawAwardReq::index, 1)));
  // The 980 grade is out of reach, so its button opens the recharge dialog.
  rows[1]->OnClickDraw();
  ASSERT_NE(RechargePort::Get().GetChargeAlert(), nullptr);
  EXPECT_TRUE(RechargePort::Get().GetChargeAlert()->IsOpen());
}

}  // namespace
}  // namespace ostrel::test
