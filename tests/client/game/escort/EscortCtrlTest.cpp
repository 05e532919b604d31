/*
 * Covers the escort feature from its clock rule up to its window. The data tests feed EscortData a
 * time of their own and check when the double hours hold. The controller tests push server
 * messages and read the result from the escort port, the scene's call counts, the alerts' text and
 * the requests sent back. The window tests open the view, let it finish loading and then select,
 * start or close.
 */
#include "client/game/escort/EscortCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/escort/EscortView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ScenePort.h"
#include "engine/base/Json.h"
#include "engine/widgets/XRichText.h"
#include "native/Settings.h"
#include "native/WallClock.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Grade 3 gives 1000 experience and 500 coins for 300 bound coins; the double hours are 19:00 to 20:00.
EscortConfig Config() {
  // Grades count from 1, so grade 3 is the last entry of EscortList. The second double period ends
  // before it starts, which gives the tests a period that must not hold at 23:30.
  return EscortConfig::FromJson(*Json::Parse(R"({
      "EscortList": [{"Award": [{"type": 2, "count": 100}]}, {"Award": [{"type": 2, "count": 200}]},
                     {"Award": [{"type": 2, "count": 1000}, {"type": 3, "count": 500}],
                      "consumes": [{"type": 3, "count": 300}]}],
      "DoubleEscortTime": [[19, 0, 20, 0], [23, 0, 22, 0]],
      "EscortQuestId": 9001, "EscortDest": {"sceneid": 1, "x": 40, "y": 41},
      "startFollowDst": 3, "followMaxDst": 8})"));
}

// The remainder of 1'700'000'000 by 86400 is 80'000, so the subtraction lands on midnight UTC at
// 1'699'920'000. Eleven hours more give 1'699'959'600.
constexpr double UTC_1100 = 1'700'000'000 - 1'700'000'000 % 86400 + 11 * 3600;  // 19:00 at UTC+8.

TEST(EscortDataTest, TheDoubleHoursAreTheServersWhateverTheDevicesZone) {
  WallClock clock;
  double now = UTC_1100;
  // The lambda holds `now` by reference, so changing the variable moves the clock of this one
  // object from case to case.
  const EscortData data(Config(), [&] { return now; });
  struct Case {
    double at;
    int device_offset;
    bool doubled;
  } cases[] = {
      {UTC_1100, 0, true},
      {UTC_1100, -5 * 3600, true},
      {UTC_1100 - 60, 8 * 3600, false},         // 18:59
      {UTC_1100 + 3599, 0, true},               // 19:59
      {UTC_1100 + 3600, 8 * 3600, false},       // 20:00
      {UTC_1100 + 4 * 3600 + 1800, 0, false}};  // 23:30: a period ending before it starts never holds.
  // The device offset changes along with the time and must not affect the answer: the first two
  // cases are the same moment under two zones. The start of the period is included and its end is
  // not.
  for (const Case& c : cases) {
    now = c.at;
    clock.SetUtcOffset(c.device_offset);
    EXPECT_EQ(data.IsDoubleEscortTime(), c.doubled) << c.at - UTC_1100 << " " << c.device_offset;
  }
}

TEST(EscortDataTest, TheServerOffsetIsASetting) {
  // The setting reaches EscortData without being passed in. With offset 0 the period follows UTC,
  // so 11:00 UTC, doubled at UTC+8, no longer is.
  Settings settings(Json::Object({{"server_utc_offset", 0}}));
  double now = UTC_1100 + 8 * 3600;  // 19:00 UTC.
  const EscortData data(Config(), [&] { return now; });
  EXPECT_EQ(EscortData::ServerUtcOffsetSeconds(), 0);
  EXPECT_TRUE(data.IsDoubleEscortTime());
  now = UTC_1100;
  EXPECT_FALSE(data.IsDoubleEscortTime());
}

