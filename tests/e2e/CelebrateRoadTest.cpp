// The celebration in the whole client against the real server, reached through its main-screen icon: the
// start button spins the wheel, whose pointer turns to the position the server drew while the button stays
// off; the award list then opens the reward popup with that prize, whose button spins again without the
// turn; a tenfold tower draw shows all its prizes; and the spins left outlive a restart of the server.

#include <gmock/gmock.h>

#include <ctime>
#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/celebrate/CelebratePagodaPage.h"
#include "client/game/celebrate/CelebrateView.h"
#include "client/game/celebrate/CelebrateWheelPage.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/merrychristmas/CommonTipsRewardView.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/widgets/BaseCell.h"
#include "e2e/PaymentNotice.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Reveller";
constexpr double GOLD = 500'000;
constexpr int SHARD = 1227;       // The wheel's third position: five of them.
constexpr int FIFTH_PRIZE = 974;  // The wheel's fifth position: one.
// What the tower's floors give.
constexpr int TOWER_PRIZES[] = {999, 976, 1026, 1005, 1227, 1791, 1831, 1863};

class CelebrateRoadTest : public test::StoreRoadFixture {
 protected:
  Json SetRole(Json args) {
    args.Set("role", ROLE);
    return server->Control("game/events/celebrate_role", args);
  }
  static CelebrateData& Data() { return CelebrateCtrl::Instance->Data(); }
  static CelebrateView& View() { return CelebrateCtrl::Instance->View(); }
  static CelebrateWheelPage& Wheel() { return View().WheelPage(); }
  static CommonTipsRewardView& Popup() { return MerryChristmasCtrl::Instance->RewardView(); }
  static std::optional<uint32_t> Spins() { return Data().GetTurnTableRemainTime(); }
  // The item shown in cell `index` (from 0) of the popup, or 0.
  static int PopupItem(int index) {
    const BaseGrid* grid = Popup().GetGrid();
    const BaseRender* cell = grid != nullptr ? grid->GetCell(index) : nullptr;
    if (cell == nullptr || !cell->GetView()->isVisible()) return 0;
    return ToCellItem(cell->GetData()).value_or(CellItem{}).item_id;
  }
  static int ShownCells() {
    int shown = 0;
    for (int i = 0; i < CommonTipsRewardView::CELLS; ++i) shown += PopupItem(i) != 0 ? 1 : 0;
    return shown;
  }
  void OpenByIcon() { test::OpenByMainScreenIcon(*client, CelebrateCtrl::ICON_RES, ViewName::CelebrateView); }
};

TEST_F(CelebrateRoadTest, TheWheelTurnsToTheServersPositionAndItsSpinsOutliveARestart) {
  StartServer();
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  client->RunFor(0.5);
  const MainUiIcon* hidden = MainuiCtrl::Instance->GetUiIcon(CelebrateCtrl::ICON_RES);
  EXPECT_TRUE(hidden == nullptr || !hidden->IsVisible());
  server->Control("game/events/celebrate", Json::Object({{"end_time", ShortNow() + 86400},
                                                         {"flags", Json::Array({1, 1, 0, 0, 0, 0})}}));
  // The player pays 60000 ingots while it runs: twelve spins at 5000 each.
  test::PayOrder(*server, GameVoManager::Instance->GetMainRoleVo().RoleId(), "celebrate-order", 60000);
  SetGold(ROLE, GOLD);  // The paid ingots aside, the tower below counts from a known purse.
  SetRole(Json::Object({{"scripted", Json::Array({3, 5})}}));
  OpenByIcon();
  Await([] { return Spins() == 12u; });

  // The start button: the server draws position 3, the pointer turns five whole turns and 90 degrees more.
  Await([] { return View().IsLoaded() && View().ui.Has("btn_star_draw"); });
  XButton& start = View().ui.Button("btn_star_draw");
  Await([&] { return test::IsReachable(start); });
  test::Tap(start);
  Await([] { return Data().GetTurnTableIndex() == 3; });
  EXPECT_EQ(Wheel().GetTargetRotation(), 1890);
  EXPECT_FALSE(start.isEnabled());
  Await([] { return View().ui.Image("img_point").getRotation() > 1800; });
  EXPECT_FALSE(Popup().IsOpen());  // The prize waits for the turn.

  // The award list: the popup shows the prize of position 3, the wheel rests again.
  Await([] { return Popup().IsOpen() && Popup().IsLoaded() && ShownCells() == 1; });
  EXPECT_EQ(PopupItem(0), SHARD);  // Position 3: five ring shards, in the bag.
  Await([] { return ItemData::Instance->GetItemNumInBagById(SHARD) == 5; });
  EXPECT_TRUE(start.isEnabled());
  EXPECT_EQ(View().ui.Image("img_point").getRotation(), 0);
  Await([] { return Spins() == 11u; });

  // The popup's once button spins again, straight to the prize.
  test::Tap(Popup().ui.Button("btn_once_time"));
  Await([] { return Spins() == 10u; });
  Await([] { return PopupItem(0) == FIFTH_PRIZE; });
  Await([] { return ItemData::Instance->GetItemNumInBagById(FIFTH_PRIZE) == 1; });
  EXPECT_EQ(View().ui.Image("img_point").getRotation(), 0);
  Popup().Close();

  // The tower's many-times button: all ten prizes show.
  test::OpenTab(*client, View(), TabIndex::celebrate_recharge_pagoda);
  Await([] { return View().ui.Has("btn_draw_ten") && test::IsReachable(View().ui.Button("btn_draw_ten")); });
  test::Tap(View().ui.Button("btn_draw_ten"));
  Await([] { return Popup().IsOpen() && Popup().IsLoaded() && ShownCells() == 10; });
  EXPECT_EQ(Popup().GetOpenType(), static_cast<int>(AwardTips::ConsumeTower));
  for (int cell = 0; cell < CommonTipsRewardView::CELLS; ++cell)
    EXPECT_THAT(PopupItem(cell), testing::AnyOfArray(TOWER_PRIZES)) << "cell " << cell;
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == GOLD - 1000; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the spins spent stay spent.
  RestartServerAndEnterAgain();
  OpenByIcon();
  Await([] { return Spins() == 10u; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
