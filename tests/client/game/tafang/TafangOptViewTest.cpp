/*
 * Tests the item dial: a click on an item orders a walk to the next placement point, and the use
 * request goes out on arrival. The fixture fills the bag, opens the panel through the controller
 * and completes its loading, so a test starts with a live dial. A fake combat port arrives at
 * once, which turns walk and use into one synchronous step. The other tests cover the leave
 * confirmation, the layout on the screen, the banner and the server messages that open, refresh
 * and close the panel.
 */
#include "client/game/tafang/TafangOptView.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/CombatPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "engine/Director.h"
#include "engine/base/Json.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// 827 is in the panel's table but gets no item config and no stack in the bag, so the panel has to
// cope with an item it knows and the player lacks.
constexpr int GUIDED = 825, OTHER = 826, NONE_HELD = 827;

// Items 825 (guided 8 times), 826 and 827; two placement points; 120 monsters.
FubenTables Tables() {
  // Of the five tables just the third is filled; the rest are empty JSON values.
  return FubenTables::FromJson(Json(), Json(), *Json::Parse(R"({
    "fubenId": 65, "totalMonsterNum": 120,
    "optItems": [{"item_id": 825, "icon": "tf_item_4"}, {"item_id": 826, "icon": "tf_item_2"},
                 {"item_id": 827, "icon": "tf_item_3"}],
    "guide": [{"item_id": 825, "times": 8}],
    "placePosT": [{"x": 65, "y": 18}, {"x": 70, "y": 20}]})"),
                               Json(), Json());
}

// Walks at once: every order's act runs as it is given.
class ArrivingCombat : public CombatPort {
 public:
  // The act is cleared before it runs, so it runs once, and a new act set from inside it is kept
  // for the next walk. A walk without an act is just recorded.
  void MoveToPos(int, int x, int y, int, int) override {
    walks.push_back({x, y});
    if (act) std::exchange(act, nullptr)();
  }
  void SetMoveOtherOpt(std::function<void()> other) override { act = std::move(other); }
  std::vector<std::pair<int, int>> walks;
  std::function<void()> act;
  // Declared last, so the port is bound once the members above exist and unbound before they are
  // destroyed.
  Binding binding{*this};
};

class TafangOptViewTest : public testing::Test {
 protected:
  // The bag's size, the item configs and the stacks are in place before the panel opens and reads
  // its counts. Twenty of 825 and five of 826 are more than any test here uses.
  TafangOptViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
    items.AddItemConfig({{.item_id = GUIDED, .name = "a"}, {.item_id = OTHER, .name = "b"}});
    items.SetDataList(
        {{.series = {1}, .item_id = GUIDED, .num = 20}, {.series = {2}, .item_id = OTHER, .num = 5}});
    ctrl.OpenTfOptView();
    ui.FinishLoading(View());
    ui.Step();
  }
  TafangOptView& View() { return *ctrl.TafangOptWindow(); }
  // Counts the uses since the last call, because taking the requests empties the server's list.
  size_t Uses() { return server.Take<CSUseItemReq>().size(); }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeRole role;
  ItemData items{ItemData::Requests{}};
  ArrivingCombat combat;
  FubenCtrl ctrl{Tables()};
};

// The values fit an arc of 165 degrees that starts at 52.5, cut into equal slots with a button in
// the middle of each. Four buttons give slots of 41.25, so the first stands at 52.5 + 20.625 =
// 73.125 and each next one 41.25 further.
TEST(TafangArcTest, FourButtonsSpreadOverTheArcFromTheTop) {
  EXPECT_DOUBLE_EQ(TafangOptView::ButtonAngle(0, 4), 73.125);
  EXPECT_DOUBLE_EQ(TafangOptView::ButtonAngle(1, 4), 114.375);
  EXPECT_DOUBLE_EQ(TafangOptView::ButtonAngle(2, 4), 155.625);
  EXPECT_DOUBLE_EQ(TafangOptView::ButtonAngle(3, 4), 196.875);
}

TEST_F(TafangOptViewTest, EachUseTakesTheNextPointAndTheGuideMovesToTheStartButton) {
  EXPECT_TRUE(View().Item(1)->IsGuided());
  // The points are shared between the items: 826 takes the first, which leaves the second for 825.
  View().OnClickItem(OTHER);
  View().OnClickItem(GUIDED);
  EXPECT_THAT(combat.walks, testing::ElementsAre(std::pair{65, 18}, std::pair{70, 20}));
  EXPECT_EQ(Uses(), 2u);
  EXPECT_TRUE(View().Places().empty());
  // Seven more uses; with the one above they make eight of item 825, the number of times in the
  // guide's table.
  for (int use = 2; use <= 8; ++use) View().OnClickItem(GUIDED);  // Where the role stands now.
  EXPECT_EQ(combat.walks.size(), 2u);
  // Seven and not nine, as the first two requests were taken above.
  EXPECT_EQ(Uses(), 7u);
  ui.Step();
  EXPECT_TRUE(View().Guide().empty());
  EXPECT_FALSE(View().Item(1)->IsGuided());
}

