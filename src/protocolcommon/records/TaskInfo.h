#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

struct TaskNpc {
  int32_t id = 0;
  std::string name;
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(id);
    if (id > 0) io(name, scene_id, x, y);
  }
};

struct TaskTarget {
  uint8_t target_type = 0;
  int32_t id = 0;
  int32_t cur_value = 0;
  int32_t target_value = 0;
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t rewardIdx = 0;
  std::string name;
  int target_index = 0;  // Not on the wire: the position in the quest, from 0.

  template <class IO>
  void Fields(IO& io) {
    io(target_type, id, cur_value, target_value, scene_id, x, y, rewardIdx, name);
  }
};

struct TaskReward {
  uint8_t reward_type = 0;
  uint16_t id = 0;
  int32_t count = 0;
  int8_t job = 0;
  int8_t sex = 0;

  template <class IO>
  void Fields(IO& io) {
    io(reward_type, id, count, job, sex);
  }
};

// One quest with its progress.
struct TaskInfo {
  uint16_t task_id = 0;
  uint8_t task_type = 0;
  std::string title;
  uint8_t day_count = 0;
  std::optional<TaskNpc> npc;
  std::vector<TaskTarget> targets;
  std::vector<TaskReward> reward_list;
  std::optional<int32_t> time_limit;

  // Not on the wire: the first unfinished target, or else the last, with the values of all targets summed.
  std::optional<TaskTarget> target;
  int targetIdx = 0;

  void Fields(MsgAdapter& io);
};

}  // namespace ostrel
