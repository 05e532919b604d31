// The group buy and the spending race in the whole client against the real server, reached through their
// main-screen icons: the group-buy icon glows until the window is first opened, a purchase confirmed at the
// first tier's price is paid at it, other buyers' purchases move the gift to the second tier, the material race counts the feathers
// the role feeds its wings (not the ingots it spent), its icon takes the picture of a new theme, the purchases outlive a restart of the server on
// its store, and state 0 hides both icons.

#include <gmock/gmock.h>

#include <ctime>
#include <source_location>

#include "client/game/common/RemindGroupName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/happyact/HappyActCtrl.h"
#include "client/game/happyact/HappyBuyView.h"
#include "client/game/happyact/MaterialsAthleticsView.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/wing/WingNewCtrl.h"
#include "client/game/wing/WingNewView.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Buyer";
constexpr double GOLD = 500'000;
constexpr int FEATHER = 6101;  // What the wings are fed.

class HappyActRoadTest : public test::StoreRoadFixture {
 protected:
  void SetEvent(int theme, int64_t end_time) {
    server->Control("game/events/happy", Json::Object({{"theme", theme}, {"end_time", end_time}}));
  }
  static HappyActData& Data() { return HappyActCtrl::Instance->Data(); }
  static HappyBuyView& BuyView() { return HappyActCtrl::Instance->GroupBuyView(); }
  static MaterialsAthleticsView& RaceView() { return HappyActCtrl::Instance->RaceView(); }
  // The race's own count as its window draws it.
  static std::string Consumption() {
    return RaceView().ui.Has("lab_cur_consume") ? RaceView().ui.Text("lab_cur_consume").getString() : "";
  }
};

