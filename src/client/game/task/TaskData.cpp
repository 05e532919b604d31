/*
 * Keeps quest records in two maps ordered by id, one for accepted and one for acceptable quests,
 * and answers queries from them and from the tables handed over at construction. Writers turn each
 * TaskInfo into a fresh shared TaskRecord, and an accepted quest's state comes from its summary
 * target through GetStateByTarget. Progress and title changes edit that record in place, so
 * holders of the pointer see them, while a new list or AddTask puts another record there. These
 * writers tell the listeners through changes_; coefficients, do-counts and entrust records change
 * without a notice.
 */
#include "client/game/task/TaskData.h"

#include <algorithm>
#include <charconv>

#include "client/game/fuben/FubenCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TaskMessages.h"

namespace ostrel {
namespace {

// Copies the pointers, not the records: a caller may filter or reorder the vector freely, but an
// edit to a record reaches the store. The order is ascending quest id, as the map keeps it.
std::vector<TaskRecordPtr> Values(const std::map<int, TaskRecordPtr>& list) {
  std::vector<TaskRecordPtr> values;
  values.reserve(list.size());
  for (const auto& [id, task] : list) values.push_back(task);
  return values;
}

TaskRecordPtr Lookup(const std::map<int, TaskRecordPtr>& list, int task_id) {
  const auto found = list.find(task_id);
  return found != list.end() ? found->second : nullptr;
}

bool IsFinished(const TaskTarget& target) {
  return target.cur_value >= target.target_value;
}

// Points the summary at another target, keeping its sums and its reward index.
void PointSummaryAt(TaskTarget& summary, const TaskTarget& target) {
  summary.target_type = target.target_type;
  summary.id = target.id;
  summary.scene_id = target.scene_id;
  summary.x = target.x;
  summary.y = target.y;
  summary.name = target.name;
}

// The sum is formed in 64 bits and only then cut to the 32-bit range, so it cannot wrap:
// 2147483647 plus 5 stays 2147483647.
int32_t AddClamped(int32_t value, int64_t delta) {
  return static_cast<int32_t>(std::clamp<int64_t>(value + delta, INT32_MIN, INT32_MAX));
}

// One row of the quest-opening table with its quest id; none, logged, for a row that names no known opening.
std::optional<std::pair<int, TaskOpenConfig>> ReadOpenConfig(const std::string& key, const Json& row) {
  const auto bad = [&key](std::string_view why) {
    ErrorLog("taskOpenConfig row " + key + " skipped: " + std::string(why));
    return std::nullopt;
  };
  int task_id = 0;
  // The whole key must be a positive number. For "40x" the parse succeeds with 40 but ends at the
  // x, so the comparison of end with the key's end is what rejects it.
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), task_id);
  if (error != std::errc() || end != key.data() + key.size() || task_id <= 0) return bad("not a quest id");
  if (!row.IsObject()) return bad("not a table");
  TaskOpenConfig config{.open_view_name = row["openViewName"].AsString(), .param = row["param"].AsString()};
  const std::string op_type = row["opType"].AsString();
  if (op_type == "OpenView") {
    config.op_type = TaskOpenConfig::OpType::OpenView;
    if (config.open_view_name.empty()) return bad("OpenView names no view");
  } else if (op_type == "OpenQuickPanel") {
    config.op_type = TaskOpenConfig::OpType::OpenQuickPanel;
    int data_type = 0;
    const std::string& param = config.param;
    // The number is parsed only to prove that the text is one; the config keeps param as a string,
    // and data_type is dropped.
    const auto [param_end, param_error] =
        std::from_chars(param.data(), param.data() + param.size(), data_type);
    if (param.empty() || param_error != std::errc() || param_end != param.data() + param.size())
      return bad("the quick panel's data type is not a number");
  } else {
    return bad("unknown opType \"" + op_type + "\"");
  }
  return std::pair{task_id, config};
}

}  // namespace

TaskData::TaskData(TaskTables tables) : Singleton(this, "TaskData"), tables_(std::move(tables)) {
  // Rows are checked once, here, so a lookup later needs no validation. insert keeps an entry that
  // is already there: should both "7" and "07" occur, the one visited first stays.
  for (const auto& [key, row] : tables_.task_open_config.Members()) {
    if (auto entry = ReadOpenConfig(key, row)) open_configs_.insert(std::move(*entry));
  }
}

