/*
 * Routes the server's quest messages into data_ and its NPC dialog messages into windows, and
 * sends the player's quest requests back. A dialog handler generally notes the window's name and
 * NPC, opens the window through ViewManager and then gives it its page. That note, open_view_name_
 * with npc_obj_id_, is what lets a closing answer, a scene change or the NPC's deletion shut the
 * window later. A second piece of state, quest_loop_talk_obj_id_, links a talk request of the
 * quest loop to its answer. OnContinueTask works the other way, turning a held quest into a walk,
 * an NPC selection or an opened window.
 */
#include "client/game/task/TaskCtrl.h"

#include <bit>
#include <utility>

#include "client/config/ConfigManager.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/PlayerWindows.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/game/task/MakeTaskCtrl.h"
#include "client/game/task/TaskFlushFields.h"
#include "client/game/task/view/BookTaskView.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/task/view/SpecialNpcDialogView.h"
#include "client/game/task/view/TakeonEquipsTaskView.h"
#include "client/game/task/view/TaskTips.h"
#include "client/game/task/view/TransmitNpcDialogView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"

namespace ostrel {
namespace {

void OpenView(std::string_view view_name, std::optional<int> index = {}) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(view_name, index);
}

// The special dialog names its NPC by an object id carried as a Double.
int64_t ObjIdOf(Identity id) {
  // The bits are read as a Double, so the bits of 42.0 give object id 42. The negated test also
  // catches NaN, which fails every comparison, and the upper bound stays under the int64_t maximum
  // because converting a larger Double would be undefined. Rejected values become 0.
  const double value = std::bit_cast<double>(id.bits);
  if (!(value >= 0 && value < 9.0e18)) return 0;
  return static_cast<int64_t>(value);
}

bool IsSucc(int error_code) {
  return error_code == static_cast<int>(TaskErrorCode::Succ);
}

}  // namespace

// Runs as the constructor's default argument, so ConfigManager must exist before the controller is
// made; otherwise the quest store starts with empty tables.
TaskTables TaskCtrl::LoadTables() {
  if (ConfigManager::Instance == nullptr) return {};
  return {.quests_cfg = ConfigManager::Instance->GetServerConfig("quest/QuestsCfg"),
          .book_quest = ConfigManager::Instance->GetServerConfig("quest/EntrustReward"),
          .task_open_config = ConfigManager::Instance->GetServerConfig("quest/TaskOpenConfig")};
}

// The views and the store are made here once and live as long as the controller; opening and
// closing a window does not recreate them. The quick panel's shortcut table is read at this point
// too, and is an empty Json without a ConfigManager.
TaskCtrl::TaskCtrl(TaskTables tables)
    : Singleton(this, "TaskCtrl"),
      data_(std::make_unique<TaskData>(std::move(tables))),
      npc_dialog_view_(NewView<NpcDialogView>()),
      quick_panel_(NewView<TakeonEquipsTaskView>(
          ConfigManager::Instance != nullptr
              ? ConfigManager::Instance->GetAutoConfig("quick_open_auto")["quickOpen"]
              : Json())),
      book_task_view_(NewView<BookTaskView>()),
      special_view_(NewView<SpecialNpcDialogView>()),
      special_special_view_(NewView<SpecialSpecialDialogView>()),
      transmit_view_(NewView<TransmitNpcDialogView>()) {
  // The store reports a completed progress through this hook, which continues the quest by way of
  // the tracker row's code, so the store itself needs no knowledge of the interface.
  data_->on_progress_complete = [](const TaskRecord& task) { MainuiTaskItemReander::ContinueTask(task); };
  RegisterProtocol<SCTaskListAck>(&TaskCtrl::OnTaskListAck);
  RegisterProtocol<SCAddTask>(&TaskCtrl::OnAddTask);
  RegisterProtocol<SCFinishTask>(&TaskCtrl::OnFinishTask);
  RegisterProtocol<SCGiveupTask>(&TaskCtrl::OnGiveupTask);
  RegisterProtocol<SCAcceptTaskList>(&TaskCtrl::OnAcceptTaskList);
  RegisterProtocol<SCTaskOvertime>(&TaskCtrl::OnTaskOvertime);
  RegisterProtocol<SCTaskValue>(&TaskCtrl::OnTaskValue);
  RegisterProtocol<SCAddAcceptTaskList>(&TaskCtrl::OnAddAcceptTaskList);
  RegisterProtocol<SCBookTaskOpRes>(&TaskCtrl::OnBookRefresh);
  RegisterProtocol<SCTaskConsume>(&TaskCtrl::OnTaskConsume);
  RegisterProtocol<SCBookTaskInfo>(&TaskCtrl::OnBookTaskOp);
  RegisterProtocol<SCTaskTitle>(&TaskCtrl::OnTaskTitle);
  RegisterProtocol<SCTaskDoConut>(&TaskCtrl::OnTaskDoConut);
  RegisterProtocol<SCRomoveAcceptTask>(&TaskCtrl::OnRomoveAcceptTask);
  RegisterProtocol<SCNpcTalkAck>(&TaskCtrl::OnNpcTalkAck);
  RegisterProtocol<SCSpecialNpcDialog>(&TaskCtrl::OnSpecialNpcDialog);
  RegisterProtocol<SCTransmitNpcDialog>(&TaskCtrl::OnTransmitNpcDialog);
  RegisterProtocol<SCTransmitDialog>(&TaskCtrl::OnTransmitDialog);
  // The event system must exist by now, since the binding is not tried again. Without it only the
  // server's closing answer reaches CloseRemembered.
  if (GlobalEventSystem != nullptr) {
    Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int, int) { CloseRemembered(); });
    Bind(ObjectEventType::OBJ_DELETE, [this](SceneObj& obj) {
      // Objects are deleted all the time, so the id is compared first and only the remembered
      // NPC's removal closes its window.
      if (!open_view_name_.empty() && obj.GetObjId() == npc_obj_id_) CloseRemembered();
    });
  }
}

