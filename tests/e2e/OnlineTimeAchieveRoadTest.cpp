// The online-time task against the real server: two visits of one server day, the server killed and started
// again between them, add up to its hour, and the liveness window that the main screen's icon opens shows the
// task's row at 0/1 after the first visit and done at 1/1 after the second.

#include <gmock/gmock.h>

#include <string>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "support/Drawn.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int ONLINE_TASK = 103;  // An hour in the world on a server day: 5 liveness.
constexpr int64_t DAY = 86400;
constexpr const char* ROLE = "Hero";

class OnlineTimeAchieveRoadTest : public test::StoreRoadFixture {
 protected:
  static int64_t ServerNow() { return static_cast<int64_t>(TimeCtrl::Instance->GetServerTime()); }

  // Moves the server's clock on by `seconds` and waits until the client hears the new time: the server's
  // answer goes out after the turn in which the visit under way was kept.
  void ClockOn(int64_t seconds) {
    const int64_t to = ServerNow() + seconds;
    server->Control("game/clock", Json::Object({{"unix_time", to}}));
    CSHeartBeatReq{}.EncodeAndSend();
    Await([&] { return ServerNow() >= to; }, "the client to hear the new time");
  }

  // Opens the liveness window by its icon and scrolls the online-time task's row into its list.
  void OpenLiveness() {
    test::OpenByMainScreenIcon(*client, "23", ViewName::Liveness);
    LivenessView& liveness = AchieveCtrl::Instance->Liveness();
    Await([&] { return liveness.IsLoaded() && liveness.TaskList() != nullptr && OnlineRow() != nullptr; },
          "the liveness window");
    ScrollToOnlineRow();
  }
  void ScrollToOnlineRow() {
    test::ScrollIntoView(
        *client, *AchieveCtrl::Instance->Liveness().TaskList()->GetView(),
        []() -> const Node* { return OnlineRow() != nullptr ? OnlineRow()->GetView().get() : nullptr; });
  }
  static const BaseRender* OnlineRow() {
    ListView* tasks = AchieveCtrl::Instance->Liveness().TaskList();
    for (int k = 1; tasks != nullptr && k <= tasks->GetCount(); ++k) {
      const auto* task = tasks->GetItemAt(k)->GetData<AchieveRecord>();
      if (task != nullptr && task->id == ONLINE_TASK) return tasks->GetItemAt(k);
    }
    return nullptr;
  }
  // The row's progress as drawn on top of the window; empty while the row is not there or covered.
  static std::string ProgressShown() {
    const BaseRender* row = OnlineRow();
    if (row == nullptr || !test::LabelShowsOnTop(row->ui.Text("lbl_progress"))) return {};
    return test::TextOf(row->ui.Text("lbl_progress"));
  }
  void CloseLiveness() {
    AchieveCtrl::Instance->Liveness().Close();
    Await([] { return !ViewManager::Instance->IsOpen(ViewName::Liveness); });
  }
};

TEST_F(OnlineTimeAchieveRoadTest, TwoVisitsOfADayAcrossARestartAddUpToTheOnlineHour) {
  StartServer();
  // Ten in the morning of the server's next day, so that the visits stay within one day.
  server->Control("game/clock",
                  Json::Object({{"unix_time", MINI_TIME_BASE + ShortNow() / DAY * DAY + DAY + 36000}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  // Of the level that opens the liveness icon.
  server->Control("game/set_attrs",
                  Json::Object({{"role", ROLE},
                                {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 60}})}}));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 60; }, "level 60");
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_ACTIVITY_EXP) == 5; },
        "the login's liveness");

  // The first visit: 40 minutes, then the server is killed without a word.
  ClockOn(40 * 60);
  OpenLiveness();
  Await([] { return ProgressShown() == "0/1"; }, "the row at 0/1");
  CloseLiveness();
  RestartServerAndEnterAgain();

  // The second visit: 21 minutes more make the hour, less the minute a kill may lose. The new run meets the
  // tutorial of the quest the role holds: the player follows it first.
  test::FollowTutorialUntil(*client, [] { return test::MainScreenIconTakesTaps("23"); }, "the liveness icon");
  OpenLiveness();
  EXPECT_EQ(ProgressShown(), "0/1");
  ClockOn(21 * 60);
  ScrollToOnlineRow();
  Await([] { return ProgressShown() == "1/1"; }, "the row done at 1/1");
  EXPECT_TRUE(OnlineRow()->ui.Image("img_finished").isVisible());
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_ACTIVITY_EXP) == 10; },
        "the task's liveness");
}

}  // namespace
}  // namespace ostrel
