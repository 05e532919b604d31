// The main screen's quest tracker against the real server's quests.

#include <gmock/gmock.h>

#include <map>

#include "client/game/common/BaseController.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/ports/TaskPort.h"
#include "client/protocolcommon/protocol/TaskMessages.h"
#include "engine/base/Signal.h"
#include "client/events/LoginEventType.h"
#include "client/protocolcommon/protocol/LoginMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "client/protocolcommon/protocol/TeamMessages.h"
#include "support/GameControl.h"
#include "support/Kernel.h"
#include "support/ServerLogin.h"
#include "support/TestClient.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// Stands in for the quest data: mirrors the server's quest messages and tells the tracker of each change.
class QuestMirror : public TaskPort {
 public:
  // Once the connection exists.
  void Listen() {
    net_.emplace();
    net_->RegisterProtocol<SCTaskListAck>([this](const SCTaskListAck& message) {
      accepted_.clear();
      for (const TaskInfo& info : message.task_list) accepted_[info.task_id] = Record(info, TaskState::NotComplete);
      changes_.Emit("task_list", 0);
    });
    net_->RegisterProtocol<SCAcceptTaskList>([this](const SCAcceptTaskList& message) {
      acceptable_.clear();
      for (const TaskInfo& info : message.accept_list) acceptable_[info.task_id] = Record(info, TaskState::Accept);
      changes_.Emit("accept_list", 0);
    });
    net_->RegisterProtocol<SCAddTask>([this](const SCAddTask& message) {
      acceptable_.erase(message.task_info.task_id);
      accepted_[message.task_info.task_id] = Record(message.task_info, TaskState::NotComplete);
      changes_.Emit("add", message.task_info.task_id);
    });
    net_->RegisterProtocol<SCRomoveAcceptTask>([this](const SCRomoveAcceptTask& message) {
      acceptable_.erase(message.task_id);
      changes_.Emit("remove_accept", message.task_id);
    });
    net_->RegisterProtocol<SCTaskValue>([this](const SCTaskValue& message) { OnValue(message); });
    net_->RegisterProtocol<SCFinishTask>([this](const SCFinishTask& message) {
      if (message.error_code != 0 || accepted_.erase(message.task_id) == 0) return;
      changes_.Emit("finish", message.task_id);
    });
  }

  std::vector<TaskRecordPtr> GetTaskList() const override { return Values(accepted_); }
  std::vector<TaskRecordPtr> GetAcceptTaskList() const override { return Values(acceptable_); }
  TaskRecordPtr GetTaskInfo(int task_id) const override {
    if (TaskRecordPtr task = GetTaskByTaskId(task_id)) return task;
    const auto found = acceptable_.find(task_id);
    return found != acceptable_.end() ? found->second : nullptr;
  }
  TaskRecordPtr GetTaskByTaskId(int task_id) const override {
    const auto found = accepted_.find(task_id);
    return found != accepted_.end() ? found->second : nullptr;
  }
  Subscription ListenerTaskChange(TaskChangeListener listener) override {
    return changes_.Connect([listener](std::string_view reason, int task_id) { listener(reason, task_id); });
  }

 private:
  static TaskRecordPtr Record(const TaskInfo& info, TaskState state) {
    auto record = std::make_shared<TaskRecord>();
    static_cast<TaskInfo&>(*record) = info;
    record->task_state = state;
    return record;
  }
  static std::vector<TaskRecordPtr> Values(const std::map<int, TaskRecordPtr>& tasks) {
    std::vector<TaskRecordPtr> list;
    for (const auto& [id, task] : tasks) list.push_back(task);
    return list;
  }
  void OnValue(const SCTaskValue& message) {
    const TaskRecordPtr task = GetTaskByTaskId(message.task_id);
    if (!task || message.target_index >= task->targets.size()) return;
    TaskTarget& target = task->targets[message.target_index];
    target.cur_value = message.cur_value;
    target.target_value = message.need_value;
    int cur = 0;
    int need = 0;
    const TaskTarget* open = nullptr;
    for (const TaskTarget& each : task->targets) {
      cur += each.cur_value;
      need += each.target_value;
      if (open == nullptr && each.cur_value < each.target_value) open = &each;
    }
    task->target = open != nullptr ? *open : task->targets.back();
    task->target->cur_value = cur;
    task->target->target_value = need;
    if (open == nullptr) {
      task->task_state = TaskState::Complete;
      changes_.Emit("complete", task->task_id);
    }
    changes_.Emit("set_value", task->task_id);
  }

  std::optional<BaseController> net_;
  std::map<int, TaskRecordPtr> accepted_;
  std::map<int, TaskRecordPtr> acceptable_;
  Signal<std::string_view, int> changes_;
  Binding binding_{*this};
};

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
    quests.Listen();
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

  QuestMirror quests;
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(TrackerRoadTest, AfterEnteringTheTrackerListsTheQuestsAndACounterChangeUpdatesItsRow) {
  MainuiTask& tracker = EnterWithNewRole();
  // The main quest first; then the offered daily quest before the side quest, by state.
  Await([&] { return ShownIds(tracker) == std::vector<int>{1, 2, 300}; });
  Await([&] { return RowOf(tracker, 1) != nullptr; });
  MainuiTaskItemReander& row = *RowOf(tracker, 1);
  EXPECT_EQ(row.GetTexts().title, "[主线]初入江湖");
  EXPECT_EQ(row.GetTexts().add_text, "(0/3)");

  server.Control("game/quest/value", Json::Object({{"role", "Hero"}, {"task_id", 1}, {"target_index", 0}, {"cur_value", 2}}));
  Await([&] { return row.GetTexts().add_text == "(2/3)"; });

  // Handing it in brings the next main quest to the top.
  server.Control("game/quest/finish", Json::Object({{"role", "Hero"}, {"task_id", 1}}));
  Await([&] { return ShownIds(tracker) == std::vector<int>{3, 2, 300}; });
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
      server.Control("game/add_role", Json::Object({{"account", "ann"}, {"name", "Lead"}}))["role_id"].AsInt();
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
