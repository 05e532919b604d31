#pragma once

// The quest controller: turns the server's quest messages (sys 6) into changes of the quest store, opens and
// closes the NPC dialogs that the server asks for, remembering the last one and its NPC, sends the NPC talk
// request through which every NPC conversation runs, and continues a quest by its target type. It serves
// TaskPort for the shared code and the features that reach the quests.
//
//   Handlers   6/1 6/2 6/3 6/4 6/5 6/7 6/8 6/9 6/10 6/13 6/15 6/18 6/19 6/20, 0/11, 139/57, 146/1, 139/176
//   Senders    0/5 talk, 6/15 sub-quest commit and entrust operation, 6/10 star refresh, 6/13 quick finish,
//              139/4 transport stone

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/task/TaskData.h"
#include "client/ports/TaskPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCTaskListAck;
struct SCAddTask;
struct SCFinishTask;
struct SCGiveupTask;
struct SCAcceptTaskList;
struct SCTaskOvertime;
struct SCTaskValue;
struct SCAddAcceptTaskList;
struct SCBookTaskOpRes;
struct SCTaskConsume;
struct SCBookTaskInfo;
struct SCTaskTitle;
struct SCTaskDoConut;
struct SCRomoveAcceptTask;
struct SCNpcTalkAck;
struct SCSpecialNpcDialog;
struct SCTransmitNpcDialog;
struct SCTransmitDialog;
class BookTaskView;
class NpcDialogView;
class SpecialNpcDialogView;
class TransmitNpcDialogView;
class TakeonEquipsTaskView;
class TaskTips;

class TaskCtrl : public Singleton<TaskCtrl>, public BaseController, public TaskPort {
 public:
  explicit TaskCtrl(TaskTables tables = LoadTables());
  ~TaskCtrl() override;

  static TaskTables LoadTables();

  TaskData& Data() { return *data_; }
  NpcDialogView* GetNpcDialogView() const { return npc_dialog_view_.get(); }
  BookTaskView* GetBookTaskView() const { return book_task_view_.get(); }
  SpecialNpcDialogView* GetSpecialNpcDialogView() const { return special_view_.get(); }
  SpecialNpcDialogView* GetSpecialSpecialDialogView() const { return special_special_view_.get(); }
  TransmitNpcDialogView* GetTransmitNpcDialogView() const { return transmit_view_.get(); }
  // The quick take-on-equipment panel, which the tracker configures with a shortcut set and opens.
  TakeonEquipsTaskView* GetQuickPanelHandle() const { return quick_panel_.get(); }
  void CloseQuickPanel();
  // The tip bubble of a caller; none before its first SetTaskTips.
  TaskTips* GetTaskTips(const void* owner) const;

  // The NPC dialog opened last and not yet seen closed, and its NPC: empty and 0 when none.
  const std::string& GetOpenViewName() const { return open_view_name_; }

  // Senders.
  static void SendNpcTalk(int64_t obj_id, const std::string& func_name);
  static void SendConmitSubTask(int task_id);
  static void SendTransmitStoneReq(int area_index, int btn_index);
  void OnBookTaskOpReq(int op_type, int task_id, int reward_rate);
  void OnBookTaskRefreshStar(int type, int task_id);
  void OnBookTaskQuickFinish(int task_id, int reward_rate);

  // Continues a held quest by its summary target.
  void OnContinueTask(int task_id);

  // TaskPort.
  int64_t GetNpcObjId() const override { return npc_obj_id_; }
  void SendNpcTalkReq(int64_t npc_obj_id, const std::string& func_name) override;
  void SendQuestLoopNpcTalkReq(int64_t npc_obj_id) override;
  std::vector<TaskRecordPtr> GetTaskList() const override { return data_->GetTaskList(); }
  std::vector<TaskRecordPtr> GetAcceptTaskList() const override { return data_->GetAcceptTaskList(); }
  TaskRecordPtr GetTaskInfo(int task_id) const override { return data_->GetTaskInfo(task_id); }
  TaskRecordPtr GetTaskByTaskId(int task_id) const override { return data_->GetTaskByTaskId(task_id); }
  std::optional<TaskDoCount> GetTaskDoCount(int task_id) const override {
    return data_->GetTaskDoCount(task_id);
  }
  Subscription ListenerTaskChange(TaskChangeListener listener) override;
  bool GetSpecialQuestIsSetTop(int task_id, const std::vector<TaskRecordPtr>& list) const override {
    return data_->GetSpecialQuestIsSetTop(task_id, list);
  }
  std::vector<TaskRecordPtr> SetMaterialFuBenTaskView(std::vector<TaskRecordPtr> list) const override {
    return data_->SetMaterialFuBenTaskView(std::move(list));
  }
  std::optional<std::string> GetSpecialQuestsOpenView(int task_id) const override {
    return data_->GetSpecialQuestsOpenView(task_id);
  }
  std::optional<TaskOpenConfig> GetTaskOpenConfig(int task_id) const override {
    return data_->GetTaskOpenConfig(task_id);
  }
  void SendConmitSubTaskReq(int task_id) override { SendConmitSubTask(task_id); }
  void OpenQuickPanel(int data_type) override;
  void SetTaskTips(const void* owner, bool open, const std::string& txt, double x, double y) override;
  bool IsBookTaskAutoFight() const override { return data_->is_book_task_auto_fight; }
  void ClearBookTaskAutoFight() override { data_->is_book_task_auto_fight = false; }

 private:
  void OnTaskListAck(const SCTaskListAck& message);
  void OnAddTask(const SCAddTask& message);
  void OnFinishTask(const SCFinishTask& message);
  void OnGiveupTask(const SCGiveupTask& message);
  void OnAcceptTaskList(const SCAcceptTaskList& message);
  void OnTaskOvertime(const SCTaskOvertime& message);
  void OnTaskValue(const SCTaskValue& message);
  void OnAddAcceptTaskList(const SCAddAcceptTaskList& message);
  void OnBookRefresh(const SCBookTaskOpRes& message);
  void OnTaskConsume(const SCTaskConsume& message);
  void OnBookTaskOp(const SCBookTaskInfo& message);
  void OnTaskTitle(const SCTaskTitle& message);
  void OnTaskDoConut(const SCTaskDoConut& message);
  void OnRomoveAcceptTask(const SCRomoveAcceptTask& message);
  void OnNpcTalkAck(const SCNpcTalkAck& message);
  void OnSpecialNpcDialog(const SCSpecialNpcDialog& message);
  void OnTransmitNpcDialog(const SCTransmitNpcDialog& message);
  void OnTransmitDialog(const SCTransmitDialog& message);

  void Remember(std::string_view view_name, int64_t obj_id);
  void CloseRemembered();
  void FlushBookTask(int task_id);
  void CommonWalk(const TaskRecord& task);

  std::unique_ptr<TaskData> data_;
  std::unique_ptr<NpcDialogView> npc_dialog_view_;
  std::unique_ptr<TakeonEquipsTaskView> quick_panel_;
  std::unique_ptr<BookTaskView> book_task_view_;
  std::unique_ptr<SpecialNpcDialogView> special_view_;
  std::unique_ptr<SpecialNpcDialogView> special_special_view_;
  std::unique_ptr<TransmitNpcDialogView> transmit_view_;
  std::map<const void*, std::unique_ptr<TaskTips>> tips_;
  std::string open_view_name_;
  int64_t npc_obj_id_ = 0;
  int64_t quest_loop_talk_obj_id_ = 0;  // The NPC the quest loop asked to talk, until the answer comes.
  TaskPort::Binding binding_{*this};
};

}  // namespace ostrel