// Counts calls instead of keeping a flag, so a second start or stop would show up as 2.
class FakeScene : public ScenePort {
 public:
  void StartEscort() override { ++started; }
  void StopEscort() override { ++stopped; }
  int started = 0, stopped = 0;
};

class EscortCtrlTest : public testing::Test {
 protected:
  // Pushes the outcome of one escort. A grade from the list reports an arrival. Grade 0 with
  // out_time set reports a failure, with the robber's name if one is given. Grade 0 without
  // out_time only carries the remaining count.
  void Outcome(uint8_t grade, uint8_t multiple, int left, uint8_t out_time = 0, std::string name = {}) {
    server.Push(SCEscortTodayRemainCount{.award_index = grade,
                                         .multiple = multiple,
                                         .remain_count = left,
                                         .isOutTime = out_time,
                                         .name = name});
  }
  // The heartbeat counts seconds from MINI_TIME_BASE, so the base is taken off the Unix time
  // first.
  void ServerTimeAt(double unix_time) {
    server.Push(SCHeartBeatAck{.server_time = static_cast<int64_t>(unix_time - MINI_TIME_BASE)});
  }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeItems items;
  FakeScene scene;
  // Declared after the scene and before the controller, so the scene is bound when the controller
  // is built and stays bound until the controller is gone.
  ScenePort::Binding scene_binding{scene};
  EscortCtrl ctrl{Config()};
};

TEST_F(EscortCtrlTest, TheCartHandleStartsAndEndsTheFollowingAndServesThePort) {
  server.Push(SCEscortMonsterHandle{.escort_handle = 77});
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 77);
  EXPECT_EQ(scene.started, 1);
  EXPECT_EQ(EscortPort::Get().GetEscortDest().y, 41);
  EXPECT_EQ(EscortPort::Get().GetFollowMaxDst(), 8);
  EXPECT_EQ(EscortPort::Get().GetEscortQuestId(), 9001);
  server.Push(SCEscortMonsterHandle{.escort_handle = 0});
  EXPECT_EQ(scene.stopped, 1);
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 0);
}

TEST_F(EscortCtrlTest, ANewConnectionForgetsTheCartOfTheLastEntry) {
  server.Push(SCEscortMonsterHandle{.escort_handle = 77});
  // No message with handle 0 comes here: the connection event alone must clear handle 77 and stop
  // the following once.
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_CONNECTED, true);
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 0);
  EXPECT_EQ(scene.stopped, 1);
}

TEST_F(EscortCtrlTest, AnArrivalShowsTheRewardTimesItsFactorAndOffersAnother) {
  // Factor 2 turns 1000 experience into 2000 and 500 coins into 1000.
  Outcome(3, 2, 2);
  EXPECT_THAT(ctrl.GetResultText(), HasSubstr("2000"));
  EXPECT_THAT(ctrl.GetResultText(), HasSubstr("1000"));
  EXPECT_EQ(scene.stopped, 1);
  ASSERT_NE(ctrl.GetResultAlert(), nullptr);
  EXPECT_TRUE(ctrl.GetResultAlert()->IsOpen());
  ctrl.ContiuneEscort();
  EXPECT_EQ(server.Take<CSEscortReq>().at(0).request_type, 4);

  // With no escorts left the other alert opens in place of the first, and continuing sends
  // nothing. The request sent earlier was already removed by Take, so an empty list means no new
  // one.
  Outcome(3, 1, 0);
  EXPECT_FALSE(ctrl.GetResultAlert()->IsOpen());
  ASSERT_NE(ctrl.GetSingleResultAlert(), nullptr);
  EXPECT_TRUE(ctrl.GetSingleResultAlert()->IsOpen());
  ctrl.ContiuneEscort();
  EXPECT_TRUE(server.Take<CSEscortReq>().empty());
}

