/*
 * Plays the tower from the client's side, with a five-floor table built here and a fake server
 * that pushes the climb's state. The window shows the next floor and the two above it, the floor
 * bars, the reward and the buttons, all following the last pushed information. A fight's result
 * opens one of two dialogs in the controller, whose answers go back to the server as numbered
 * options. Windows must be opened and loaded before their parts are read.
 */
#include "client/game/tower/TowerBattleCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "client/ports/TowerPort.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "support/FakeGameServer.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr int FLOORS = 5;  // Floor 5 is a boss floor; each floor's first clear gives item 100 + floor.

// Builds the table as JSON text. Floor n gives item 100 + n at its first clear and two of item 200
// at later ones; a reset costs 100 of money type 3.
MonTowerConfig Table() {
  std::string floors;
  for (int n = 1; n <= FLOORS; ++n) {
    // A comma goes before each floor but the first, which keeps the joined list valid JSON.
    floors += (n > 1 ? "," : "") + std::string(R"({"passAward": [{"id": )") + std::to_string(100 + n) +
              R"(, "count": 1}], "passAward2": [{"id": 200, "count": 2}], "bBossFloor": )" +
              (n == 5 ? "1" : "0") + "}";
  }
  return MonTowerConfig::FromJson(*Json::Parse(R"({"FloorConfig": [)" + floors +
                                               R"(], "SetBangYuanconsume": [{"count": 100, "type": 3}],
                                                   "saoDangConsume": [{"count": 50, "type": 2}]})"));
}

// Takes the options sent since the last call, as plain numbers in the order of sending.
std::vector<int> Opts(ConnectedGameServer& server) {
  std::vector<int> ops;
  for (const CSGetTowerOption& option : server.Take<CSGetTowerOption>())
    ops.push_back(static_cast<int>(option.opType));
  return ops;
}

class TowerBattleTest : public testing::Test {
 protected:
  // The step after the push lets the window take in the new state before a test reads it.
  void Info(int current, int best, int resets = 1) {
    server.Push(SCTowerInfo{.currTowerFloor = current, .maxTowerFloor = best, .leaveRefreshTimes = resets});
    ui.Step();
  }
  TowerBattleView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::TowerBattleView);
    ui.FinishLoading(View());
    ui.Step();
  }
  std::vector<int> ShownFloors() {
    std::vector<int> floors;
    // The slots count from 1, and each must already hold its data, since the pointer is followed
    // unchecked.
    for (int i = 1; i <= 3; ++i) floors.push_back(View().Floor(i)->Data()->n_floor);
    return floors;
  }
  std::vector<int> RewardIds() {
    std::vector<int> ids;
    for (const BaseCell* cell : View().Rewards()->GetAllItems()) {
      // Cells without an item are passed over, so the list holds just the rewards on show.
      if (const auto item = cell->GetItem()) ids.push_back(item->item_id);
    }
    return ids;
  }
  // The bar must have been given an int64_t, because the result is dereferenced without a check.
  int64_t Bar(const NumberBar* bar) { return *bar->GetData<int64_t>(); }

  TestUi ui;
  ConnectedGameServer server;
  ItemData items{ItemData::Requests{}};
  TowerBattleCtrl ctrl{Table()};
};

TEST_F(TowerBattleTest, TheRewardCellsStandUnderTheirHeaderWithTheirNamesAndCounts) {
  Open();
  // Floor 3 is done, so floor 4 is next. It lies above the best floor 3 and shows its first-clear
  // item, 104.
  Info(3, 3);
  EXPECT_EQ(View().ui.Text("lbl_reward_names").getString(), "");  // The names are not known yet.
  // The names arrive after the reward is already on show, and the text fills without new tower
  // information.
  items.AddItemConfig({{.item_id = 104, .name = "强化石"}, {.item_id = 200, .name = "精炼石"}});
  ui.Step();
  EXPECT_EQ(View().ui.Text("lbl_reward_names").getString(), "强化石x1");
  // With a best floor of 10 the next floor 4 counts as cleared before, so the later reward of two
  // of item 200 takes over.
  Info(3, 10);
  EXPECT_EQ(View().ui.Text("lbl_reward_names").getString(), "精炼石x2");
  // The cell lies in the reward's box, between its header above and its names below.
  const Rect cell = ScreenBox(*View().Rewards()->GetAllItems().front()->GetView());
  EXPECT_TRUE(LiesWithin(*View().Rewards()->GetAllItems().front()->GetView(), *View().Rewards()->GetView()));
  // The y axis points up: maxY is a box's top and y its bottom. The cell's top may touch the
  // header's bottom, and its bottom may dip into the names by one unit at most.
  EXPECT_LE(cell.maxY(), ScreenBox(View().ui.Image("img_reward_header")).y);
  EXPECT_GE(cell.y, ScreenBox(View().ui.Text("lbl_reward_names")).maxY() - 1);
}