std::optional<TaskOpenConfig> TaskData::GetTaskOpenConfig(int task_id) const {
  const auto found = open_configs_.find(task_id);
  if (found == open_configs_.end()) return std::nullopt;
  return found->second;
}

TaskRecordPtr TaskData::MakeRecord(const TaskInfo& info, TaskState state) {
  // Records carry no conditions and a target index of 0, so the condition step leaves them as they are.
  auto record = std::make_shared<TaskRecord>();
  // Assigns only the TaskInfo part of the record; the fields that TaskRecord adds keep their
  // defaults, apart from the state set next.
  static_cast<TaskInfo&>(*record) = info;
  record->task_state = state;
  return record;
}

// A quest without a summary target counts as complete. This is more than a query: an unfinished
// target also enters the id in mark_task_no_complete_list_, which GetTaskIsJustComplete relies on.
// The mark outlives the completion and goes only with RemoveTask.
TaskState TaskData::GetStateByTarget(const std::optional<TaskTarget>& target, int task_id) {
  if (!target || IsFinished(*target)) return TaskState::Complete;
  mark_task_no_complete_list_.insert(task_id);
  return TaskState::NotComplete;
}

// Replaces the accepted quests as a whole; for an id that comes twice, the later entry wins. The
// marks of unfinished quests are not cleared with the list. Listeners get quest id 0, since the
// notice concerns no single quest.
void TaskData::OnTaskList(const std::vector<TaskInfo>& list) {
  task_list_.clear();
  for (const TaskInfo& info : list) {
    task_list_[info.task_id] = MakeRecord(info, GetStateByTarget(info.target, info.task_id));
  }
  Notify("task_list", 0);
}

// Moves the quest from the acceptable to the accepted list before the notice, so listeners find it
// in one list only. The mark follows after the notice: a listener to "add" does not see a quest
// that arrives complete as just completed, unless an older mark is still there.
void TaskData::AddTask(const TaskInfo& info) {
  task_list_[info.task_id] = MakeRecord(info, GetStateByTarget(info.target, info.task_id));
  accept_task_list_.erase(info.task_id);
  Notify("add", info.task_id);
  mark_task_no_complete_list_.insert(info.task_id);
}

// Both the mark and the record are gone before the notice, so a listener that asks for the quest
// no longer finds it among the accepted ones. The caller chooses the reason that listeners
// receive.
void TaskData::RemoveTask(int task_id, std::string_view reason) {
  mark_task_no_complete_list_.erase(task_id);
  task_list_.erase(task_id);
  Notify(reason, task_id);
}

void TaskData::StoreAcceptable(const TaskInfo& info) {
  accept_task_list_[info.task_id] = MakeRecord(info, TaskState::Accept);
}

void TaskData::OnAcceptTaskList(const std::vector<TaskInfo>& list) {
  // A moved-from map has no promised content, hence the explicit clear before the new entries go
  // in.
  mark_old_accept_task_list_ = std::move(accept_task_list_);
  accept_task_list_.clear();
  for (const TaskInfo& info : list) StoreAcceptable(info);
  std::vector<TaskInfo> daily;
  for (const auto& [id, task] : mark_old_accept_task_list_) {
    // Both ends of the range count: 4000 and 4100 are kept, 4101 is dropped unless the new list
    // names it. Pushing *task copies just the TaskInfo part, from which StoreAcceptable builds a
    // new record.
    if (id >= DAILY_FIRST_ID && id <= DAILY_LAST_ID) daily.push_back(*task);
  }
  // With daily quests to carry over, listeners hear "add_accept_list" first and "accept_list"
  // after it.
  if (!daily.empty()) OnAddAcceptTaskList(daily);
  mark_old_accept_task_list_.clear();
  Notify("accept_list", 0);
}

void TaskData::OnAddAcceptTaskList(const std::vector<TaskInfo>& list) {
  for (const TaskInfo& info : list) StoreAcceptable(info);
  Notify("add_accept_list", 0);
}

