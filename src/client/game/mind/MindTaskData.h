#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/game/mind/MindTables.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCMindTaskInfo;

// The mind tasks: the table's rows with the pieces the bag holds for each and whether it is handed in, in the
// order the task window shows them.
class MindTaskData : public Singleton<MindTaskData> {
 public:
  explicit MindTaskData(std::vector<MindTaskRow> tasks);

  void SetTaskInfo(const SCMindTaskInfo& msg);
  // 1 once handed in; 0 before the server has told.
  int GetTaskInfoByIndex(int index) const;
  int GetTaskEquipCount(int index) const;
  const std::vector<MindTaskRow>& GetConfig() const { return tasks_; }

  // Counts each task's pieces in the bag (unwashed equipment of a known kind, of one of its types and of its
  // grade or level) and orders the tasks: those not handed in first (once the server has told), then those
  // with more pieces than needed, then by number.
  void CheckEquipData();

 private:
  std::vector<MindTaskRow> tasks_;
  std::optional<std::vector<int>> task_info_;
  std::map<int, int> eq_list_;
};

}  // namespace ostrel
