#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/refiningexp/RefiningExpCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "client/systool/EventSystem.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int64_t DAY = 86400;
constexpr int64_t NOW = 500'000'000;  // The server's clock, in its own epoch.

// Three refinings a day over three days.
ExpRefineConfig Config() {
  return {.times = 3, .day = 3, .ExpCfg = {{.exp = 1000, .yb = 10}, {.exp = 2000, .yb = 20}, {.exp = 3000, .yb = 30}}};
}

class RefiningExpTest : public testing::Test {
 protected:
  RefiningExpTest() { server.Push(SCHeartBeatAck{.server_time = NOW}); }

  // The state of a period that began `ago` seconds before the server's now.
  void State(int64_t ago, uint8_t times) {
    server.Push(SCGetRefiningExpMsg{.times = times, .reachLevel = 61, .openTime = static_cast<int32_t>(NOW - ago)});
  }
  RefiningExpData& Data() { return ctrl.Data(); }
  RefiningExpView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::RefiningExp);
    ui.FinishLoading(View());
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  TimeCtrl time;
  RefiningExpCtrl ctrl{Config()};
};

TEST_F(RefiningExpTest, EntryAsksForTheState) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSRefiningExpReq>(), ElementsAre(Field(&CSRefiningExpReq::refining_exp_type, 0)));
}

TEST_F(RefiningExpTest, TheIconRuleCountsSecondsOnTheServerClock) {
  EXPECT_FALSE(Data().GetIconIsOpen());  // No state yet.
  struct Case {
    int64_t ago;
    uint8_t times;
    int64_t remain;
    bool open;
  };
  for (const Case& c : {Case{3 * DAY + 1, 0, -1, false}, Case{2 * DAY, 3, DAY, false},
                        Case{2 * DAY - 1, 3, DAY + 1, true}, Case{2 * DAY, 2, DAY, true}}) {
    State(c.ago, c.times);
    EXPECT_EQ(Data().GetRefiningExpRemainTime(), c.remain) << c.ago;
    EXPECT_EQ(Data().GetIconIsOpen(), c.open) << c.ago;
  }
}

TEST_F(RefiningExpTest, TheNextRowAndTheUsesLeftFollowTheState) {
  State(0, 1);
  ASSERT_NE(Data().GetCfgData(), nullptr);
  EXPECT_EQ(Data().GetCfgData()->exp, 2000);
  EXPECT_EQ(Data().GetNowCount(), 2);
  State(0, 5);  // Beyond the last row: the first row, and none left.
  EXPECT_EQ(Data().GetCfgData()->exp, 1000);
  EXPECT_EQ(Data().GetNowCount(), 0);
  EXPECT_EQ(Data().GetCanToLevel(), 61);
}

TEST_F(RefiningExpTest, TheWindowAsksAgainCountsDownAndRefusesWithoutUses) {
  State(DAY, 3);  // Two days left, no uses.
  Open();
  EXPECT_THAT(server.Take<CSRefiningExpReq>(), ElementsAre(Field(&CSRefiningExpReq::refining_exp_type, 0)));
  EXPECT_TRUE(View().IsCountingDown());
  EXPECT_EQ(TextOf(View().ui.Get("txt_remain")), "0/3");
  EXPECT_EQ(TextOf(View().ui.Get("txt_remain_time")), "2天0时0分0秒");
  Tap(View().ui.Button("btn_get_exp"));
  EXPECT_THAT(server.Take<CSRefiningExpReq>(), IsEmpty());

  State(DAY, 1);
  ui.Step();
  Tap(View().ui.Button("btn_get_exp"));
  EXPECT_THAT(server.Take<CSRefiningExpReq>(), ElementsAre(Field(&CSRefiningExpReq::refining_exp_type, 1)));

  State(3 * DAY + 1, 1);  // The period is over: the window closes.
  ui.Step();
  EXPECT_FALSE(View().IsOpen());
}

// The window says what it is and can be left by its own button, not only by a tap beside it.
TEST_F(RefiningExpTest, TheWindowShowsItsTitleAndItsCloseButtonLeavesIt) {
  State(0, 0);
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_TRUE(DrawsOnTop(View().ui.Get("img_title")));
  const Node& close = View().ui.Get("btn_close_window");
  EXPECT_TRUE(DrawsOnTop(close));
  Tap(close);
  ui.Step();
  EXPECT_FALSE(View().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
