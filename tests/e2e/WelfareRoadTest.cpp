// The sign-in road: the main screen's welfare icon opens the welfare window at its sign-in page; the player
// signs today and makes up a missed day for ingots after the confirm, and a restart of the server keeps both.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/welfare/SignInPage.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Signer";
constexpr int64_t DEC_15_2026_NOON = 1797307200;  // 12:00 of the server's zone.
constexpr int TODAY = 15;
constexpr int MISSED = 3;
constexpr double GOLD = 1000;
constexpr double MAKE_UP_PRICE = 20;  // resignYb of the sign-in table.

class WelfareRoadTest : public test::StoreRoadFixture {
 protected:
  static bool IsSigned(int day) {
    return (static_cast<uint32_t>(Attr(OBJ_ATTR::ACTOR_ACTOR_SIGNIN)) >> day) & 1U;
  }
  void StartServer() override {
    StoreRoadFixture::StartServer();
    server->Control("game/clock", Json::Object({{"unix_time", DEC_15_2026_NOON}}));
  }
  // The calendar is the server's: its clock is known from the first heartbeat's answer.
  void OnInWorld() override {
    Await([] { return TimeCtrl::Instance->HeartBeatAckHasSend(); });
  }
  SignInPage& OpenSignIn() {
    test::OpenByMainScreenIcon(*client, "22", ViewName::Welfare);
    WelfareView& view = WelfareCtrl::Instance->View();
    Await([&] { return view.GetShowIndex() == TabIndex::welfare_daily_sign_in; });
    return view.GetSignInPage();
  }
  // The day's cell, once it shows `status`.
  SignInRender& DayCell(SignInPage& page, int day, int status) {
    SignInRender* found = nullptr;
    Await(
        [&] {
          const GridOf<SignInRender>* grid = page.GetGrid();
          if (grid == nullptr) return false;
          for (const auto& [index, cell] : grid->GetAllCell()) {
            const SignInDay* data = cell->Data();
            if (data != nullptr && data->day == day && data->status == status &&
                test::IsReachable(*cell->GetView()))
              found = cell;
          }
          return found != nullptr;
        },
        "the cell of day " + std::to_string(day));
    return *found;
  }
};

TEST_F(WelfareRoadTest, TodayIsSignedAMissedDayMadeUpForIngotsAndARestartKeepsBoth) {
  StartAndEnterWithNewRole(ROLE);
  SetGold(ROLE, GOLD);

  SignInPage& page = OpenSignIn();
  EXPECT_EQ(WelfareData::Instance->GetSignInData().month_total_day, 31);
  test::Tap(*DayCell(page, TODAY, SIGN_IN).GetView());
  Await([] { return IsSigned(TODAY); });
  DayCell(page, TODAY, ALREADYGET);

  // A VIP grade of 0 makes up no day for free: the confirm asks for the price.
  test::Tap(*DayCell(page, MISSED, BACK).GetView());
  Await([&] { return page.GetAlert() != nullptr && page.GetAlert()->IsOpen(); }, "the make-up confirm");
  EXPECT_FALSE(IsSigned(MISSED));
  test::Tap(page.GetAlert()->ui.Get("btn_OK"));
  Await([] { return IsSigned(MISSED); });
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == GOLD - MAKE_UP_PRICE; });
  DayCell(page, MISSED, ALREADYGET);
  // Today cannot be signed twice.
  EXPECT_EQ(WelfareData::Instance->GetRemindNum("SignInReward"), 0);

  RestartServerAndEnterAgain();
  EXPECT_TRUE(IsSigned(TODAY));
  EXPECT_TRUE(IsSigned(MISSED));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), GOLD - MAKE_UP_PRICE);
  SignInPage& again = OpenSignIn();
  DayCell(again, TODAY, ALREADYGET);
  DayCell(again, MISSED, ALREADYGET);
  DayCell(again, MISSED + 1, BACK);
}

// The calendar's rewards are items the client has not met: the first tap on a day asks the server what its
// reward is, and the detail opens when the answer comes, without a second tap.
TEST_F(WelfareRoadTest, TheFirstTapOnALaterDayOpensItsRewardsDetail) {
  StartAndEnterWithNewRole(ROLE);
  SignInPage& page = OpenSignIn();
  SignInRender& later = DayCell(page, TODAY + 1, WAIT);
  const int item_id = later.Data()->itemvo.item_id;
  test::Tap(*later.GetView());
  Await(
      [] { return TipsCtrl::Instance->GetItemTip().IsOpen() || TipsCtrl::Instance->GetEquipTip().IsOpen(); },
      "the reward's detail");
  Await(
      [item_id] {
        const ItemConfig* config = ItemData::Instance->GetItemConfig(item_id);
        return config != nullptr && test::ShowsOnTop(config->name);
      },
      "the reward's name in its detail");
}

}  // namespace
}  // namespace ostrel