TEST_F(EscortCtrlTest, TheLastOutcomeOfANoticeIsShownAndTheRobbersNameStaysText) {
  // The name is itself rich text markup. It has to appear escaped, or it would colour the text
  // instead of being read as a name.
  Outcome(0, 1, 1, 1, "{wordcolor;ff0000;坏人}");
  EXPECT_THAT(ctrl.GetResultText(), Not(HasSubstr("{wordcolor;ff0000;")));
  EXPECT_THAT(ctrl.GetResultText(), HasSubstr(RichTextUtil::Escape("{wordcolor;ff0000;坏人}")));
  Outcome(0, 1, 1, 1);
  EXPECT_EQ(ctrl.GetResultText(), Language::Text("Escort", "OutTime"));
}

TEST_F(EscortCtrlTest, AQualityRefreshIsKeptAndShownNowhere) {
  EXPECT_FALSE(ctrl.Data().GetRefreQualityData().has_value());
  server.Push(SCRefreshQualityResultPost{.quality = 4, .refr_time = 2});
  ASSERT_TRUE(ctrl.Data().GetRefreQualityData().has_value());
  EXPECT_EQ(ctrl.Data().GetRefreQualityData()->quality, 4);
  EXPECT_EQ(ctrl.Data().GetRefreQualityData()->times, 2);
  EXPECT_EQ(ctrl.GetResultAlert(), nullptr);
}

TEST_F(EscortCtrlTest, ANoticeWithNothingToReportOrAnUnknownGradeOnlyCounts) {
  Outcome(0, 1, 4);
  EXPECT_EQ(ctrl.Data().escort_remain_count, 4);
  EXPECT_EQ(ctrl.GetResultAlert(), nullptr);
  // The config has three grades, so 9 matches none. Even with out_time set, the count is updated
  // but no alert opens and the following is not stopped.
  Outcome(9, 1, 3, 1);
  EXPECT_EQ(ctrl.Data().escort_remain_count, 3);
  EXPECT_EQ(ctrl.GetResultAlert(), nullptr);
  EXPECT_EQ(scene.stopped, 0);
}

TEST_F(EscortCtrlTest, TheWindowPricesTheGradeAndStartsAtOnceOnlyInTheDoubleHours) {
  EscortView& view = ctrl.View();
  view.Open();
  ui.FinishLoading(view);
  EXPECT_EQ(view.GetSelectedGrade(), 1);
  view.SelectGrade(3);
  EXPECT_EQ(view.GetAwardList()->GetDataList().size(), 2u);
  EXPECT_THAT(view.ui.Rich("rich_price").getString(), HasSubstr("300"));
  // The element at index 1 is expected to be the coloured text. std::get throws if it is another
  // kind of element.
  EXPECT_EQ(std::get<XRichElementText>(view.ui.Rich("rich_price").getElements().at(1)).color,
            Color3B(0xff, 0x28, 0x28));  // A balance of 0 is below the price.

  ServerTimeAt(UTC_1100 + 1800);  // 19:30 on the server.
  view.OnClickStart();
  EXPECT_EQ(server.Take<CSStartEscort>().at(0).index, 3);
  ServerTimeAt(UTC_1100 + 3600);  // 20:00.
  // 20:00 is already outside the period, so this press opens the confirming alert and sends no
  // request.
  view.OnClickStart();
  EXPECT_TRUE(server.Take<CSStartEscort>().empty());
  EXPECT_TRUE(ctrl.Data().ViewPopAlert().IsOpen());
}

// The window stands in the shared titled frame: its × closes it, whatever the player's money.
TEST_F(EscortCtrlTest, TheWindowsCloseButtonClosesIt) {
  EscortView& view = ctrl.View();
  view.Open();
  ui.FinishLoading(view);
  // Stops the test if the window never opened, since the final check would then pass without the
  // tap doing anything.
  ASSERT_TRUE(view.IsOpen());
  EXPECT_TRUE(view.CanPlayerClose());
  Tap(view.ui.Get("btn_close_window"));
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace ostrel::test
