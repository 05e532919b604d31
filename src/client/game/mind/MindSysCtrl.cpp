/*
 * Connects the mind data with the server, the reminders and the windows. The constructor wires up
 * the handlers; a reply is stored first, in MindSysData or MindTaskData, and then the matching
 * window is redrawn. Bag changes and arriving item configurations recount the tasks in the same
 * way. RecvMainRoleInfo sends the task info requests once the main role is known.
 */
#include "client/game/mind/MindSysCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/mind/MindTaskView.h"
#include "client/game/role/RoleCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"

namespace ostrel {

// Members are built in the order the class declares them, not as listed here. Were task_data_
// built first, data_ would be given tables whose tasks had already been moved out.
MindSysCtrl::MindSysCtrl(MindTables tables)
    : Singleton(this, "MindSysCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<MindSysData>(tables)),
      task_data_(std::make_unique<MindTaskData>(std::move(tables.tasks))),
      task_view_(NewView<MindTaskView>()) {
  RegisterProtocol<SCMindTaskInfo>(&MindSysCtrl::OnMindTaskInfo);
  RegisterProtocol<SCMindWearInfo>(&MindSysCtrl::OnMindWearInfo);
  if (RemindManager::Instance != nullptr) {
    const auto count = [this](std::string_view name) { return GetRemindNum(name); };
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, RemindName::MindUp));
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, RemindName::MindAct));
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { RecvMainRoleInfo(); });
  subscriptions_.push_back(EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange& change) {
    if (change.item_id == 0) return;
    task_data_->CheckEquipData();
    task_view_->Flush();
  }));
  // A piece is counted only once its configuration is known, which may arrive after the bag change that
  // brought it: each arrival counts the tasks again.
  subscriptions_.push_back(ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) {
    task_data_->CheckEquipData();
    task_view_->Flush();
  }));
}

MindSysCtrl::~MindSysCtrl() = default;

void MindSysCtrl::SendUpgradeMind(int type) {
  CSMindUpgradeReq{.mindType = static_cast<uint8_t>(type)}.EncodeAndSend();
}

void MindSysCtrl::CSOPMindTask(int index) {
  // The ostrel:: prefix is needed: inside this method the plain name means the method itself, not
  // the message.
  ostrel::CSOPMindTask{.index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

// MindPage passes 1 for flat to wear the mind and 0 to take it off. Both values are cut to one
// byte.
void MindSysCtrl::CSWearMind(int type, int flat) {
  CSGetMindWear{.idx = static_cast<uint8_t>(type), .flat = static_cast<uint8_t>(flat)}.EncodeAndSend();
}

void MindSysCtrl::RecvMainRoleInfo() {
  CSGetMindTaskInfo{.opType = 1}.EncodeAndSend();
  CSGetMindTaskInfo{.opType = 2}.EncodeAndSend();
  DoReminds();
}

void MindSysCtrl::DoReminds() {
  if (RemindManager::Instance == nullptr) return;
  RemindManager::Instance->DoRemind(RemindName::MindUp);
  RemindManager::Instance->DoRemind(RemindName::MindAct);
}

void MindSysCtrl::OnMindTaskInfo(const SCMindTaskInfo& msg) {
  task_data_->SetTaskInfo(msg);
  task_view_->Flush();
}

void MindSysCtrl::OnMindWearInfo(const SCMindWearInfo& msg) {
  data_->SetWearInfo(msg);
  RoleCtrl::FlushMind();
}

// Gives 1 or 0, not a real count. An inactive mind is judged by its activation material, an active
// one by god soul: with a cost of 500, 500 gives 1 and 499 gives 0.
int MindSysCtrl::GetRemindNum(std::string_view remind_name) {
  const int type = remind_name == RemindName::MindUp ? AttackMind : remind_name == RemindName::MindAct ? DenfenseMind : 0;
  if (type == 0) return 0;
  if (!MindSysData::GetMindIsActivityByType(type)) {
    return MindSysData::GetCosumeItemId(type) >= MindSysData::ActivationNeed(type) ? 1 : 0;
  }
  const MindLevelRow* row = data_->GetCosumeValue(type);
  // Without a known cost there is nothing to afford, so no reminder is raised.
  if (row == nullptr || !row->cost) return 0;
  return RolePort::Get().GetAttr(OBJ_ATTR::PROP_ACTOR_GOD_SOUL) >= *row->cost ? 1 : 0;
}

}  // namespace ostrel
