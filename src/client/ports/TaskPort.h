#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ports/Port.h"
#include "protocolcommon/records/TaskInfo.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The state the quest data gives a quest; it is not sent. Larger values sort first in the tracker, and the
// quest teleport request sends it plus 1.
enum class TaskState { Accept = 0, NotComplete = 1, Complete = 2 };

// The quest kinds as the server numbers them.
enum class TaskType { Main = 0, Sub = 1, Day = 2, EveryDay = 3, Book = 4, Material = 5 };

// What a quest's target asks for, as the server numbers it.
enum class TaskTargetType {
  Monster = 0,
  OneOfMonsters = 1,
  Collect = 2,
  Consume = 3,
  Dialog = 4,
  Send = 5,
  EnterGuild = 6,
  KillBoss = 7,
  WingLevel = 8,
  CountEquipStrengthen = 9,
  recovereyEquip = 10,
  ActorLevel = 11,
  FubenQuest = 12,
  CountEquipTakeOn = 13,
  Strengthen = 14,
  ProtectNpc1 = 15,
  ComposeEquip = 16,
};

// The ids of two daily quests.
struct DailyTaskType {
  static constexpr int TYPE_XYCM = 8301;
  static constexpr int TYPE_FSYB = 8302;
};

// A quest as the quest data holds it: the server's record with its state.
struct TaskRecord : TaskInfo {
  TaskState task_state = TaskState::NotComplete;
  bool is_show_accept_effect = false;  // Set on the tracker's pinned copies only.
};
using TaskRecordPtr = std::shared_ptr<TaskRecord>;

// How often a daily quest was done today.
struct TaskDoCount {
  int task_id = 0;
  std::optional<int> now_count;
  std::optional<int> max_count;
};

// How a quest is continued by opening something instead of walking.
struct TaskOpenConfig {
  enum class OpType { OpenView, OpenQuickPanel };
  OpType op_type = OpType::OpenView;
  std::string open_view_name;
  std::string param;
};

// Quests.
class TaskPort : public Port<TaskPort> {
 public:
  // Called with a reason ("task_list", "add", "finish", "set_value", ...) and a quest id (0 for none).
  using TaskChangeListener = std::function<void(std::string_view reason, int task_id)>;

  // The NPC whose dialog is open; 0 for none.
  virtual int64_t GetNpcObjId() const { return 0; }

  // Without a function name, the server answers with the NPC's dialog.
  virtual void SendNpcTalkReq(int64_t /*npc_obj_id*/, const std::string& /*func_name*/) {}
  // The same for the beginner quest loop's walk that reached its NPC: a dialog answered after the player
  // opened a window of their own stays away (the loop takes the quest up again once it is closed).
  virtual void SendQuestLoopNpcTalkReq(int64_t npc_obj_id) { SendNpcTalkReq(npc_obj_id, ""); }

  // The accepted and the acceptable quests, by quest id; the records are the quest data's own.
  virtual std::vector<TaskRecordPtr> GetTaskList() const { return {}; }
  virtual std::vector<TaskRecordPtr> GetAcceptTaskList() const { return {}; }
  // The accepted record, else the acceptable one, else none.
  virtual TaskRecordPtr GetTaskInfo(int /*task_id*/) const { return nullptr; }
  virtual TaskRecordPtr GetTaskByTaskId(int /*task_id*/) const { return nullptr; }
  virtual std::optional<TaskDoCount> GetTaskDoCount(int /*task_id*/) const { return std::nullopt; }
  // Every change of the quest lists, synchronously, for as long as the subscription lives.
  virtual Subscription ListenerTaskChange(TaskChangeListener /*listener*/) { return {}; }

  // Whether the quest stands before every other in the tracker (its configuration pins it below a level
  // while one of its main quests is in the list).
  virtual bool GetSpecialQuestIsSetTop(int /*task_id*/, const std::vector<TaskRecordPtr>& /*list*/) const {
    return false;
  }
  // The list without quests of type Material when no material-dungeon entry is left.
  virtual std::vector<TaskRecordPtr> SetMaterialFuBenTaskView(std::vector<TaskRecordPtr> list) const {
    return list;
  }
  // "view#page" of the quest's configuration, or none.
  virtual std::optional<std::string> GetSpecialQuestsOpenView(int /*task_id*/) const { return std::nullopt; }
  virtual std::optional<TaskOpenConfig> GetTaskOpenConfig(int /*task_id*/) const { return std::nullopt; }
  // Opens the quick take-on-equipment panel with its data type.
  virtual void OpenQuickPanel(int /*data_type*/) {}
  // Opens, refreshes or closes the tip bubble that belongs to `owner`, drawing `txt` at the screen point.
  virtual void SetTaskTips(const void* /*owner*/, bool /*open*/, const std::string& /*txt*/, double /*x*/,
                           double /*y*/) {}
  // Hands in a quest of type Sub.
  virtual void SendConmitSubTaskReq(int /*task_id*/) {}

  // An entrusted quest was accepted, and auto-battle is to start in the next scene; the scene clears it.
  virtual bool IsBookTaskAutoFight() const { return false; }
  virtual void ClearBookTaskAutoFight() {}
};

}  // namespace ostrel
