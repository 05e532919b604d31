#pragma once

// The main screen's quest tracker as a player sees it: the row of a quest, once it has been drawn.

#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/ports/TaskPort.h"

namespace ostrel::test {

inline MainuiTaskItemReander* TrackerRowOf(int task_id) {
  auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
  if (tracker == nullptr) return nullptr;
  for (MainuiTaskItemReander* row : tracker->GetTaskListView().GetAllItems()) {
    const TaskRecord* task = row->GetData().As<TaskRecord>();
    if (task != nullptr && task->task_id == task_id && row->GetDrawCount() > 0) return row;
  }
  return nullptr;
}

}  // namespace ostrel::test