void TaskData::RemoveAcceptTask(std::optional<int> task_id) {
  if (!task_id) return;
  accept_task_list_.erase(*task_id);
  mark_old_accept_task_list_.erase(*task_id);
  Notify("remove_accept", *task_id);
}

// Applies one progress value to the matching targets of an accepted quest, then brings its summary
// target, NPC and state into line. A quest that is only acceptable gets the value written to its
// summary. The local pointer keeps the record alive even if a callback or listener removes the
// quest meanwhile. "set_value" is sent in every case, also for an id in neither list.
void TaskData::SetCurValue(int task_id, int target_index, int cur_value, const std::optional<TaskNpc>& npc) {
  if (const TaskRecordPtr task = GetTaskByTaskId(task_id)) {
    const auto type = static_cast<TaskType>(task->task_type);
    const bool is_day = type == TaskType::Day;
    const bool is_book = type == TaskType::Book;
    bool completed_now = false;
    for (TaskTarget& target : task->targets) {
      // A Day quest takes the value on all its targets; a Book quest also takes it on targets with
      // index 0, whatever index the message carries.
      const bool hit = target.target_index == target_index || (is_book && target.target_index == 0) || is_day;
      if (!hit) continue;
      // The summary holds a sum over the targets, so it moves by the difference, and this must
      // happen before target.cur_value is overwritten. With targets at 2 and 0 and a summary of 2,
      // a new value of 4 for the first adds 2 and gives 4.
      if (task->target)
        task->target->cur_value = AddClamped(task->target->cur_value, int64_t{cur_value} - target.cur_value);
      target.cur_value = cur_value;
      if (IsFinished(target) && npc && npc->id > 0) task->npc = npc;
      if ((is_book || is_day) && IsFinished(target)) {
        task->task_state = TaskState::Complete;
        completed_now = true;
      }
    }
    // Outside Day quests the summary points at the first unfinished target, so that it leads to
    // what is left to do. When all are finished it points at the last one; without targets it
    // stays as it was.
    if (!is_day && task->target) {
      const auto open = std::find_if(task->targets.begin(), task->targets.end(),
                                     [](const TaskTarget& target) { return !IsFinished(target); });
      if (open != task->targets.end()) {
        PointSummaryAt(*task->target, *open);
      } else if (!task->targets.empty()) {
        PointSummaryAt(*task->target, task->targets.back());
      }
    }
    // Runs before the state is worked out again from the summary, so the callback sees the
    // Complete set in the loop.
    if (completed_now && on_progress_complete) on_progress_complete(*task);
    if (task->target) {
      // Read after the loop, so a Book or Day quest marked Complete there does not send "complete"
      // here; on_progress_complete has reported it.
      const TaskState before = task->task_state;
      task->task_state = GetStateByTarget(task->target, task_id);
      if (task->task_state == TaskState::Complete && before != TaskState::Complete)
        Notify("complete", task_id);
    }
  } else if (const TaskRecordPtr offered = Lookup(accept_task_list_, task_id); offered && offered->target) {
    offered->target->cur_value = cur_value;
  }
  Notify("set_value", task_id);
}

void TaskData::SetTitle(int task_id, const std::string& title) {
  if (TaskRecordPtr task = GetTaskInfo(task_id)) task->title = title;
  Notify("set_title", task_id);
}

void TaskData::SetCoefficient(double double_reward, double quick_finish, double accept_again) {
  double_reward_coefficient_ = double_reward;
  quick_finish_coefficient_ = quick_finish;
  accept_again_coefficient_ = accept_again;
}

void TaskData::SetTaskDoCount(const SCTaskDoConut& message) {
  mark_task_do_count_list_[message.task_id] =
      TaskDoCount{.task_id = message.task_id, .now_count = message.now_count, .max_count = message.max_count};
}

// The state is a snapshot of the quest record at this moment, with NOT_HELD for a quest in neither
// list. Later progress does not reach it; only another message through this method or
// SetBookTaskLevel changes it.
void TaskData::SetBookTaskInfo(const SCBookTaskInfo& message) {
  if (message.task_id == 0) return;
  BookTaskInfo& info = book_task_info_[message.task_id];
  info.task_id = message.task_id;
  info.random_target_id = message.random_target_id;
  info.repeat_times = message.repeat_times;
  info.total_times = message.total_times;
  info.level = message.level;
  const TaskRecordPtr task = GetTaskInfo(message.task_id);
  info.state = task ? static_cast<int>(task->task_state) : BookTaskInfo::NOT_HELD;
}

