#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/TaskInfo.h"

// System 6: quests. The "book" task is the entrust quest, which is repeatable and has a star level from 0 to
// 10.
namespace ostrel {

// Asks for the quests that are taken.
struct CSTaskListReq : ClientMessage<CSTaskListReq, 6, 1> {};

// All quests that are taken.
struct SCTaskListAck : ServerMessage<SCTaskListAck, 6, 1> {
  uint8_t result = 0;
  std::vector<TaskInfo> task_list;

  template <class IO>
  void Fields(IO& io) {
    io(result);
    List<uint16_t>(io, task_list);
  }
};

// A quest was taken.
struct SCAddTask : ServerMessage<SCAddTask, 6, 2> {
  TaskInfo task_info;

  template <class IO>
  void Fields(IO& io) {
    io(task_info);
  }
};

// The result of handing in.
struct SCFinishTask : ServerMessage<SCFinishTask, 6, 3> {
  uint16_t task_id = 0;
  uint8_t error_code = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id, error_code);
  }
};

// Gives a quest up.
struct CSTaskGiveup : ClientMessage<CSTaskGiveup, 6, 4> {
  uint16_t task_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id);
  }
};

// The result of giving up.
struct SCGiveupTask : ServerMessage<SCGiveupTask, 6, 4> {
  uint16_t task_id = 0;
  int8_t error_code = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id, error_code);
  }
};

// All quests that may be taken.
struct SCAcceptTaskList : ServerMessage<SCAcceptTaskList, 6, 5> {
  std::vector<TaskInfo> accept_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, accept_list);
  }
};

// The quests whose time ran out.
struct SCTaskOvertime : ServerMessage<SCTaskOvertime, 6, 7> {
  std::vector<uint16_t> task_id_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, task_id_list);
  }
};

// The progress of one target of a quest.
struct SCTaskValue : ServerMessage<SCTaskValue, 6, 8> {
  uint16_t task_id = 0;
  uint8_t target_index = 0;  // Counted from 0.
  uint16_t cur_value = 0;
  uint16_t need_value = 0;
  TaskNpc target_npc_info;  // Whom to hand in to, once the goal is reached; id 0 or less for nobody.

  template <class IO>
  void Fields(IO& io) {
    io.Reset(target_npc_info);
    io(task_id, target_index, cur_value, need_value);
    if (cur_value >= need_value) io(target_npc_info);
  }
};

// More quests that may be taken.
struct SCAddAcceptTaskList : ServerMessage<SCAddAcceptTaskList, 6, 9> {
  std::vector<TaskInfo> accept_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, accept_list);
  }
};

// Draws a new star level for the entrust quest.
struct CSBookTaskRefreshStar : ClientMessage<CSBookTaskRefreshStar, 6, 10> {
  uint8_t type = 0;  // Always 0.
  uint16_t task_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(type, task_id);
  }
};

// The result of acting on the entrust quest.
struct SCBookTaskOpRes : ServerMessage<SCBookTaskOpRes, 6, 10> {
  uint8_t op_type = 0;  // 3 when it is taken, 5 when it is complete.
  uint16_t task_id = 0;
  uint8_t level = 0;         // The star level.
  uint8_t repeat_times = 0;  // How often it has been done.

  template <class IO>
  void Fields(IO& io) {
    io(op_type, task_id, level, repeat_times);
  }
};

// Asks for the quests that may be taken.
struct CSTaskCanAccept : ClientMessage<CSTaskCanAccept, 6, 11> {};

// Finishes a quest at once.
struct CSTaskQuickFinish : ClientMessage<CSTaskQuickFinish, 6, 13> {
  int32_t task_id = 0;
  uint8_t reward_rate = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id, reward_rate);
  }
};

// The factors of the paid quest options.
struct SCTaskConsume : ServerMessage<SCTaskConsume, 6, 13> {
  float double_reward_coefficient = 0;
  float quick_finish_coefficient = 0;
  float accept_again_coefficient = 0;

  template <class IO>
  void Fields(IO& io) {
    io(double_reward_coefficient, quick_finish_coefficient, accept_again_coefficient);
  }
};

// Reports an event that a quest waits for.
struct CSTriggerTaskEvent : ClientMessage<CSTriggerTaskEvent, 6, 14> {
  uint8_t event_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(event_id);
  }
};

// Acts on the entrust quest.
struct CSBookTaskOp : ClientMessage<CSBookTaskOp, 6, 15> {
  uint8_t op_type = 0;  // 1 accepts it, 2 takes its reward, 3 finishes it at once.
  uint16_t task_id = 0;
  uint8_t reward_rate = 0;  // 1 to 3 times the reward with operation 2, else 0.

  template <class IO>
  void Fields(IO& io) {
    io(op_type, task_id, reward_rate);
  }
};

// Hands in a side quest. Only its length tells it from CSBookTaskOp.
struct CSConmitSubTaskReq : ClientMessage<CSConmitSubTaskReq, 6, 15> {
  uint16_t task_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id);
  }
};

// The entrust quest.
struct SCBookTaskInfo : ServerMessage<SCBookTaskInfo, 6, 15> {
  uint16_t task_id = 0;
  uint8_t op_type = 0;           // 0 opens its dialog, 1 refreshes it.
  uint8_t random_target_id = 0;  // Into the configured targets, from 0.
  uint8_t repeat_times = 0;      // How many of `total_times` are used.
  uint8_t total_times = 0;
  uint8_t level = 0;  // The star level.

  template <class IO>
  void Fields(IO& io) {
    io(task_id, op_type, random_target_id, repeat_times, total_times, level);
  }
};

// A quest's new title.
struct SCTaskTitle : ServerMessage<SCTaskTitle, 6, 18> {
  uint16_t task_id = 0;
  std::string title;

  template <class IO>
  void Fields(IO& io) {
    io(task_id, title);
  }
};

// How often a daily quest was done today.
struct SCTaskDoConut : ServerMessage<SCTaskDoConut, 6, 19> {
  uint16_t task_id = 0;
  uint8_t now_count = 0;
  uint8_t max_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id, now_count, max_count);
  }
};

// A quest can no longer be taken.
struct SCRomoveAcceptTask : ServerMessage<SCRomoveAcceptTask, 6, 20> {
  uint16_t task_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id);
  }
};

// Carries the role to a quest's destination.
struct CSMainTaskTelport : ClientMessage<CSMainTaskTelport, 6, 29> {
  int32_t task_id = 0;
  std::string scene_name;
  std::string npc_name;    // Always empty.
  int32_t task_state = 0;  // The quest's state plus 1; 0 when it is neither taken nor offered.

  template <class IO>
  void Fields(IO& io) {
    io(task_id, scene_name, npc_name, task_state);
  }
};

using TaskMessages =
    MessageList<CSTaskListReq, SCTaskListAck, SCAddTask, SCFinishTask, CSTaskGiveup, SCGiveupTask,
                SCAcceptTaskList, SCTaskOvertime, SCTaskValue, SCAddAcceptTaskList, CSBookTaskRefreshStar,
                SCBookTaskOpRes, CSTaskCanAccept, CSTaskQuickFinish, SCTaskConsume, CSTriggerTaskEvent,
                CSBookTaskOp, CSConmitSubTaskReq, SCBookTaskInfo, SCTaskTitle, SCTaskDoConut,
                SCRomoveAcceptTask, CSMainTaskTelport>;

}  // namespace ostrel