// Tears down in the reverse of the order of construction: tips and views go first and data_ last,
// so the quest store outlives the windows.
TaskCtrl::~TaskCtrl() {
  tips_.clear();
  transmit_view_.reset();
  special_special_view_.reset();
  special_view_.reset();
  book_task_view_.reset();
  quick_panel_.reset();
  npc_dialog_view_.reset();
  data_.reset();
}

// Senders.

void TaskCtrl::SendNpcTalk(int64_t obj_id, const std::string& func_name) {
  CSNpcTalkReq{.obj_id = obj_id, .func_name = func_name}.EncodeAndSend();
}

void TaskCtrl::SendNpcTalkReq(int64_t npc_obj_id, const std::string& func_name) {
  // A talk from elsewhere takes over from a pending one of the quest loop. Without this reset, an
  // answer from the same NPC would pass for the loop's and could be withheld while a player window
  // is open.
  quest_loop_talk_obj_id_ = 0;
  SendNpcTalk(npc_obj_id, func_name);
}

// Marks the NPC so that OnNpcTalkAck can tell the loop's answer from one the player asked for. The
// plain SendNpcTalk leaves the mark alone.
void TaskCtrl::SendQuestLoopNpcTalkReq(int64_t npc_obj_id) {
  SendNpcTalk(npc_obj_id, "");
  quest_loop_talk_obj_id_ = npc_obj_id;
}

// The message carries the id in 16 bits, so callers must keep it within 0 to 65535; 65537 would go
// out as 1.
void TaskCtrl::SendConmitSubTask(int task_id) {
  CSConmitSubTaskReq{.task_id = static_cast<uint16_t>(task_id)}.EncodeAndSend();
}

void TaskCtrl::SendTransmitStoneReq(int area_index, int btn_index) {
  CSTransmitStoneReq{.area_index = static_cast<uint8_t>(area_index),
                     .btn_index = static_cast<uint8_t>(btn_index)}
      .EncodeAndSend();
}

// The operation type and reward rate are cut to 8 bits and the quest id to 16, so 256 as a rate
// would arrive as 0.
void TaskCtrl::OnBookTaskOpReq(int op_type, int task_id, int reward_rate) {
  CSBookTaskOp{.op_type = static_cast<uint8_t>(op_type),
               .task_id = static_cast<uint16_t>(task_id),
               .reward_rate = static_cast<uint8_t>(reward_rate)}
      .EncodeAndSend();
}

