// A payment on the desktop, as a player makes it: a tap on a recharge grade of the VIP window shows the local
// sandbox's payment sheet with the grade's price, as a channel's sheet does on a phone; turned down it takes
// nothing, and paid its signed notice reaches the bundled operator; the VIP window's top block shows the
// points and the grade they reach, the paid ingots wait in the mall (its icon's red dot, the withdraw
// button's glow) until the withdraw button draws them into the role's ingots, and the first-recharge
// window, from its icon, gives its reward.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/chargefirst/ChargeFirstView.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/manager/ViewManager.h"
#include "e2e/MallControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/VipControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int GRADE = 1000;        // The first of the default grades, 10 yuan.
constexpr int GRADE_REACHED = 3;   // 1000 points meet the thresholds 100, 500 and 1000.
constexpr int FIRST_REWARD = 561;  // Five of them, for every profession.

class DesktopPaymentRoadTest : public test::WorldRoadFixture {
 protected:
  static double Attr(int slot) { return RoleData::Instance->role_vo.attr.Get(slot); }
};

TEST_F(DesktopPaymentRoadTest, AGradeTappedOnTheDesktopRaisesTheVipGradeAndTheFirstRechargeIsClaimed) {
  EnterWithNewRole("Payer");
  const double gold = Attr(OBJ_ATTR::ACTOR_GOLD);
  VipView& vip = test::OpenVipByHeadBar(*client);
  // A stray tap pays nothing: the sheet names the price, and its Cancel sends no order.
  test::TapRechargeGrade(*client, vip, GRADE);
  Await([] { return test::ShownPaySheet() != nullptr; }, "the payment sheet");
  EXPECT_TRUE(test::ShowsText("1000元宝", test::ShownPaySheet()->GetRootNode())) << "what the price buys";
  test::AnswerPaySheet(*client, "￥10", false);
  client->RunFor(1);
  EXPECT_THAT(server.Requests("/qbx/pay.php"), testing::IsEmpty());
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), 0);
  // Tapped again and paid.
  test::PayRechargeGrade(*client, vip, GRADE, "￥10");
  Await([] { return Attr(OBJ_ATTR::ACTOR_VIP_GRADE) == GRADE_REACHED; }, "the VIP grade");
  Await([&] { return vip.ui.Text("lbl_vip_progress").getString() == "1000/2000"; }, "the top block");
  const std::vector<Json> notices = server.Requests("/qbx/pay.php");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]["status"].AsInt(), 200);
  // The paid ingots wait on the server: the day's first entry lets the mall's icon show them by its red dot.
  Await(
      [] {
        const MainUiIcon* mall = MainuiCtrl::Instance->GetUiIcon("29");
        return mall != nullptr && mall->HasRedDot();
      },
      "the mall icon's red dot");
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), gold);
  ViewManager::Instance->Close(ViewName::Vip);

  // The withdraw button glows until it is tapped; its window draws the ingots into the role's, and the
  // mall draws them.
  ShopView& mall = test::OpenMallByItsIcon(*client);
  Await([&] { return test::WithdrawButtonGlows(mall); }, "the withdraw button's glow");
  test::WithdrawWaitingIngots(*client, mall, GRADE);
  EXPECT_FALSE(test::WithdrawButtonGlows(mall));
  EXPECT_FALSE(MainuiCtrl::Instance->GetUiIcon("29")->HasRedDot());
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), gold + GRADE);
  ViewManager::Instance->Close(ViewName::Shop);

  // The first recharge is claimable now; its icon's window gives the reward and the icon goes.
  Await([] { return ChargeFirstData::Instance->GetFirstChargeTag() == ChargeFirstData::CAN_CLAIM; },
        "the claimable flag");
  const int64_t held = ItemData::Instance->GetItemNumInBagById(FIRST_REWARD);
  test::OpenByMainScreenIcon(*client, "44", ViewName::ChargeFirst);
  ChargeFirstView& first = ChargeFirstCtrl::Instance->View();
  Await([&] { return first.IsLoaded() && test::IsReachable(first.ui.Button("btn_getReward")); },
        "the claim button");
  test::Tap(first.ui.Button("btn_getReward"));
  Await([&] { return !first.IsOpen(); }, "the window to close after the claim");
  Await(
      [] {
        return MainuiCtrl::Instance->GetUiIcon("44") == nullptr ||
               !MainuiCtrl::Instance->GetUiIcon("44")->IsVisible();
      },
      "the icon to go");
  Await([&] { return ItemData::Instance->GetItemNumInBagById(FIRST_REWARD) == held + 5; }, "the reward");
}

}  // namespace
}  // namespace ostrel
