/*
 * Checks the rules behind the experience and area texts, then the small widgets of the main UI
 * that use them. The widget tests put state into the fixture's fakes, call BuildAndOpen, drive the
 * parts by direct calls, global events, server messages or device reports, and read the widgets
 * back. Changes that take time need ui.RunFor or ui.Step before the check. State the parts read
 * while they are built, such as the battery level, has to be set before BuildAndOpen.
 */
#include "client/game/mainui/MainuiSmallParts.h"

#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/Colors.h"
#include "client/game/mainui/MainuiFixture.h"
#include "client/game/mainui/MainuiSmallRules.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "native/PlatformBinder.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MainuiSmallRulesTest, ExperienceTextsCutThePercentToTwoDecimals) {
  struct Case {
    uint64_t cur, max;
    std::string amount, percent;
  };
  // The percent is cut, not rounded: 2/3 gives 66.66, not 66.67. 29/100 is here because 0.29 * 100
  // falls just under 29 in a double, so a careless cut would show 28.99. 150/100 caps the percent
  // at 100 but leaves the amount as it is, and the last case needs more than 32 bits.
  for (const Case& c : {Case{50, 200, "EXP: 50/200", "(25%)"}, Case{1, 3, "EXP: 1/3", "(33.33%)"},
                        Case{2, 3, "EXP: 2/3", "(66.66%)"}, Case{1, 8, "EXP: 1/8", "(12.5%)"},
                        Case{150, 100, "EXP: 150/100", "(100%)"}, Case{29, 100, "EXP: 29/100", "(29%)"},
                        Case{0, 7, "EXP: 0/7", "(0%)"},
                        Case{5'000'000'000, 10'000'000'000, "EXP: 5000000000/10000000000", "(50%)"}}) {
    const std::optional<double> percent = MainuiSmallRules::ExpPercent(c.cur, c.max);
    ASSERT_TRUE(percent) << c.amount;
    EXPECT_EQ(MainuiSmallRules::ExpAmountText(c.cur, c.max), c.amount);
    EXPECT_EQ(MainuiSmallRules::ExpPercentText(*percent), c.percent) << c.amount;
  }
  // A zero maximum yields an empty optional, so callers must test the result before formatting it.
  EXPECT_FALSE(MainuiSmallRules::ExpPercent(10, 0));
}