void TaskCtrl::OnBookTaskRefreshStar(int type, int task_id) {
  CSBookTaskRefreshStar{.type = static_cast<uint8_t>(type), .task_id = static_cast<uint16_t>(task_id)}
      .EncodeAndSend();
}

// Unlike the two entrust requests above, this one passes the quest id without narrowing it; only
// the rate is cut to 8 bits.
void TaskCtrl::OnBookTaskQuickFinish(int task_id, int reward_rate) {
  CSTaskQuickFinish{.task_id = task_id, .reward_rate = static_cast<uint8_t>(reward_rate)}.EncodeAndSend();
}

Subscription TaskCtrl::ListenerTaskChange(TaskChangeListener listener) {
  return data_->ListenerTaskChange(std::move(listener));
}

// Quest messages.

void TaskCtrl::OnTaskListAck(const SCTaskListAck& message) {
  data_->OnTaskList(message.task_list);
}

void TaskCtrl::OnAddTask(const SCAddTask& message) {
  data_->AddTask(message.task_info);
}

void TaskCtrl::OnFinishTask(const SCFinishTask& message) {
  // A refused request leaves the quest in the store; the text tells the store which of the two
  // ways the quest went.
  if (IsSucc(message.error_code)) data_->RemoveTask(message.task_id, "finish");
}

void TaskCtrl::OnGiveupTask(const SCGiveupTask& message) {
  if (IsSucc(message.error_code)) data_->RemoveTask(message.task_id, "giveup");
}

void TaskCtrl::OnAcceptTaskList(const SCAcceptTaskList& message) {
  data_->OnAcceptTaskList(message.accept_list);
}

void TaskCtrl::OnTaskOvertime(const SCTaskOvertime&) {}

void TaskCtrl::OnTaskValue(const SCTaskValue& message) {
  std::optional<TaskNpc> npc;
  // The NPC is passed on only once the target is reached and the message names one. At 5 of 5 with
  // NPC id 12 the store receives that NPC; at 4 of 5, or with id 0, it receives none.
  if (message.cur_value >= message.need_value && message.target_npc_info.id > 0)
    npc = message.target_npc_info;
  data_->SetCurValue(message.task_id, message.target_index, message.cur_value, npc);
}

void TaskCtrl::OnAddAcceptTaskList(const SCAddAcceptTaskList& message) {
  data_->OnAddAcceptTaskList(message.accept_list);
}

void TaskCtrl::OnBookRefresh(const SCBookTaskOpRes& message) {
  // The store is updated before the flush, because the flush carries only the quest id and not the
  // new level.
  data_->SetBookTaskLevel(message);
  FlushBookTask(message.task_id);
}

void TaskCtrl::OnTaskConsume(const SCTaskConsume& message) {
  data_->SetCoefficient(message.double_reward_coefficient, message.quick_finish_coefficient,
                        message.accept_again_coefficient);
}

void TaskCtrl::OnBookTaskOp(const SCBookTaskInfo& message) {
  data_->SetBookTaskInfo(message);
  // Type 0 opens the entrust window and fills it, type 1 only refreshes it, and any other type
  // changes just the store. The name is set directly rather than through Remember, so npc_obj_id_
  // keeps the NPC of an earlier dialog, whose deletion then closes this window as well.
  if (message.op_type == 0) {
    open_view_name_ = std::string(ViewName::BookTaskNpcDialog);
    OpenView(ViewName::BookTaskNpcDialog);
    FlushBookTask(message.task_id);
  } else if (message.op_type == 1) {
    FlushBookTask(message.task_id);
  }
}

void TaskCtrl::FlushBookTask(int task_id) {
  if (ViewManager::Instance != nullptr) {
    ViewManager::Instance->FlushView(ViewName::BookTaskNpcDialog, 0, FLUSH_ALL, {BOOK_TASK_ID(task_id)});
  }
}

void TaskCtrl::OnTaskTitle(const SCTaskTitle& message) {
  data_->SetTitle(message.task_id, message.title);
}

void TaskCtrl::OnTaskDoConut(const SCTaskDoConut& message) {
  data_->SetTaskDoCount(message);
}

void TaskCtrl::OnRomoveAcceptTask(const SCRomoveAcceptTask& message) {
  data_->RemoveAcceptTask(message.task_id);
}

