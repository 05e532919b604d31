#pragma once

// The client's mirror of the quests that the game server reports: the accepted and the acceptable quests by
// id, each with its summary target and state, the daily do-counts and the entrust records. It sends nothing;
// the quest controller's handlers write to it, and every change is told to the listeners with a reason.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/ports/TaskPort.h"
#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCBookTaskInfo;
struct SCBookTaskOpRes;
struct SCTaskDoConut;

// The result code of a successful hand-in or give-up.
enum class TaskErrorCode { Succ = 0 };

// One entrust quest's run: the drawn target, the runs done and allowed, the stars and the quest's state
// (its task_state, or NOT_HELD when the quest is in neither list).
struct BookTaskInfo {
  static constexpr int NOT_HELD = 3;

  int task_id = 0;
  int random_target_id = 0;
  int repeat_times = 0;
  int total_times = 0;
  int level = 0;
  int state = NOT_HELD;
};

// One reward row of an entrust quest's configuration.
struct BookTaskAward {
  int type = 0;  // A tagAwardType.
  int id = 0;
  int count = 0;
};

// The tables the store reads: quests_cfg by quest id, the entrust rewards (BookQuestLevel, expTable,
// Levels), and task_open_config by quest id (opType, openViewName, param).
struct TaskTables {
  Json quests_cfg;
  Json book_quest;
  Json task_open_config;
};

class TaskData : public Singleton<TaskData> {
 public:
  // Quest ids from these on are daily quests, which survive a full acceptable list.
  static constexpr int DAILY_FIRST_ID = 4000;
  static constexpr int DAILY_LAST_ID = 4100;

  explicit TaskData(TaskTables tables = {});

  // Writers.
  void OnTaskList(const std::vector<TaskInfo>& list);
  void AddTask(const TaskInfo& info);
  void RemoveTask(int task_id, std::string_view reason);
  void OnAcceptTaskList(const std::vector<TaskInfo>& list);
  void OnAddAcceptTaskList(const std::vector<TaskInfo>& list);
  void RemoveAcceptTask(std::optional<int> task_id);
  void SetCurValue(int task_id, int target_index, int cur_value, const std::optional<TaskNpc>& npc);
  void SetTitle(int task_id, const std::string& title);
  void SetCoefficient(double double_reward, double quick_finish, double accept_again);
  void SetTaskDoCount(const SCTaskDoConut& message);
  void SetBookTaskInfo(const SCBookTaskInfo& message);
  void SetBookTaskLevel(const SCBookTaskOpRes& message);
  bool is_book_task_auto_fight = false;  // Set by the entrust window; read and cleared by the scene.

  // Queries. The records are the store's own.
  std::vector<TaskRecordPtr> GetTaskList() const;
  std::vector<TaskRecordPtr> GetAcceptTaskList() const;
  TaskRecordPtr GetTaskInfo(int task_id) const;
  TaskRecordPtr GetTaskByTaskId(int task_id) const;
  TaskRecordPtr GetMainTaskInfo() const;
  int GetTaskState(int task_id) const;  // -1 for a quest in neither list.
  bool GetTaskIsJustComplete(int task_id) const;
  std::optional<TaskDoCount> GetTaskDoCount(int task_id) const;
  const BookTaskInfo* GetBookTaskInfo(int task_id) const;
  // The amount of one entrust reward at the current stars; none when it cannot be worked out.
  std::optional<int64_t> GetBookTaskAwardCount(int task_id, const BookTaskAward& award) const;
  // The claim costs at the role's level: (double, triple), (0, 0) without a row.
  std::pair<int, int> GetBookTaskClaimCosts(int role_level) const;
  // What a star refresh of the entrust quest costs: the table's starCost, an amount of bound coins (its award
  // type qatBindMoney, or none given) or else of ingots, as the server takes it.
  struct StarCost {
    int count = 0;
    bool in_bound_coins = true;
  };
  StarCost GetBookTaskStarCost() const;
  // The ingots that finishing an entrust run at once costs: the table's finishCost, 0 without one.
  int GetBookTaskFinishCost() const;
  TaskState GetStateByTarget(const std::optional<TaskTarget>& target, int task_id);
  std::optional<Json> GetSpecialQuestsCfg(int task_id) const;
  std::optional<std::string> GetSpecialQuestsOpenView(int task_id) const;
  // How the quest is continued by opening a window or the quick panel; none without a usable row.
  std::optional<TaskOpenConfig> GetTaskOpenConfig(int task_id) const;
  bool GetSpecialQuestIsSetTop(int task_id, const std::vector<TaskRecordPtr>& list) const;
  std::vector<TaskRecordPtr> SetMaterialFuBenTaskView(std::vector<TaskRecordPtr> list) const;
  std::vector<TaskRecordPtr> HideEscortTaskView(std::vector<TaskRecordPtr> list) const;
  std::tuple<double, double, double> GetCoefficients() const {
    return {double_reward_coefficient_, quick_finish_coefficient_, accept_again_coefficient_};
  }

  // Listeners: (reason, quest id); the same key twice keeps one entry.
  Subscription ListenerTaskChange(TaskPort::TaskChangeListener listener, const void* key = nullptr);
  void UnListenerTaskChange(const void* key) { changes_.Disconnect(key); }

  // Run on a Book or Day quest that a progress message has just completed (the tracker's click-to-go).
  std::function<void(const TaskRecord&)> on_progress_complete;

 private:
  using List = std::map<int, TaskRecordPtr>;

  static TaskRecordPtr MakeRecord(const TaskInfo& info, TaskState state);
  void StoreAcceptable(const TaskInfo& info);
  void Notify(std::string_view reason, int task_id) { changes_.Emit(reason, task_id); }
  int RoleLevel() const;

  TaskTables tables_;
  std::map<int, TaskOpenConfig> open_configs_;
  List task_list_;
  List accept_task_list_;
  List mark_old_accept_task_list_;
  std::set<int> mark_task_no_complete_list_;
  std::map<int, TaskDoCount> mark_task_do_count_list_;
  std::map<int, BookTaskInfo> book_task_info_;
  double double_reward_coefficient_ = 0;
  double quick_finish_coefficient_ = 0;
  double accept_again_coefficient_ = 0;
  Signal<std::string_view, int> changes_;
};

}  // namespace ostrel
