// A grade of the daily recharge that today's recharge has not reached, against the real server: its button
// reads that the grade is not reached, and a tap on it offers the recharge page with a prompt that says the
// grade's recharge is not reached, not that the player lacks ingots.

#include <gmock/gmock.h>

#include "client/game/chargefirst/ChargeEveryDayView.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/chargefirst/ChargeFirstView.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "e2e/PaymentNotice.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int64_t PAID = 600;  // The first two daily grades and no more.

class RechargeTierRoadTest : public StoreRoadFixture {};

TEST_F(RechargeTierRoadTest, AnUnreachedDailyGradeReadsUnreachedAndOffersTheRechargeForItsAmount) {
  StartAndEnterWithNewRole("Tiers");
  // The daily offer follows the first recharge's claim.
  PayOrder(*server, RoleData::Instance->role_vo.RoleId(), "first-order", PAID);
  Await([] { return ChargeFirstData::Instance->GetFirstChargeTag() == ChargeFirstData::CAN_CLAIM; },
        "the claimable first recharge");
  OpenByMainScreenIcon(*client, "44", ViewName::ChargeFirst);
  ChargeFirstView& first = ChargeFirstCtrl::Instance->View();
  Await([&] { return first.IsLoaded() && IsReachable(first.ui.Button("btn_getReward")); },
        "the claim button");
  Tap(first.ui.Button("btn_getReward"));
  Await([] { return !IconShows("44"); }, "the first recharge's icon to go");

  OpenByMainScreenIcon(*client, "47", ViewName::ChargeEveryDay);
  ChargeEveryDayView& daily = ChargeFirstCtrl::Instance->EveryDayView();
  AwardInfoListRender* unreached = nullptr;
  bool any_claimable = false;
  Await(
      [&] {
        if (!daily.IsLoaded() || daily.GetList() == nullptr) return false;
        for (AwardInfoListRender* row : daily.GetList()->GetAllItems()) {
          if (row->Data() == nullptr || !IsReachable(row->ui.Button("btn_draw"))) continue;
          if (row->getState() == AwardInfoListRender::SHORT && unreached == nullptr) unreached = row;
          any_claimable = any_claimable || row->getState() == AwardInfoListRender::CLAIMABLE;
        }
        return unreached != nullptr && any_claimable;
      },
      "a reached and an unreached grade");
  ASSERT_GT(unreached->Data()->yb, PAID);
  client->RunFor(0.1);
  const XButton& short_button = unreached->ui.Button("btn_draw");
  EXPECT_TRUE(LabelShowsOnTop(*short_button.getTitleLabel(), "未达成"));

  Tap(short_button);
  Alert* prompt = ChargeFirstCtrl::Instance->GetChargeAlert();
  ASSERT_NE(prompt, nullptr);
  Await([&] { return prompt->IsOpen() && prompt->IsLoaded(); }, "the recharge prompt");
  client->RunFor(0.1);
  EXPECT_TRUE(ShowsText("充值未达到该档位，是否前往充值？"));
  EXPECT_FALSE(ShowsText("元宝不足"));
  Await([&] { return prompt->GetOkBtn() != nullptr && IsReachable(*prompt->GetOkBtn()); }, "the prompt's OK");
  Tap(*prompt->GetOkBtn());
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Vip); }, "the recharge page");
}

}  // namespace
}  // namespace ostrel::test
