// The main screen's quest tracker against the real server's quests, and the tip bubble beside a main quest.

#include <gmock/gmock.h>

#include <map>

#include "client/events/LoginEventType.h"
#include "client/game/common/BaseController.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/task/view/TaskTips.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/ports/TaskPort.h"
#include "engine/base/Signal.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Kernel.h"
#include "support/ServerLogin.h"
#include "support/TestClient.h"
#include "support/TestHost.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

class TrackerRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = __builtin_LINE()) {
    if (!holds) throw std::runtime_error("the tracker road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }

  MainuiTask& EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));  // The guide stays out of the road.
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

  // Three scarecrows beside the role in the field south of the village gate, outside its peaceful area; the
  // role is put anew on its tile so that it sees them.
  std::vector<int64_t> SpawnScarecrows() {
    TeleportTo(FIELD);
    std::vector<int64_t> spawned;
    for (int dx = 1; dx <= 3; ++dx) {
      spawned.push_back(server
                            .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                       {"dx", dx},
                                                                       {"dy", 0},
                                                                       {"monster_id", SCARECROW},
                                                                       {"name", "稻草人"},
                                                                       {"hp", 60}}))["obj_id"]
                            .AsInt64());
    }
    TeleportTo(FIELD);
    return spawned;
  }
  void TeleportTo(TilePoint tile) {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", tile.x}, {"y", tile.y}}));
    Await([] {
      const Scene& scene = *Scene::Instance;
      return scene.GetSceneId() == VILLAGE && !scene.IsSceneLoading() && scene.GetMainRole() != nullptr &&
             scene.GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) == scene.GetMainRole() &&
             scene.GetMainRole()->IsStand();
    });
    client->RunFor(0.2);
  }
  // Fights the scarecrow, blow after blow, until the quest counts it.
  void Kill(int64_t scarecrow, int killed_before) {
    Await([&] {
      const TaskRecordPtr quest = TaskPort::Get().GetTaskByTaskId(1);
      if (quest->target->cur_value > killed_before) return true;
      const SceneObj* alive = Scene::Instance->GetObjectByObjId(scarecrow);
      if (alive != nullptr && !AtkCache.is_valid) FightCtrl::Instance->DoAtkOperate(0, 0, 0, scarecrow, 0);
      return false;
    });
  }

  static constexpr int VILLAGE = 1;
  static constexpr int SCARECROW = 101;  // Three of them for the first main quest.
  static constexpr int TIPPED_QUEST = 5;  // A main quest with a tip: its reward holds the blessing oil.
  static constexpr TilePoint FIELD{60, 56};

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(TrackerRoadTest, AfterEnteringTheTrackerListsTheQuestsAndACounterChangeUpdatesItsRow) {
  MainuiTask& tracker = EnterWithNewRole();
  // The main quest first, offered; then by state the taken side quest before the offered daily quest and the
  // entrust quest of the day.
  Await([&] { return ShownIds(tracker) == std::vector<int>{1, 300, 2, 8500}; });
  server.Control("game/quest/accept", Json::Object({{"role", "Hero"}, {"task_id", 1}}));
  Await([&] {
    const TaskRecordPtr task = TaskPort::Get().GetTaskByTaskId(1);
    return task != nullptr && task->task_state == TaskState::NotComplete;
  });
  Await([&] { return RowOf(tracker, 1) != nullptr; });
  MainuiTaskItemReander& row = *RowOf(tracker, 1);
  EXPECT_EQ(row.GetTexts().title, "[主线]初入江湖");
  EXPECT_EQ(row.GetTexts().add_text, "(0/3)");

  // Two scarecrows struck down count on the row.
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  const std::vector<int64_t> scarecrows = SpawnScarecrows();
  for (int killed = 0; killed < 2; ++killed) Kill(scarecrows[static_cast<size_t>(killed)], killed);
  Await([&] { return row.GetTexts().add_text == "(2/3)"; });

  // With the third, handing it in to the chief from the row brings the next main quest to the top.
  Kill(scarecrows[2], 2);
  Await([] { return TaskPort::Get().GetTaskByTaskId(1)->task_state == TaskState::Complete; });
  MainuiTaskItemReander::OnClickTask(*TaskPort::Get().GetTaskByTaskId(1));
  NpcDialogView& dialog = *TaskCtrl::Instance->GetNpcDialogView();
  Await([&] { return dialog.IsOpen() && dialog.IsLoaded() && !dialog.GetButtons().empty(); });
  dialog.PressButton(0);
  Await([&] { return ShownIds(tracker) == std::vector<int>{3, 300, 2, 8500}; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// Teams alone, with the test in the client's place.
TEST_F(TrackerRoadTest, AMainQuestWithATipShowsItsBubbleBesideItsRowAndOneWithoutShowsNone) {
  MainuiTask& tracker = EnterWithNewRole();
  Await([&] { return RowOf(tracker, 1) != nullptr; });
  EXPECT_EQ(TaskCtrl::Instance->GetTaskTips(RowOf(tracker, 1)), nullptr);  // The first quest has no tip.

  // The role reaches the main quest whose reward holds the blessing oil: the bubble beside its row says so.
  server.Control("game/quest/add", Json::Object({{"role", "Hero"}, {"task_id", TIPPED_QUEST}}));
  Await([&] { return RowOf(tracker, TIPPED_QUEST) != nullptr; });
  MainuiTaskItemReander& row = *RowOf(tracker, TIPPED_QUEST);
  Await([&] {
    const TaskTips* tip = TaskCtrl::Instance->GetTaskTips(&row);
    return tip != nullptr && tip->IsOpen() && test::ShowsOnTop("祝福油");
  });
  EXPECT_TRUE(test::LabelShowsOnTop(*TaskCtrl::Instance->GetTaskTips(&row)->GetBackground(), "完成任务获得"));
}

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
