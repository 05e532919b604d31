// The VIP road on a phone: the head bar's VIP badge opens the VIP window, a tap on a recharge grade pays
// through the channel service, whose signed notification reaches the bundled operator, which credits the
// ingots once, to be withdrawn in the mall; the grade's gift is then claimed, and a restart of the server
// keeps all of it.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vip/VipData.h"
#include "client/game/vip/VipView.h"
#include "client/manager/ViewManager.h"
#include "e2e/MallControls.h"
#include "e2e/PhoneLaunch.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "e2e/VipControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::test {
namespace {

constexpr const char* GRADES = "600,3000,9800,19800,32800,64800";
constexpr int GRADE = 9800;
constexpr int GRADE_REACHED = 5;  // 9800 points pass the thresholds of the first five VIP levels.

class VipRoadTest : public StoreRoadFixture {
 protected:
  VipView& OpenVipByHeadBar() { return test::OpenVipByHeadBar(*client); }
  void TapGrade(VipView& view, int amount) {
    PayRechargeGrade(*client, view, amount, "￥" + std::to_string(amount / 100));
  }
};

TEST_F(VipRoadTest, AGradeTappedOnAPhoneCreditsItsIngotsOnceAndARestartKeepsThem) {
  StartServer();
  // The operator offers this account the review grades, among them 9800 ingots for 98 yuan.
  server->Control(
      "operator_config",
      Json::Object({{"accounts", Json::Object({{"ann", Json::Object({{"chargeConfig", GRADES}})}})}}));
  LaunchPhone(client, *server);
  ASSERT_TRUE(EnterWithNewRole(*client, "贵宾"));
  const double gold = Attr(OBJ_ATTR::ACTOR_GOLD);
  VipView& view = OpenVipByHeadBar();
  TapGrade(view, GRADE);
  ASSERT_TRUE(client->RunUntil([] { return Attr(OBJ_ATTR::ACTOR_VIP_GRADE) == GRADE_REACHED; }));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), GRADE);
  ASSERT_TRUE(client->RunUntil([&] { return view.ui.Text("lbl_vip_progress").getString() == "9800/10000"; }));
  const std::vector<Json> notices = server->Requests("/qbx/pay.php");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]["status"].AsInt(), 200);

  // The same order again is answered, and credits nothing; a forged signature is refused.
  std::string reply;
  const std::string body = notices[0]["body"].AsString();
  EXPECT_EQ(server->Fetch("/qbx/pay.php", reply, body), 200);
  Json forged = *Json::Parse(body);
  forged.Set("orderid", "forged-order");
  EXPECT_EQ(server->Fetch("/qbx/pay.php", reply, forged.Dump()), 403);
  client->RunFor(1);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), gold);  // The paid ingots wait in the mall.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), GRADE);
  ViewManager::Instance->Close(ViewName::Vip);
  WithdrawInMall(*client, GRADE);

  // The welfare page turns to the first unclaimed gift, whose claim the server answers.
  client->RunFor(1);
  OpenVipByHeadBar();
  Await(
      [&] {
        const XButton* receive = view.ui.Find<XButton>("btn_receive");
        return view.GetCurWelfareLevel() == 1 && receive != nullptr && receive->isEnabled() &&
               IsReachable(*receive);
      },
      "the claim button");
  // The level's gift cells and its privilege lines, drawn on top of the page.
  for (size_t k = 0; k < VipData::Instance->GetVipGradeItems(1).size(); ++k) {
    Await([&] { return view.GetGift(k) != nullptr && CellShowsOnTop(*view.GetGift(k)->GetView()); },
          "a gift cell");
  }
  Await(
      [&] {
        const auto* lines = view.GetPrivileges();
        return lines != nullptr && lines->GetCount() > 0 && LabelShowsOnTop(*lines->GetItemAt(1)->GetView());
      },
      "the level's privileges");
  Tap(*view.ui.Find<XButton>("btn_receive"));
  ASSERT_TRUE(client->RunUntil([] { return VipData::Instance->IsVIPLevRewardReceive(1); }));
  ASSERT_TRUE(client->RunUntil([&] { return view.GetCurWelfareLevel() == 2; }));

  // A restart of the server keeps the ingots, the points, the grade and the claimed gift.
  client.reset();
  server.reset();
  StartServer();
  LaunchPhone(client, *server);
  EnterWithFirstRole(*client);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), gold + GRADE);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), GRADE);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), GRADE_REACHED);
  EXPECT_EQ(server->Fetch("/qbx/pay.php", reply, body), 200);
  // The entry of a VIP role asks for its gift list.
  ASSERT_TRUE(client->RunUntil([] { return VipData::Instance->RecvVipRewardFlag().has_value(); }));
  EXPECT_TRUE(VipData::Instance->IsVIPLevRewardReceive(1));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), gold + GRADE);
}

TEST_F(VipRoadTest, TheServiceContactIconShowsForAnAccountWithANumberAndLeadsToTheRechargePage) {
  StartServer();
  server->Control(
      "operator_config",
      Json::Object({{"accounts", Json::Object({{"ann", Json::Object({{"superMember", "QQ 800123"}})}})}}));
  LaunchPhone(client, *server);
  ASSERT_TRUE(EnterWithNewRole(*client, "客官"));
  test::OpenByMainScreenIcon(*client, "51", ViewName::SuperMember);
  Await([] { return ViewManager::Instance->IsOpen(ViewName::SuperMember); }, "the service-contact panel");
  XuiBaseView& panel = *ViewManager::Instance->GetView(ViewName::SuperMember);
  Await(
      [&] {
        const XButton* button = panel.ui.Find<XButton>("btn_recharge");
        return button != nullptr && IsReachable(*button);
      },
      "the panel's recharge button");
  EXPECT_EQ(panel.ui.Text("lbl_member_charge").getString(), "您已累计充值：0元宝");
  Tap(*panel.ui.Find<XButton>("btn_recharge"));
  Await([] { return VipCtrl::Instance->View().GetShowIndex() == TabIndex::vip_Charge; }, "the recharge page");
}

}  // namespace
}  // namespace ostrel::test