// Updates a known entrust record and never creates one. Operations other than 3 and 5 leave the
// record untouched, stars and runs included.
void TaskData::SetBookTaskLevel(const SCBookTaskOpRes& message) {
  const auto found = book_task_info_.find(message.task_id);
  if (message.task_id == 0 || found == book_task_info_.end()) return;
  if (message.op_type == 3) {
    found->second.state = static_cast<int>(TaskState::NotComplete);
  } else if (message.op_type == 5) {
    found->second.state = static_cast<int>(TaskState::Complete);
  } else {
    return;
  }
  found->second.level = message.level;
  found->second.repeat_times = message.repeat_times;
}

std::vector<TaskRecordPtr> TaskData::GetTaskList() const {
  return Values(task_list_);
}

std::vector<TaskRecordPtr> TaskData::GetAcceptTaskList() const {
  return Values(accept_task_list_);
}

TaskRecordPtr TaskData::GetTaskInfo(int task_id) const {
  if (TaskRecordPtr task = Lookup(task_list_, task_id)) return task;
  return Lookup(accept_task_list_, task_id);
}

TaskRecordPtr TaskData::GetTaskByTaskId(int task_id) const {
  return Lookup(task_list_, task_id);
}

// Accepted quests are searched before acceptable ones, and within a list the lowest id wins.
TaskRecordPtr TaskData::GetMainTaskInfo() const {
  for (const List* list : {&task_list_, &accept_task_list_}) {
    for (const auto& [id, task] : *list) {
      if (task->task_type == static_cast<int>(TaskType::Main)) return task;
    }
  }
  return nullptr;
}

int TaskData::GetTaskState(int task_id) const {
  const TaskRecordPtr task = GetTaskInfo(task_id);
  return task ? static_cast<int>(task->task_state) : -1;
}

bool TaskData::GetTaskIsJustComplete(int task_id) const {
  const TaskRecordPtr task = GetTaskByTaskId(task_id);
  return task && task->task_state == TaskState::Complete && mark_task_no_complete_list_.contains(task_id);
}

std::optional<TaskDoCount> TaskData::GetTaskDoCount(int task_id) const {
  const auto found = mark_task_do_count_list_.find(task_id);
  if (found == mark_task_do_count_list_.end()) return std::nullopt;
  return found->second;
}

const BookTaskInfo* TaskData::GetBookTaskInfo(int task_id) const {
  const auto found = book_task_info_.find(task_id);
  return found != book_task_info_.end() ? &found->second : nullptr;
}

