#pragma once

// The controller of god-soul awakening (the two minds): asks for the task states when the main role arrives,
// keeps the task states and the wear flags the server reports, recounts the task pieces on bag changes and
// counts the two mind reminders.
//
//   Handlers   139/68 the task states, 139/69 the wear flags
//   Senders    139/65 activate or upgrade a mind, 139/66 hand in a task, 139/67 ask for the task states,
//              139/68 set a wear flag

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/mind/MindSysData.h"
#include "client/game/mind/MindTaskData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class MindTaskView;
struct SCMindTaskInfo;
struct SCMindWearInfo;

class MindSysCtrl : public BaseController, public Singleton<MindSysCtrl> {
 public:
  explicit MindSysCtrl(MindTables tables = MindTables::Load());
  ~MindSysCtrl() override;

  MindSysData& Data() { return *data_; }
  MindTaskData& TaskData() { return *task_data_; }
  MindTaskView& TaskView() { return *task_view_; }

  static void SendUpgradeMind(int type);
  static void CSOPMindTask(int index);
  static void CSWearMind(int type, int flat);

  // MindUp counts the attack mind, MindAct the defence mind: 1 when it can be activated or its next step
  // paid, else 0.
  int GetRemindNum(std::string_view remind_name);

 private:
  void RecvMainRoleInfo();
  void OnMindTaskInfo(const SCMindTaskInfo& msg);
  void OnMindWearInfo(const SCMindWearInfo& msg);
  void DoReminds();

  std::unique_ptr<MindSysData> data_;
  std::unique_ptr<MindTaskData> task_data_;
  std::unique_ptr<MindTaskView> task_view_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