// NPC dialogs.

void TaskCtrl::Remember(std::string_view view_name, int64_t obj_id) {
  // Only one dialog is remembered. A new one replaces the name and NPC without closing the window
  // noted before.
  open_view_name_ = std::string(view_name);
  npc_obj_id_ = obj_id;
}

void TaskCtrl::CloseRemembered() {
  if (open_view_name_.empty()) return;
  // The name is taken out before Close runs, so a nested call finds it empty and returns at once.
  // The state is cleared even when there is no ViewManager to close the window.
  const std::string view_name = std::exchange(open_view_name_, {});
  npc_obj_id_ = 0;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Close(view_name);
}

void TaskCtrl::OnNpcTalkAck(const SCNpcTalkAck& message) {
  if (message.is_open == 0) {
    CloseRemembered();
    return;
  }
  // The quest loop's talk answered after the player opened a window of their own stays away; the loop asks
  // again once the window is closed.
  const bool by_quest_loop =
      message.obj_id != 0 && message.obj_id == std::exchange(quest_loop_talk_obj_id_, 0);
  // Any answer with a nonzero id uses up the loop's mark, whether or not it matches. With the mark
  // at 70, a first answer from 70 counts as the loop's and a second one does not. Returning here,
  // before Remember, leaves the dialog noted earlier untouched.
  if (by_quest_loop && IsPlayerWindowOpen()) return;
  // The same "$$" that ParsePage looks for picks the window, so function pages go to the special
  // one and plain pages to the ordinary dialog.
  const bool is_special = message.talk_str.find(NpcDialogMarkup::FUNCTION_PAGE_MARK) != std::string::npos;
  const std::string_view view_name = is_special ? ViewName::SpecialSpecialDialog : ViewName::NpcDialog;
  Remember(view_name, message.obj_id);
  OpenView(view_name);
  const NpcDialogPageRecord record{.obj_id = message.obj_id, .talk_str = message.talk_str};
  if (is_special) {
    if (ViewManager::Instance != nullptr) {
      ViewManager::Instance->FlushView(view_name, 0, FLUSH_ALL, {NPC_DIALOG_PAGE(record)});
    }
  } else {
    // The origin is set before the page, so it is already in place when the view receives the
    // record. The special window gets its page by a flush and is not told the origin.
    npc_dialog_view_->SetOpenedByQuestLoop(by_quest_loop);
    npc_dialog_view_->SetPageRecord(record);
  }
}

void TaskCtrl::OnSpecialNpcDialog(const SCSpecialNpcDialog& message) {
  // The message carries no dialog type and no talk text: the window shows an empty page.
  const int64_t obj_id = ObjIdOf(message.obj_id);
  // An id that ObjIdOf rejects is remembered as 0, the value that otherwise stands for no NPC.
  Remember(ViewName::SpecialNpcDialog, obj_id);
  OpenView(ViewName::SpecialNpcDialog);
  if (ViewManager::Instance != nullptr) {
    ViewManager::Instance->FlushView(ViewName::SpecialNpcDialog, 0, FLUSH_ALL,
                                     {NPC_DIALOG_PAGE(NpcDialogPageRecord{.obj_id = obj_id})});
  }
}

void TaskCtrl::OnTransmitNpcDialog(const SCTransmitNpcDialog& message) {
  Remember(ViewName::TransmitNpcDialog, message.obj_id);
  OpenView(ViewName::TransmitNpcDialog);
  if (ViewManager::Instance != nullptr) {
    ViewManager::Instance->FlushView(ViewName::TransmitNpcDialog, 0, FLUSH_ALL,
                                     {TRANSMIT_PAGE(TransmitPageRecord{message.obj_id, message.area_list})});
  }
}

// Shows the same window as OnTransmitNpcDialog but with no NPC, so the record holds 0 and nothing
// is remembered. CloseRemembered therefore leaves this window alone unless an earlier message had
// noted its name.
void TaskCtrl::OnTransmitDialog(const SCTransmitDialog& message) {
  OpenView(ViewName::TransmitNpcDialog);
  if (ViewManager::Instance != nullptr) {
    ViewManager::Instance->FlushView(ViewName::TransmitNpcDialog, 0, FLUSH_ALL,
                                     {TRANSMIT_PAGE(TransmitPageRecord{0, message.area_list})});
  }
}

