// The New Year event in the whole client against the real server on 1 January 2027, reached through its
// main-screen icon: the day's free smash plays the smash animation, then shows its prize in the reward
// popup; after a restart of the server the free smash stays used and the next one costs its ingots; and once
// the table's end date has passed the icon is gone.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/merrychristmas/CommonTipsRewardView.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/merrychristmas/MerryChristmasView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/widgets/BaseCell.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Smasher";
constexpr int64_t NEW_YEAR_NOON = 1798776000;  // 2027-01-01 12:00 at UTC+8.
constexpr int64_t AFTER_THE_END = 1798992005;  // 2027-01-04 00:00:05 at UTC+8.
constexpr int SCRIPTED_PRIZE = 10;

class NewYearRoadTest : public test::StoreRoadFixture {
 protected:
  void SetClock(int64_t unix_time) {
    server->Control("game/clock", Json::Object({{"unix_time", unix_time}}));
  }
  static MerryChristmasData& Data() { return MerryChristmasCtrl::Instance->Data(); }
  static MerryChristmasView& View() { return MerryChristmasCtrl::Instance->View(); }
  static CommonTipsRewardView& Popup() { return MerryChristmasCtrl::Instance->RewardView(); }
  static bool IconShows() { return StoreRoadFixture::IconShows(MerryChristmasCtrl::ICON_RES); }
  static int PopupItem(int index) {
    const BaseGrid* grid = Popup().GetGrid();
    const BaseRender* cell = grid != nullptr ? grid->GetCell(index) : nullptr;
    if (cell == nullptr || !cell->GetView()->isVisible()) return 0;
    return ToCellItem(cell->GetData()).value_or(CellItem{}).item_id;
  }
  void OpenEggs() {
    test::OpenByMainScreenIcon(*client, MerryChristmasCtrl::ICON_RES, ViewName::MerryChristmas);
    test::OpenTab(*client, View(), TabIndex::merry_christmas_happy_smashed_egg);
    Await([] { return View().ui.Has("btn_once") && test::IsReachable(View().ui.Button("btn_once")); });
  }
};

TEST_F(NewYearRoadTest, TheDaysFreeSmashPlaysThenShowsItsPrizeAndStaysUsedAcrossARestart) {
  StartServer();
  SetClock(NEW_YEAR_NOON);
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  Await([] { return IconShows(); });
  server->Control("game/events/new_year_role",
                  Json::Object({{"role", ROLE}, {"scripted", Json::Array({SCRIPTED_PRIZE})}}));

  // The free smash, with no ingots: the animation plays, and only then the prize comes.
  OpenEggs();
  Await([] { return Data().GetHitEggsCount() == 0u; });
  EXPECT_EQ(View().ui.Button("btn_once").getTitleText(), "免费砸蛋");
  test::Tap(View().ui.Button("btn_once"));
  EXPECT_TRUE(View().EggPage().IsPlaying());
  EXPECT_FALSE(Popup().IsOpen());
  Await([] { return Popup().IsOpen() && Popup().IsLoaded() && PopupItem(0) != 0; });
  EXPECT_FALSE(View().EggPage().IsPlaying());
  EXPECT_EQ(PopupItem(0), Data().GetMerryChristmasCfg().hitEggs.at(SCRIPTED_PRIZE - 1).award["id"].AsInt());
  EXPECT_EQ(PopupItem(1), 0);
  Await([] { return Data().GetHitEggsCount() == 1u; });
  EXPECT_EQ(View().ui.Button("btn_once").getTitleText(), "砸一次");
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the day's free smash stays used; the next costs 100.
  RestartServerAndEnterAgain();
  SetGold(ROLE, 150);
  OpenEggs();
  Await([] { return Data().GetHitEggsCount() == 1u; });
  test::Tap(View().ui.Button("btn_once"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == 50; });
  Await([] { return Data().GetHitEggsCount() == 2u; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // After the table's end date the icon is gone.
  SetClock(AFTER_THE_END);
  NewClient();
  EnterAgain();
  client->RunFor(1);
  EXPECT_FALSE(IconShows());
  EXPECT_FALSE(MerryChristmasCtrl::Instance->GetIsOpenAct());
}

}  // namespace
}  // namespace ostrel
