// The main screen's quest tracker against the real server's quests.

#include <gmock/gmock.h>

#include <map>

#include "client/events/LoginEventType.h"
#include "client/game/common/BaseController.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/ports/TaskPort.h"
#include "client/protocolcommon/protocol/LoginMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "client/protocolcommon/protocol/TaskMessages.h"
#include "client/protocolcommon/protocol/TeamMessages.h"
#include "engine/base/Signal.h"
#include "support/GameControl.h"
#include "support/Kernel.h"
#include "support/ServerLogin.h"
#include "support/TestClient.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

class TrackerRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the tracker road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  MainuiTask& EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(client->StartGame());
    LoginController::Instance->LoginPlatSucc("ann");
    LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
    Await([] { return GameNet::Instance->IsGameServerConnected(); });
    LoginController::Instance->SendCreateRole("Hero", 1, 0);
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    Require(tracker != nullptr);
    return *tracker;
  }
  static std::vector<int> ShownIds(const MainuiTask& tracker) {
    std::vector<int> ids;
    if (tracker.GetTaskList()) {
      for (const TaskRecordPtr& task : *tracker.GetTaskList()) ids.push_back(task->task_id);
    }
    return ids;
  }
  static MainuiTaskItemReander* RowOf(MainuiTask& tracker, int task_id) {
    for (MainuiTaskItemReander* row : tracker.GetTaskListView().GetAllItems()) {
      const TaskRecord* task = row->GetData().As<TaskRecord>();
      if (task != nullptr && task->task_id == task_id && row->GetDrawCount() > 0) return row;
    }
    return nullptr;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(TrackerRoadTest, AfterEnteringTheTrackerListsTheQuestsAndACounterChangeUpdatesItsRow) {
  MainuiTask& tracker = EnterWithNewRole();
  // The main quest first, offered; then the taken side quest before the offered daily quest, by state.
  Await([&] { return ShownIds(tracker) == std::vector<int>{1, 300, 2}; });
  server.Control("game/quest/accept", Json::Object({{"role", "Hero"}, {"task_id", 1}}));
  Await([&] {
    const TaskRecordPtr task = TaskPort::Get().GetTaskByTaskId(1);
    return task != nullptr && task->task_state == TaskState::NotComplete;
  });
  Await([&] { return RowOf(tracker, 1) != nullptr; });
  MainuiTaskItemReander& row = *RowOf(tracker, 1);
  EXPECT_EQ(row.GetTexts().title, "[主线]初入江湖");
  EXPECT_EQ(row.GetTexts().add_text, "(0/3)");

  server.Control("game/quest/value",
                 Json::Object({{"role", "Hero"}, {"task_id", 1}, {"target_index", 0}, {"cur_value", 2}}));
  Await([&] { return row.GetTexts().add_text == "(2/3)"; });

  // Handing it in brings the next main quest to the top.
  server.Control("game/quest/finish", Json::Object({{"role", "Hero"}, {"task_id", 1}}));
  Await([&] { return ShownIds(tracker) == std::vector<int>{3, 300, 2}; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// Teams alone, with the test in the client's place.
TEST(TeamServerTest, ACreatedTeamHasTheRoleAsLeaderAndScriptedMembersJoinIt) {
  test::ServerProcess server;
  test::TestHost host;
  test::Kernel kernel;
  HostAdapter::Instance->setUpdateHandler([&](double dt) { kernel.Step(dt); });
  GameNet net;
  BaseController listener;
  std::optional<bool> connected;
  std::vector<SCTeamInfo> teams;
  std::vector<SCAddTeammate> joined;
  listener.Bind(LoginEventType::GAME_SERVER_CONNECTED, [&](bool is_suc) { connected = is_suc; });
  listener.RegisterProtocol<SCTeamInfo>([&](const SCTeamInfo& message) { teams.push_back(message); });
  listener.RegisterProtocol<SCAddTeammate>([&](const SCAddTeammate& message) { joined.push_back(message); });
  const uint32_t role_id =
      server.Control("game/add_role", Json::Object({{"account", "ann"}, {"name", "Lead"}}))["role_id"]
          .AsInt();
  net.SetGameServerInfo("127.0.0.1", server.GamePort());
  net.AsyncConnectGameServer(60);
  ASSERT_TRUE(host.RunUntil([&] { return connected.has_value(); }));
  test::Login("ann").EncodeAndSend();
  CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
  ASSERT_TRUE(host.RunUntil([&] { return !teams.empty(); }));
  EXPECT_TRUE(teams[0].member_list.empty());  // No team on entering.

  CSCreateTeamReq{}.EncodeAndSend();
  ASSERT_TRUE(host.RunUntil([&] { return teams.size() == 2; }));
  ASSERT_EQ(teams[1].member_list.size(), 1u);
  EXPECT_EQ(teams[1].member_list[0].name, "Lead");
  EXPECT_EQ(teams[1].leader_id, role_id);
  server.Control("game/team/add_member", Json::Object({{"role", "Lead"}, {"name", "Bot"}, {"prof", 2}}));
  ASSERT_TRUE(host.RunUntil([&] { return !joined.empty(); }));
  EXPECT_EQ(joined[0].member_info.name, "Bot");
  EXPECT_EQ(joined[0].member_info.prof, 2);
}

}  // namespace
}  // namespace ostrel