// The quick panel and the tip bubbles.

void TaskCtrl::OpenQuickPanel(int data_type) {
  // The data type goes in before the window opens, so the panel does not open on the previous set.
  quick_panel_->SetDataType(data_type);
  OpenView(ViewName::TakeonEquipsTask);
}

void TaskCtrl::CloseQuickPanel() {
  quick_panel_->Close();
}

// Each owner gets one bubble, made on its first opening and reused from then on. Closing for an
// unknown owner does nothing, and closing a known one keeps its entry. The owner pointer serves
// only as a key and is not dereferenced.
void TaskCtrl::SetTaskTips(const void* owner, bool open, const std::string& txt, double x, double y) {
  auto found = tips_.find(owner);
  if (found == tips_.end()) {
    if (!open) return;
    found = tips_.emplace(owner, std::make_unique<TaskTips>()).first;
  }
  found->second->SetTipsTable(open, {.txt = txt, .x = x, .y = y});
}

// The bubble still belongs to tips_; entries are removed only in the destructor, so the pointer
// stays valid until then.
TaskTips* TaskCtrl::GetTaskTips(const void* owner) const {
  const auto found = tips_.find(owner);
  return found != tips_.end() ? found->second.get() : nullptr;
}

// Continuing a quest.

void TaskCtrl::CommonWalk(const TaskRecord& task) {
  // The quest must have a target, which OnContinueTask checks. Any move end type and parameter
  // have to be set beforehand, because the walk starts here.
  CombatPort& combat = CombatPort::Get();
  combat.SetMoveTaskId(task.task_id);
  combat.MoveToPos(task.target->scene_id, task.target->x, task.target->y, 1, 0);
}

void TaskCtrl::OnContinueTask(int task_id) {
  const TaskRecordPtr task = data_->GetTaskInfo(task_id);
  // An unknown quest, or one without a target, is ignored; the cases below use the target without
  // checking again.
  if (!task || !task->target) return;
  CombatPort& combat = CombatPort::Get();
  using T = TaskTargetType;
  switch (static_cast<T>(task->target->target_type)) {
    case T::Monster:
      MainuiTaskItemReander::OnTaskMonster(*task);
      return;
    case T::Collect:
      // What to do on arrival is set before the walk begins: collect the object whose id is in the
      // parameter.
      combat.SetMoveEndType(MoveEndType::CollectById);
      combat.SetMoveParam1(task->target->id);
      CommonWalk(*task);
      return;
    case T::Consume:
    case T::Send:
      return;
    case T::Dialog:
      ScenePort::Get().StopMainRoleMove();
      // The quest's own NPC, when it has one, replaces the target id, and the change is written
      // into the record itself. Selection and arrival then both use that id, while the walk still
      // goes to the target's coordinates.
      if (task->npc) task->target->id = task->npc->id;
      combat.SetMoveParam1(task->target->id);
      combat.SetMoveTaskId(task->task_id);
      // If the NPC can be selected right away no walk is needed. Otherwise the role walks there
      // with NpcTask as the end type, using the parameter set above.
      if (combat.SelectTaskNpc(task->target->id)) return;
      combat.SetMoveEndType(MoveEndType::NpcTask);
      CommonWalk(*task);
      return;
    case T::EnterGuild:
      OpenView(ViewName::Guild);
      return;
    case T::KillBoss:
      OpenView(ViewName::Boss);
      return;
    case T::WingLevel:
      OpenView(ViewName::Wing);
      return;
    case T::CountEquipStrengthen:
      OpenView(ViewName::Equipment, TabIndex::equipment_qianghua);
      return;
    case T::CountEquipTakeOn:
      OpenView(ViewName::TakeonEquipsTask);
      return;
    default:
      // Target types without a case of their own, including values the enum does not name, simply
      // walk to the target's position.
      CommonWalk(*task);
      return;
  }
}

// Uses the constructor's default tables, so the configuration has to be loaded before this call.
std::unique_ptr<BaseController> MakeTaskCtrl() {
  return std::make_unique<TaskCtrl>();
}

}  // namespace ostrel