TEST(MainuiSmallRulesTest, AnAreaIsTheFirstPolygonHoldingTheTileElseTheDefault) {
  const SceneAreaInfo info{.default_area = {.area_name = "野外"},
                           .area_list = {{.area_name = "A", .point_list = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                                         {.area_name = "B", .point_list = {{5, 5}, {20, 5}, {20, 20}, {5, 20}}},
                                         {.area_name = "line", .point_list = {{30, 30}, {40, 40}}}}};
  // (7, 7) lies inside both A and B, so the order of area_list decides and A wins.
  EXPECT_EQ(MainuiSmallRules::FindArea(info, {7, 7}).area_name, "A");
  EXPECT_EQ(MainuiSmallRules::FindArea(info, {15, 15}).area_name, "B");
  // (35, 35) lies on the two-point "line", but two points enclose nothing, so the default area
  // answers.
  EXPECT_EQ(MainuiSmallRules::FindArea(info, {35, 35}).area_name, "野外");
  // Comparing addresses shows that the result refers into info itself, so info has to outlive it.
  EXPECT_EQ(&MainuiSmallRules::FindArea(info, {50, 1}), &info.default_area);
}

class MainuiSmallPartsTest : public test::MainuiFixture {
 protected:
  // The cast is unchecked: the view must really hold a MainuiSmallParts here.
  MainuiSmallParts& small() { return static_cast<MainuiSmallParts&>(*view().GetSmallparts()); }
  // The tile is set before the event, so a handler that reads the scene sees the same position the
  // event carries. The step afterwards lets frame-driven updates finish before the labels are
  // read.
  void MoveTo(double x, double y) {
    scene.tile = Vec2{x, y};
    GlobalEventSystem->Fire(ObjectEventType::MAIN_ROLE_POS_CHANGE, static_cast<int>(x), static_cast<int>(y));
    ui.Step();
  }
};

TEST_F(MainuiSmallPartsTest, TheJoystickWalksEightWaysPastTheDeadZoneOnlyWhileHeld) {
  BuildAndOpen();
  struct Case {
    Vec2 offset;
    std::vector<std::string> orders;
  };
  // The dead zone applies to each axis, not to the length: (-12, 15) is about 19.2 long yet gives
  // no order, because neither axis reaches 18. An axis that passes moves the target 150 from the
  // centre 480,320, so (20, 20) gives 630,470, while (-18, 1) moves only x and gives 330,320.
  for (const Case& c : {Case{{17, 0}, {}}, Case{{-12, 15}, {}}, Case{{18, 0}, {"walk 630,320"}},
                        Case{{0, -30}, {"walk 480,170"}}, Case{{20, 20}, {"walk 630,470"}},
                        Case{{-18, 1}, {"walk 330,320"}}}) {
    scene.orders.clear();
    small().OnJoystickEvent(XuiJoystickEventType::Held, c.offset);
    EXPECT_EQ(scene.orders, c.orders) << c.offset.x << "," << c.offset.y;
  }
  scene.orders.clear();
  view().OnClickChangeMainuiView();
  // Began only wakes the stick: it turns fully opaque and the view goes back to NORMAL_VIEW. Even
  // an offset of 60 gives no walk order before Held.
  small().OnJoystickEvent(XuiJoystickEventType::Began, {60, 0});
  EXPECT_THAT(scene.orders, IsEmpty());
  EXPECT_EQ(small().GetJoystick()->getOpacity(), 255);
  EXPECT_EQ(view().GetLayoutCurType(), CurViewType::NORMAL_VIEW);

  // While a scene loads, Held gives no order, but Ended must still send the stop, even with an
  // offset inside the dead zone.
  scene.loading = true;
  small().OnJoystickEvent(XuiJoystickEventType::Held, {60, 0});
  EXPECT_THAT(scene.orders, IsEmpty());
  small().OnJoystickEvent(XuiJoystickEventType::Ended, {3, 0});
  EXPECT_THAT(scene.orders, ElementsAre("stop"));
  EXPECT_EQ(small().GetJoystick()->getOpacity(), MainuiSmallParts::REST_OPACITY);
}

TEST_F(MainuiSmallPartsTest, TheExperienceBarShowsAmountsAndChangesNothingForNoMaximum) {
  BuildAndOpen();
  small().SetExpProgValue(50, 200);
  EXPECT_EQ(small().GetExpAmountText()->getString(), "EXP: 50/200");
  EXPECT_EQ(small().GetExpPercentText()->getString(), "(25%)");
  // The zero maximum leaves both the texts and the running animation alone, so the bar still
  // settles at 25 from the call before.
  small().SetExpProgValue(10, 0);
  EXPECT_EQ(small().GetExpAmountText()->getString(), "EXP: 50/200");
  ui.RunFor(1.5);
  EXPECT_DOUBLE_EQ(small().GetExpBar().GetCurPercent(), 25);
  // A level-up: the bar runs to the end and refills to the new, lower value.
  small().SetExpProgValue(10, 400);
  // A bar moving straight down to 2.5 would already be below 25 here; being above it shows the run
  // to the end comes first.
  ui.RunFor(0.5);
  EXPECT_GT(small().GetExpBar().GetCurPercent(), 25);
  ui.RunFor(2);
  EXPECT_DOUBLE_EQ(small().GetExpBar().GetCurPercent(), 2.5);
}

TEST_F(MainuiSmallPartsTest, AStepAcrossAnAreaBorderTellsTheAreaEnteredOrLeft) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  scene.areas = SceneAreaInfo{
      .default_area = {.area_name = "野外", .name_color = COLOR3B::GREEN},
      .area_list = {{.area_name = "{wordcolor;ff0000;X}林", .point_list = {{10, 10}, {20, 10}, {20, 20}, {10, 20}},
                     .is_danger = true, .name_color = COLOR3B::RED}}};
  BuildAndOpen();
  MoveTo(9, 15);  // The first computation tells nothing.
  EXPECT_EQ(small().GetPosLabel()->getString(), "9,15");
  EXPECT_EQ(small().GetAreaLabel()->getString(), "野外");
  MoveTo(9, 16);  // Same area.
  // x = 10 is the left edge of the polygon and counts as inside, so this single tile from (9, 16)
  // crosses the border. Only such short steps give a notice; the later move from (9, 16) to (15,
  // 15) also changes the area but stays silent.
  MoveTo(10, 16);  // Into the forest.
  EXPECT_EQ(small().GetAreaLabel()->getString(), "{wordcolor;ff0000;X}林");
  EXPECT_EQ(small().GetAreaLabel()->getColor(), COLOR3B::RED);
  MoveTo(9, 16);  // Out again.
  MoveTo(15, 15);  // A jump in: nothing told.
  MoveTo(30, 30);  // A teleport out: nothing told.
  // The server's area name is shown as it is, braces and all.
  EXPECT_THAT(notices.Shown(), ElementsAre("进入{wordcolor;ff0000;X}林", "离开{wordcolor;ff0000;X}林"));

  MapAreaAttr safe{.area_name = "a", .attr_t = {{MapAreaAttribute::aaSaft, 1}}};
  // With aaSaft set, the label shows a fixed text in green, neither the attribute's own area_name
  // "a" nor the name of the area the role stands in.
  GlobalEventSystem->Fire(SceneEventType::SCENE_AREA_ATTR_CHANGE, safe, MapAreaAttr{});
  EXPECT_EQ(small().GetAreaLabel()->getString(), "安全区域");
  EXPECT_EQ(small().GetAreaLabel()->getColor(), COLOR3B::GREEN);
}

