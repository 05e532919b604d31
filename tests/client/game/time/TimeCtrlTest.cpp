/*
 * Checks the heartbeat and the clock that lives on its answers. Entering the game server starts a
 * request every 60 seconds and a disconnect ends it; the answers set the server time, which then
 * runs on with the kernel, and give the network delay. Time is simulated by stepping the kernel,
 * so the tests cover minutes without waiting. The last tests count days from the midnight in the
 * device's zone.
 */
#include "client/game/time/TimeCtrl.h"

#include "client/Globals.h"
#include "client/events/LoginEventType.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "native/WallClock.h"
#include "support/DeviceTimeZone.h"
#include "support/FakeGameServer.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

class TimeCtrlTest : public testing::Test {
 protected:
  void Enter() { GlobalEventSystem->Fire(LoginEventType::ENTER_GAME_SERVER_SUCC); }
  // Take empties the list, so this counts the beats since the previous call.
  size_t HeartBeats() { return server.Take<CSHeartBeatReq>().size(); }

  double DelayOfAnswerAfter(double seconds) {
    kernel.Step(seconds);
    server.Push(SCHeartBeatAck{});
    return GameNet::Instance->GetDelayTime();
  }

  LogCapture log;
  Kernel kernel;
  ConnectedGameServer server;
  TimeCtrl time;
};

TEST_F(TimeCtrlTest, BeatsFromEnteringUntilTheDisconnect) {
  Enter();
  // Entering twice must not start a second timer. Beats fall at 0, 60 and 120 seconds: one before
  // second 59, two more by second 121.
  Enter();
  kernel.RunFor(59, 1);
  EXPECT_EQ(HeartBeats(), 1u);
  kernel.RunFor(62, 1);
  EXPECT_EQ(HeartBeats(), 2u);
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_DISCONNECTED, "normal");
  kernel.RunFor(120, 1);
  // The two minutes after the disconnect were silent, so the single beat is the one sent on
  // entering.
  Enter();
  EXPECT_EQ(HeartBeats(), 1u);
}

TEST_F(TimeCtrlTest, EachSaneAnswerSetsAClockThatRunsOn) {
  EXPECT_FALSE(time.HeartBeatAckHasSend());
  server.Push(SCHeartBeatAck{.server_time = 5000});
  kernel.Step(2.5);
  server.Push(SCHeartBeatAck{.server_time = INT64_MAX});
  // The absurd answer is ignored: the clock still runs from 5000, plus the 2.5 seconds stepped. An
  // answer of 0 is accepted and gives the base time itself.
  EXPECT_EQ(time.GetServerMiniTime(), 5002.5);
  server.Push(SCHeartBeatAck{.server_time = 0});
  EXPECT_EQ(time.GetServerTime(), 1262275200);
  EXPECT_EQ(ServerClockPort::Get().GetServerTime(), 1262275200);  // As the shared code below it reads it.
  EXPECT_TRUE(time.HeartBeatAckHasSend());
}

TEST_F(TimeCtrlTest, MeasuresTheDelayOnlyWhenNoAnswerIsMissing) {
  Enter();
  EXPECT_EQ(DelayOfAnswerAfter(0.5), 0.5);
  kernel.RunFor(11, 1);
  EXPECT_EQ(GameNet::Instance->GetDelayTime(), 10);

  kernel.Step(49);  // The second heartbeat's answer is lost, and written off with the fifth.
  for (int beat = 3; beat <= 5; ++beat) {
    kernel.Step(60);
    // With an answer missing, it is unclear which beat this one belongs to, so it does not replace
    // the delay of 10.
    EXPECT_EQ(DelayOfAnswerAfter(0.25), 10) << beat;
  }
  kernel.Step(60);
  EXPECT_EQ(DelayOfAnswerAfter(0.25), 0.25);
}

// The heartbeat goes out every minute, so the quiet between two answered ones is longer than the silence that
// the warning allows.
TEST_F(TimeCtrlTest, APhoneIsWarnedOfTheNetworkOnlyWhenAHeartbeatGoesUnanswered) {
  // A global, so it is set back at the end for the tests that follow.
  IS_IOS_OR_ANDROID = true;
  int warnings = 0;
  const Subscription watch = GlobalEventSystem->Bind(LoginEventType::GAME_SERVER_SILENT, [&] { ++warnings; });
  Enter();
  for (int beat = 0; beat < 10; ++beat) {
    kernel.Step(1);
    server.Push(SCHeartBeatAck{});
    kernel.RunFor(59, 1);
  }
  // Beats at 0, 60 and so on up to 600 seconds make eleven; the one at 600 has no answer yet.
  EXPECT_EQ(HeartBeats(), 11u);
  EXPECT_EQ(warnings, 0);

  kernel.RunFor(49, 1);  // The last heartbeat is not answered.
  EXPECT_EQ(warnings, 0);
  kernel.RunFor(3, 1);
  EXPECT_EQ(warnings, 1);
  IS_IOS_OR_ANDROID = false;
}

TEST_F(TimeCtrlTest, CountsDaysInTheDevicesTimeZone) {
  WallClock clock;
  clock.SetUtcOffset(8 * 3600);
  const int64_t two_o_clock = MINI_TIME_BASE + 2 * 3600;
  // Counts from the midnight before the earlier time to the later one: 36 hours are 1.5 days. When
  // the second time is the earlier, the result is negative, here 6 hours or -0.25.
  EXPECT_EQ(TimeCtrl::GetDayIndex(two_o_clock, MINI_TIME_BASE + 36 * 3600), 1.5);
  EXPECT_EQ(TimeCtrl::GetDayIndex(MINI_TIME_BASE + 6 * 3600, two_o_clock), -0.25);
  server.Push(SCHeartBeatAck{.server_time = 2 * 3600});
  // tm_year counts from 1900, so 110 is 2010.
  EXPECT_EQ(time.GetServerTimeFormat().tm_year, 110);
  EXPECT_EQ(time.GetServerTimeFormat().tm_hour, 2);
}

TEST_F(TimeCtrlTest, CountsADayOnWhichTheClocksChangeInRealSeconds) {
  const DeviceTimeZone central_europe("CET-1CEST,M3.5.0,M10.5.0/3");
  const int64_t one_o_clock = 1774742400;        // 2026-03-29 01:00 CET; at 02:00 it becomes 03:00 CEST.
  const int64_t noon = one_o_clock + 10 * 3600;  // 12:00 CEST, 11 hours after midnight.
  EXPECT_DOUBLE_EQ(TimeCtrl::GetDayIndex(one_o_clock, noon), 11.0 / 24);
  EXPECT_DOUBLE_EQ(TimeCtrl::GetDayIndex(noon, one_o_clock), -11.0 / 24);
  // The 11 real hours since midnight plus 24 more make 35; clock hours would give 36.
  EXPECT_DOUBLE_EQ(TimeCtrl::GetDayIndex(noon, noon + 86400), 35.0 / 24);
}

}  // namespace
}  // namespace ostrel::test