TEST_F(TowerBattleTest, BeforeAnyInformationTheFirstFloorIsNext) {
  Open();
  EXPECT_EQ(server.Take<CSGetTowerInfo>().size(), 1u);
  EXPECT_THAT(ShownFloors(), ElementsAre(1, 2, 3));
  // Without information the next floor is 1 while the best one is 0: the first bar shows the floor
  // to fight, not the last one cleared.
  EXPECT_EQ(Bar(View().CurrentFloorBar()), 1);
  EXPECT_EQ(Bar(View().BestFloorBar()), 0);
  EXPECT_THAT(RewardIds(), ElementsAre(101));
  EXPECT_FALSE(View().ui.Button("btn_reset").isEnabled());
  EXPECT_EQ(View().ui.Text("lbl_reset_price").getString(), "100" + Language::Text("MoneyType", 3));
  EXPECT_EQ(TowerPort::Get().GetMaxTowerFloor(), 0);
}

TEST_F(TowerBattleTest, NearTheTopTheRoofAndAHiddenSlotFollowTheLastFloor) {
  Open();
  // After floor 4 the next is 5. After floor 5 there is no sixth to fight, so the view stays at 5
  // and both states look alike.
  for (const int current : {FLOORS - 1, FLOORS}) {
    Info(current, FLOORS);
    // The slots still count on past the table: 6 is drawn as the roof and 7 is hidden.
    EXPECT_THAT(ShownFloors(), ElementsAre(FLOORS, FLOORS + 1, FLOORS + 2)) << current;
    EXPECT_EQ(View().Floor(2)->TowerStyle(), TowerRender::TowerTop);
    EXPECT_FALSE(View().Floor(3)->GetView()->isVisible());
    EXPECT_EQ(Bar(View().CurrentFloorBar()), FLOORS);
    EXPECT_THAT(RewardIds(), ElementsAre(200));  // Floor 5 was cleared before.
  }
  EXPECT_EQ(TowerPort::Get().GetMaxTowerFloor(), FLOORS);
}

TEST_F(TowerBattleTest, TheNextFloorGivesItsFirstClearAboveTheBestFloorOnly) {
  Open();
  Info(3, 10);
  EXPECT_THAT(RewardIds(), ElementsAre(200));
  Info(3, 3);
  EXPECT_THAT(RewardIds(), ElementsAre(104));
  EXPECT_TRUE(View().ui.Button("btn_reset").isEnabled());
  // With no resets left the button is disabled, though the floors are the same as before.
  Info(3, 3, 0);
  EXPECT_FALSE(View().ui.Button("btn_reset").isEnabled());
}

TEST_F(TowerBattleTest, TheButtonsSendTheirOptions) {
  Open();
  // No information has come, which leaves the reset button disabled, so the buttons are enabled by
  // hand to let the taps through.
  for (const char* button : {"btn_start", "btn_onekey", "btn_reset"})
    View().ui.Button(button).setEnabled(true);
  ui.Step();
  for (const char* button : {"btn_start", "btn_onekey", "btn_reset"}) Tap(View().ui.Button(button));
  EXPECT_THAT(Opts(server), ElementsAre(1, 2, 3));
}

TEST_F(TowerBattleTest, AWinBelowTheTopAsksToGoOnAndSaysYesAfterFiveSeconds) {
  server.Push(SCTowerFightWin{.currTowerFloor = 2, .isWin = 1});
  ASSERT_NE(ctrl.ContinueDialog(), nullptr);
  ui.FinishLoading(*ctrl.ContinueDialog());
  EXPECT_TRUE(ctrl.ContinueDialog()->IsOpen());
  // At 4.5 seconds nothing has been sent; one more second passes the five-second mark and sends
  // option 4.
  ui.RunFor(4.5);
  EXPECT_TRUE(Opts(server).empty());
  ui.RunFor(1);
  EXPECT_THAT(Opts(server), ElementsAre(4));
  EXPECT_FALSE(ctrl.ContinueDialog()->IsOpen());
}

TEST_F(TowerBattleTest, TheTopFloorOrALossOnlyAnnouncesTheEnd) {
  // A win on the last floor and a loss below it lead to the same end dialog, and confirming it
  // sends option 5.
  for (const SCTowerFightWin& result : {SCTowerFightWin{.currTowerFloor = FLOORS, .isWin = 1},
                                        SCTowerFightWin{.currTowerFloor = 2, .isWin = 0}}) {
    server.Push(result);
    ASSERT_NE(ctrl.EndDialog(), nullptr);
    ui.FinishLoading(*ctrl.EndDialog());
    EXPECT_EQ(ctrl.ContinueDialog(), nullptr);
    ctrl.EndDialog()->OnClickOK();
    ui.Step();
    EXPECT_THAT(Opts(server), ElementsAre(5));
  }
}

TEST_F(TowerBattleTest, TheClimbIsAskedForOnceTheRoleHasArrived) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(server.Take<CSGetTowerInfo>().size(), 1u);
}

}  // namespace
}  // namespace ostrel::test
