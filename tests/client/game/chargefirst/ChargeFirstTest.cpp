#include "client/game/chargefirst/ChargeFirstCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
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
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "client/sdk/SdkManager.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int INGOTS = 3;

std::vector<int> Ids(const std::vector<CellItem>& items) {
  std::vector<int> ids;
  for (const CellItem& item : items) ids.push_back(item.item_id);
  return ids;
}

TEST(ChargeFirstDataTest, RewardRowsFollowTheBaseProfessionAndTheSex) {
  const Json awards = *Json::Parse(R"([
    {"id": 1, "count": 2}, {"count": 9}, {"id": 2, "job": 2}, {"id": 3, "job": 1},
    {"id": 4, "sex": 1}, {"id": 5, "sex": 0, "job": 2}, {"id": 6, "count": 3, "bind": 1, "effect": 7}])");
  struct Case {
    int prof;
    int sex;
    std::vector<int> ids;
  };
  const std::vector<Case> cases = {
      {2, 0, {1, 2, 5, 6}},  {12, 0, {1, 2, 5, 6}},  // Profession value 12 is base profession 2.
      {22, 1, {1, 2, 4, 6}}, {1, 1, {1, 3, 4, 6}},  {3, 0, {1, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(ChargeFirstData::RewardsFor(awards, c.prof, c.sex)), c.ids) << c.prof << "/" << c.sex;
  const CellItem last = ChargeFirstData::RewardsFor(awards, 3, 0).back();
  EXPECT_EQ(last.num, 3);
  EXPECT_TRUE(last.is_bind);
  EXPECT_EQ(last.effect, 7);
  EXPECT_THAT(ChargeFirstData::RewardsFor(Json{}, 1, 0), IsEmpty());
}

TEST(ChargeFirstDataTest, TheWeaponPreviewGoesByTheFullProfessionValueAndTheSex) {
  struct Case {
    int prof;
    int sex;
    int id;
  };
  const std::vector<Case> cases = {{1, 0, 81}, {2, 0, 82}, {3, 0, 83}, {1, 1, 84},
                                   {3, 5, 86}, {12, 0, 0}, {0, 0, 0},  {4, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChargeFirstData::WuqiResIdOf(c.prof, c.sex), c.id) << c.prof;
}

class ChargeFirstTest : public testing::Test {
 protected:
  void Flag(uint8_t flag) { server.Push(SCFirstChargeInformation{.first_charge_rewards = flag}); }
  int Remind(std::string_view name) const { return RemindManager::Instance->GetRemind(name); }
  void ShortOfIngots() { server.Push(SCSendNotEnough{.currencyType = INGOTS, .currencyCount = 100}); }
  ChargeFirstView& View() { return ctrl.View(); }
  void OpenView() {
    ViewManager::Instance->Open(ViewName::ChargeFirst);
    ui.FinishLoading(View());
  }

  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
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
  Tap(View().ui.Button("btn_getReward"));
  EXPECT_THAT(server.Take<CSGetFirstChargeGiftReq>(), SizeIs(2));
  Flag(2);
  ui.RunFor(0.1);
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(ChargeFirstTest, OpeningTheWindowEndsTheLoginHighlightUntilTheNextLogin) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(Remind(RemindName::ChargeFirstLoginmind), 1);
  OpenView();
  EXPECT_EQ(Remind(RemindName::ChargeFirstLoginmind), 0);
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(Remind(RemindName::ChargeFirstLoginmind), 1);
}

TEST_F(ChargeFirstTest, ShortIngotsOfferTheFirstRechargeWithOneButton) {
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
  ShortOfIngots();
  EXPECT_EQ(vip.GetAddAlert(), first);
  Alert* plain = vip.GetAddAlert2();
  ASSERT_NE(plain, nullptr);
  ui.FinishLoading(*plain);
  EXPECT_THAT(VisibleTexts(), Contains("元宝不足，是否前往充值？"));
  EXPECT_THAT(VisibleTexts(), Contains("取消"));
  plain->OnClickOK();
  plain->Close();
  ShortOfIngots();
  EXPECT_EQ(vip.GetAddAlert2(), plain);
  EXPECT_TRUE(plain->IsOpen());
}

TEST_F(ChargeFirstTest, OtherMoneyOffersNoRecharge) {
  server.Push(SCSendNotEnough{.currencyType = 1, .currencyCount = 100});
  EXPECT_EQ(vip.GetAddAlert(), nullptr);
  EXPECT_EQ(vip.GetAddAlert2(), nullptr);
}

}  // namespace
}  // namespace ostrel::test