TEST_F(HappyActRoadTest, PurchasesMoveTheGroupBuyToACheaperTierAndOutliveARestart) {
  StartServer();
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, GOLD);
  client->RunFor(0.5);
  EXPECT_FALSE(IconShows(HappyActCtrl::GROUP_BUY_ICON_RES));

  SetEvent(1, ShortNow() + 86400);
  Await([] { return IconShows(HappyActCtrl::GROUP_BUY_ICON_RES) && IconShows(HappyActCtrl::RACE_ICON_RES); });
  EXPECT_EQ(RemindManager::Instance->GetRemindGroup(RemindGroupName::HappyGroupBuyLogin), 1);  // The glow.
  test::OpenByMainScreenIcon(*client, HappyActCtrl::GROUP_BUY_ICON_RES, ViewName::HappyGroupBuyView);
  Await([] { return Data().GetHappyGroupBuyCfg() != nullptr; });
  EXPECT_EQ(Data().GetHappyGroupBuyCfg()->discountCost, 3588);
  EXPECT_EQ(RemindManager::Instance->GetRemindGroup(RemindGroupName::HappyGroupBuyLogin), 0);
  Await([] {
    return BuyView().ui.Has("btn_draw_btn") && test::IsReachable(BuyView().ui.Button("btn_draw_btn"));
  });
  test::Tap(BuyView().ui.Button("btn_draw_btn"));
  // The purchase asks first, with the tier's price; the ingots leave only on OK.
  Await([] {
    const Alert* confirm = BuyView().GetBuyAlert();
    return confirm != nullptr && confirm->IsOpen() && confirm->IsLoaded() &&
           test::IsReachable(*confirm->GetOkBtn());
  });
  EXPECT_TRUE(test::ShowsText("3588元宝", BuyView().GetBuyAlert()->GetRootNode()));
  client->RunFor(0.5);
  EXPECT_EQ(Gold(), GOLD);
  test::Tap(*BuyView().GetBuyAlert()->GetOkBtn());
  Await([] { return Data().getGiftShowCount() == 1; });
  Await([] { return Gold() == GOLD - 3588; });

  // Nineteen more buyers make twenty: the next opening shows the second tier.
  server->Control("game/events/happy_others", Json::Object({{"count", 19}}));
  BuyView().Close();
  client->RunFor(0.2);
  test::OpenByMainScreenIcon(*client, HappyActCtrl::GROUP_BUY_ICON_RES, ViewName::HappyGroupBuyView);
  Await([] { return Data().getGiftShowCount() == 20; });
  EXPECT_EQ(Data().GetHappyGroupBuyCfg()->discountCost, 3288);
  Await([] { return BuyView().ui.Text("lab_cur_cost_num").getString() == "3288元宝"; });
  BuyView().Close();

  // The material race counts feathers, not the ingots the group buy took.
  test::OpenByMainScreenIcon(*client, HappyActCtrl::RACE_ICON_RES, ViewName::MaterialsAthleticsView);
  Await([] { return RaceView().GetList() != nullptr && RaceView().GetList()->GetCount() == 3; });
  Await([] { return Consumption() == "我的消耗：0"; });
  RaceView().Close();
  // The role feeds its wings five feathers: the race's own count shows them.
  server->Control("game/equip/give", Json::Object({{"role", ROLE}, {"item_id", FEATHER}, {"count", 5}}));
  server->Control("game/set_attrs",
                  Json::Object({{"role", ROLE},
                                {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 55}})}}));
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 55; });
  client->RunFor(0.5);
  test::OpenByMainScreenIcon(*client, "05", ViewName::WingNew);
  WingNewView& wings = WingNewCtrl::Instance->View();
  Await([&wings] { return wings.IsLoaded() && wings.ui.Button("btn_active").isVisible(); });
  test::Tap(wings.ui.Get("btn_active"));
  Await([] { return WingNewData::Instance->GetWingLevel() == 1; });
  test::Tap(wings.ui.Get("btn_upgrade"));
  Await([] { return WingNewData::Instance->GetWingExp() == 1; });
  wings.Close();
  client->RunFor(0.2);
  test::OpenByMainScreenIcon(*client, HappyActCtrl::RACE_ICON_RES, ViewName::MaterialsAthleticsView);
  Await([] { return Consumption() == "我的消耗：5"; });
  RaceView().Close();
  // The theme changes to spirit charms: the spending race's icon takes that theme's picture.
  SetEvent(3, ShortNow() + 86400);
  Await([] {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(HappyActCtrl::RACE_ICON_RES);
    return icon != nullptr && icon->GetIconImage() != nullptr &&
           icon->GetIconImage()->getTexturePath().find("icon_91_img") != std::string::npos;
  });
  SetEvent(1, ShortNow() + 86400);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the purchases are kept. The new run meets the tutorial of
  // the quest the role holds, and the quest loop, whose dialog takes the next quest on once the player's
  // windows are closed: the player follows the tutorial before each icon, whenever it starts.
  RestartServerAndEnterAgain();
  test::FollowTutorialUntil(
      *client, [] { return test::MainScreenIconTakesTaps(HappyActCtrl::GROUP_BUY_ICON_RES); },
      "the group-buy icon");
  test::OpenByMainScreenIcon(*client, HappyActCtrl::GROUP_BUY_ICON_RES, ViewName::HappyGroupBuyView);
  Await([] { return Data().getGiftShowCount() == 20; });
  BuyView().Close();
  test::FollowTutorialUntil(
      *client, [] { return test::MainScreenIconTakesTaps(HappyActCtrl::RACE_ICON_RES); }, "the race icon");
  test::OpenByMainScreenIcon(*client, HappyActCtrl::RACE_ICON_RES, ViewName::MaterialsAthleticsView);
  Await([] { return Consumption() == "我的消耗：5"; });

  // The end: both icons hide.
  SetEvent(0, 0);
  Await(
      [] { return !IconShows(HappyActCtrl::GROUP_BUY_ICON_RES) && !IconShows(HappyActCtrl::RACE_ICON_RES); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