TEST_F(MainuiSmallPartsTest, ASceneWithoutAreasLeavesTheAreaUnchanged) {
  BuildAndOpen();
  MoveTo(3, 4);
  EXPECT_EQ(small().GetAreaLabel()->getString(), "");
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  EXPECT_EQ(small().GetSceneNameLabel()->getString(), "比奇城");
}

// The clock is told in the server's zone (UTC+8), in which the game's days run, whatever the device's zone.
TEST_F(MainuiSmallPartsTest, TheClockTurnsWithTheMinuteOfTheDeviceThenOfTheServerInTheServersZone) {
  constexpr double MIDNIGHT = 1'700'006'400;  // 00:00 UTC.
  WallClock& clock = *WallClock::Instance;
  clock.SetUtcOffset(0);
  // 10:00:50 UTC is 18:00:50 in UTC+8. RunFor does not move this clock, so each SetTime below
  // picks the exact second the label sees: 59 still shows 18:00, 60 shows 18:01.
  clock.SetTime(MIDNIGHT + 10 * 3600 + 50);
  TimeCtrl time;
  BuildAndOpen();
  EXPECT_EQ(small().GetClockLabel()->getString(), "18:00");
  clock.SetTime(MIDNIGHT + 10 * 3600 + 59);
  ui.RunFor(1.1);
  EXPECT_EQ(small().GetClockLabel()->getString(), "18:00");
  clock.SetTime(MIDNIGHT + 10 * 3600 + 60);
  ui.RunFor(1.1);
  EXPECT_EQ(small().GetClockLabel()->getString(), "18:01");
  // Once the server's clock is known the label shows its minute, turning as the server's minute turns.
  server.Push(SCHeartBeatAck{.server_time = static_cast<int64_t>(MIDNIGHT + 12 * 3600 + 58 - MINI_TIME_BASE)});
  // The server's time starts at 20:00:58 in its zone and advances with the time run, though the
  // device clock stands still: 1.1 seconds later it is 20:00:59.1, and another 2.5 seconds bring
  // it to 20:01:01.6.
  ui.RunFor(1.1);
  EXPECT_EQ(small().GetClockLabel()->getString(), "20:00");
  ui.RunFor(2.5);
  EXPECT_EQ(small().GetClockLabel()->getString(), "20:01");
  // A device in another zone sees the same.
  clock.SetUtcOffset(-5 * 3600);
  ui.RunFor(1.1);
  EXPECT_EQ(small().GetClockLabel()->getString(), "20:01");

  EXPECT_TRUE(small().ChangeBatteryView(40));
  EXPECT_DOUBLE_EQ(small().GetBatteryBar()->getPercent(), 40);
  // An unknown level empties the bar instead of keeping the last 40.
  small().ChangeBatteryView(std::nullopt);
  EXPECT_DOUBLE_EQ(small().GetBatteryBar()->getPercent(), 0);
}

// The bar starts at the level the device gives when it is built and then follows every report of the device.
TEST_F(MainuiSmallPartsTest, TheBatteryBarFollowsEveryLevelTheDeviceReports) {
  ui.platform.battery_percent = 80;
  BuildAndOpen();
  EXPECT_DOUBLE_EQ(small().GetBatteryBar()->getPercent(), 80);
  const std::string event(PlatformBinder::EVENT_BATTERY_CHANGE);
  struct Case {
    std::string report;
    double shown;
  };
  // Reports arrive as text. A fraction is cut (56.5 to 56), an empty or non-numeric report counts
  // as 0, and numbers are held within 0 to 100. The 31 after an empty report shows that a bad one
  // does not stop later ones.
  for (const Case& c : {Case{"57", 57}, Case{"56.5", 56}, Case{"", 0}, Case{"31", 31}, Case{"full", 0},
                        Case{"250", 100}, Case{"-3", 0}}) {
    EXPECT_TRUE(ui.binder.RaiseEvent(event, c.report)) << c.report;
    EXPECT_DOUBLE_EQ(small().GetBatteryBar()->getPercent(), c.shown) << c.report;
  }
}

}  // namespace
}  // namespace ostrel
