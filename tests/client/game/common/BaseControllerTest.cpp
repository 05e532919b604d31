/*
 * Checks how a controller's protocol handlers and event listeners live and die with it. Messages
 * pushed by the fake server and firings of TICK end in plain counters of the fixture, which
 * outlive the controllers and so can still be read after one is destroyed.
 */
#include "client/game/common/BaseController.h"

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/protocol/LoginMessages.h"
#include "support/FakeGameServer.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

constexpr EventId<int> TICK;

struct CountingCtrl : BaseController {
  explicit CountingCtrl(int& calls) : calls(calls) {
    RegisterProtocol<SCLoginFailAck>(&CountingCtrl::OnFail);
    Bind(TICK, [&calls](int) { ++calls; });
    RegisterGlobalEvent(TICK, [&calls](int) { ++calls; });
  }
  void OnFail(const SCLoginFailAck&) { ++calls; }

  int& calls;
};

class BaseControllerTest : public testing::Test {
 protected:
  LogCapture log;
  Kernel kernel;
  ConnectedGameServer server;
  int first_calls = 0;
  int second_calls = 0;
};

TEST_F(BaseControllerTest, TheFirstRegistrationOfATypeStays) {
  // The refused controller is gone before the push, so its destruction must also leave the first
  // one's handler registered.
  CountingCtrl first(first_calls);
  { CountingCtrl refused(second_calls); }
  server.Push(SCLoginFailAck{});
  EXPECT_EQ(first_calls, 1);
  EXPECT_TRUE(log.Contains("协议重复注册 msg_type:511"));
}

TEST_F(BaseControllerTest, NothingReachesADeadControllerAndItsTypesAreFreeAgain) {
  { CountingCtrl dead(first_calls); }
  server.Push(SCLoginFailAck{});
  GlobalEventSystem->Fire(TICK, 0);
  CountingCtrl successor(second_calls);
  server.Push(SCLoginFailAck{});
  EXPECT_EQ(first_calls, 0);
  EXPECT_EQ(second_calls, 1);
}

TEST_F(BaseControllerTest, AHandlerMayDestroyItsController) {
  std::optional<BaseController> ctrl(std::in_place);
  // The handler uses its captures and the message after destroying its owner, so both must stay
  // alive until the call returns.
  ctrl->RegisterProtocol<SCDelRoleAck>([&](const SCDelRoleAck& ack) {
    ctrl.reset();
    first_calls += ack.role_id;
  });
  server.Push(SCDelRoleAck{.role_id = 7});
  EXPECT_EQ(first_calls, 7);
}

TEST_F(BaseControllerTest, AThrottledEventDropsFiringsWithinItsInterval) {
  BaseController slow;
  BaseController per_frame;
  std::vector<int> slow_ticks;
  slow.RegisterGlobalEvent(
      TICK, [&](int tick) { slow_ticks.push_back(tick); }, 2);
  per_frame.RegisterGlobalEvent(TICK, [&](int) { ++first_calls; });
  // The firings come at 0, 0, 1.5, 2, 2.25 and 2.5. An interval of 2 must be exceeded, so tick 3
  // is dropped and tick 4 passes. Without an interval, the second firing at the same instant is
  // still dropped, which leaves 5.
  for (int tick = 0; const double dt : {0.0, 0.0, 1.5, 0.5, 0.25, 0.25}) {
    kernel.Step(dt);
    slow.Fire(TICK, tick++);
  }
  EXPECT_THAT(slow_ticks, testing::ElementsAre(0, 4));
  EXPECT_EQ(first_calls, 5);
}

}  // namespace
}  // namespace ostrel::test