int TaskData::RoleLevel() const {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

// Rewards other than experience grow with the stars: a count of 200 at 7 stars gives 1400.
// Experience is read from expTable by role level and stars. An empty result means that the amount
// is unknown, which differs from a known 0.
std::optional<int64_t> TaskData::GetBookTaskAwardCount(int task_id, const BookTaskAward& award) const {
  const BookTaskInfo* info = GetBookTaskInfo(task_id);
  if (info == nullptr) return std::nullopt;
  const int stars = info->level;
  if (award.type != tagAwardType::qatExp) return int64_t{award.count} * stars;
  const int first_level = tables_.book_quest["BookQuestLevel"].AsInt();
  const int level = RoleLevel();
  // Returning here also keeps the row index below from going negative before its cast to size_t.
  // With a first level of 30, level 32 takes row 2.
  if (level < first_level) return 0;
  // expTable rows start at BookQuestLevel; each row holds the amounts for 1 to 10 stars. A level past the
  // last row takes that row, as the server pays it.
  const size_t rows = tables_.book_quest["expTable"].Size();
  // Must precede the use of rows - 1, which would wrap to a huge index for an empty table.
  if (rows == 0) return std::nullopt;
  const Json row =
      tables_.book_quest["expTable"].At(std::min(static_cast<size_t>(level - first_level), rows - 1));
  // Stars count from 1 and columns from 0, so 4 stars read column 3. The lower bound is tested
  // first because a negative index would turn huge in the cast.
  if (stars < 1 || !row.At(static_cast<size_t>(stars - 1)).IsNumber()) return std::nullopt;
  return static_cast<int64_t>(row.At(static_cast<size_t>(stars - 1)).AsDouble());
}

std::pair<int, int> TaskData::GetBookTaskClaimCosts(int role_level) const {
  // Both level limits are inclusive, and the first matching row decides where ranges overlap.
  for (const Json& row : tables_.book_quest["Levels"].Items()) {
    if (row["min"].AsInt() <= role_level && row["max"].AsInt() >= role_level) {
      return {row["doubleAward"].AsInt(), row["thriceAward"].AsInt()};
    }
  }
  return {0, 0};
}

TaskData::StarCost TaskData::GetBookTaskStarCost() const {
  const Json cost = tables_.book_quest["starCost"];
  return {.count = std::max(0, cost["count"].AsInt()),
          .in_bound_coins = cost["type"].AsInt(tagAwardType::qatBindMoney) == tagAwardType::qatBindMoney};
}

int TaskData::GetBookTaskFinishCost() const {
  return std::max(0, tables_.book_quest["finishCost"].AsInt());
}

std::optional<Json> TaskData::GetSpecialQuestsCfg(int task_id) const {
  const Json row = tables_.quests_cfg[std::to_string(task_id)];
  if (!row.IsObject()) return std::nullopt;
  return row;
}

std::optional<std::string> TaskData::GetSpecialQuestsOpenView(int task_id) const {
  const std::optional<Json> row = GetSpecialQuestsCfg(task_id);
  if (!row || !(*row)["openView"].IsString()) return std::nullopt;
  return (*row)["openView"].AsString();
}

// main_task_id and role_level are parallel arrays: the position of a listed quest in the first
// picks the level limit in the second. With ids 10, 20 and limits 30, 50, a list holding quest 20
// gives true up to level 49 and false from 50 on.
bool TaskData::GetSpecialQuestIsSetTop(int task_id, const std::vector<TaskRecordPtr>& list) const {
  const std::optional<Json> row = GetSpecialQuestsCfg(task_id);
  if (!row || !(*row)["main_task_id"].IsArray() || !(*row)["role_level"].IsArray()) return false;
  const std::vector<Json> main_ids = (*row)["main_task_id"].Items();
  std::optional<size_t> position;
  for (const TaskRecordPtr& task : list) {
    for (size_t i = 0; i < main_ids.size(); ++i) {
      // The search does not stop at a match, so the last matching quest in the list decides.
      if (main_ids[i].AsInt() == task->task_id) position = i;
    }
  }
  if (!position) return false;
  const Json level = (*row)["role_level"].At(*position);
  return level.IsNumber() && RoleLevel() < level.AsInt();
}

// Takes Material quests off the list once no material dungeon runs are left; without a FubenCtrl
// the list comes back unchanged. It works on the caller's copy, so the store keeps the quests.
std::vector<TaskRecordPtr> TaskData::SetMaterialFuBenTaskView(std::vector<TaskRecordPtr> list) const {
  if (FubenCtrl::Instance == nullptr || FubenCtrl::Instance->Data().GetMaterialFbTotalSurplusCount() > 0)
    return list;
  std::erase_if(list, [](const TaskRecordPtr& task) {
    return task->task_type == static_cast<int>(TaskType::Material);
  });
  return list;
}

std::vector<TaskRecordPtr> TaskData::HideEscortTaskView(std::vector<TaskRecordPtr> list) const {
  std::erase_if(list, [](const TaskRecordPtr& task) { return task->task_id == DailyTaskType::TYPE_FSYB; });
  return list;
}

Subscription TaskData::ListenerTaskChange(TaskPort::TaskChangeListener listener, const void* key) {
  // An empty listener is turned away here, because calling one at the next notice would fail.
  if (!listener) return {};
  return changes_.Connect(
      [listener = std::move(listener)](std::string_view reason, int task_id) { listener(reason, task_id); },
      key);
}

}  // namespace ostrel