TEST_F(TafangOptViewTest, AnItemNotHeldIsGreyAndCannotBeUsed) {
  // Items are numbered from 1 in the order of the table, so the third is 827.
  EXPECT_EQ(View().Item(3)->Count(), 0);
  EXPECT_TRUE(View().Item(3)->ui.Image("img_item").isGrey());
  View().OnClickItem(NONE_HELD);
  EXPECT_EQ(Uses(), 0u);
  // The refusal has to come before the walk; otherwise the role would run to a point for nothing.
  EXPECT_TRUE(combat.walks.empty());
}

TEST_F(TafangOptViewTest, LeavingBeforeTheLastMonsterAsksFirst) {
  server.Push(SCEnterFubenInit{.fuben_id = 65, .fuben_type = FubenType::Tafang, .fuben_left_time = 0});
  // One short of the table's 120, the last count at which leaving still asks.
  server.Push(SCFubenMonsterNum{.cur_monster_num = 119});
  View().OnClickLeave();
  ASSERT_NE(View().LeaveAlert(), nullptr);
  EXPECT_TRUE(View().LeaveAlert()->IsOpen());
  EXPECT_TRUE(server.Take<CSOutFubenReq>().empty());
  // Closed unanswered, so the request counted below comes from the second click alone.
  View().LeaveAlert()->Close();
  server.Push(SCFubenMonsterNum{.cur_monster_num = 120});
  View().OnClickLeave();
  EXPECT_EQ(server.Take<CSOutFubenReq>().size(), 1u);
}

TEST_F(TafangOptViewTest, TheDialStandsInTheLowerRightCornerWithEachButtonsMiddleOnTheArc) {
  const Size screen = Director::Instance->getWinSize();
  const Rect body = View().GetRootNode()->getBoundingBox();
  EXPECT_DOUBLE_EQ(body.maxX(), screen.width);
  EXPECT_DOUBLE_EQ(body.y, 0);
  // The arc's centre is 120 points left of and 140 above the corner; of three buttons the first sits at 80
  // degrees.
  const Rect button = View().Item(1)->GetView()->getBoundingBox();
  // The button's box is in the coordinates of its parent layout, so its middle is converted before
  // it is compared with the screen. Three buttons give slots of 55 degrees: 52.5 + 27.5 = 80. On a
  // radius of 200 that is about 34.73 across and 196.96 up, and the tolerance covers the rounding.
  const Vec2 middle = View().ui.Layout("layout_tf_opt").convertToWorldSpace(button.center());
  EXPECT_NEAR(middle.x, screen.width - 120 + 34.72, 0.02);
  EXPECT_NEAR(middle.y, 140 + 196.96, 0.02);
}

TEST_F(TafangOptViewTest, TheBannerShowsAtTheTopBelowEveryWindowWhileTheDialShows) {
  const Size screen = Director::Instance->getWinSize();
  ASSERT_NE(View().Banner(), nullptr);
  EXPECT_TRUE(View().Banner()->isVisible());
  EXPECT_EQ(View().Banner()->getLocalZOrder(), TafangOptView::BANNER_LAYER);
  EXPECT_DOUBLE_EQ(View().Banner()->getPosition().x, screen.width / 2);
  EXPECT_DOUBLE_EQ(View().Banner()->getPosition().y, screen.height - TafangOptView::BANNER_FROM_TOP);
  ctrl.CloseTfOptView();
  EXPECT_FALSE(View().Banner()->isVisible());
  // Reopened before the release delay has passed, so the banner that was hidden has to show again.
  ctrl.OpenTfOptView();
  ui.Step();
  EXPECT_TRUE(View().Banner()->isVisible());
  ctrl.CloseTfOptView();
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 0.5);
  EXPECT_EQ(View().Banner(), nullptr);  // Gone with the layout.
}

TEST_F(TafangOptViewTest, TheEntryMessageRefreshesTheStartButton) {
  EXPECT_TRUE(View().ui.Layout("layout_tf_start_btn").isTouchEnabled());
  server.Push(SCEnterFubenInit{.fuben_id = 65, .fuben_type = FubenType::Tafang, .fuben_left_time = 300});
  ui.Step();
  EXPECT_TRUE(View().ui.Image("img_start_fb").isGrey());
  EXPECT_FALSE(View().ui.Layout("layout_tf_start_btn").isTouchEnabled());
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

// The panel is closed first, so that its opening can come from the entry message alone; no call
// opens it here.
TEST_F(TafangOptViewTest, AVisitPlayedWhereTheRoleStandsUsesEachItemThereAndItsEndClosesThePanel) {
  ctrl.CloseTfOptView();
  ui.Step();
  server.Push(SCEnterFubenInit{.fuben_id = 65, .fuben_type = 6});
  ui.FinishLoading(View());
  ui.Step();
  ASSERT_TRUE(View().IsOpen());
  View().OnClickItem(GUIDED);
  EXPECT_TRUE(combat.walks.empty());  // No walk to the tower defence map's places.
  EXPECT_EQ(Uses(), 1u);
  server.Push(SCFuBenExit{.fuben_id = 65});
  ui.Step();
  EXPECT_FALSE(View().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
