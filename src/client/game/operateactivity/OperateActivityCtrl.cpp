/*
 * Connects the server's messages, the role's attributes and a timer to the activity data, and from
 * there to the red dots and the window's pages. A state message says which sub-activities are open
 * and prepares the decoder for the info messages, which bring their blocks. Red-dot counts are
 * worked out in the registered check from the stored blocks, so a block has to be stored before
 * its red dot is asked for.
 */
#include "client/game/operateactivity/OperateActivityCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/operateactivity/OperateActivityView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/ProtocolPool.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {

OperateActivityCtrl::OperateActivityCtrl(CommonActConfig cfg)
    : Singleton(this, "OperateActivityCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      view_(NewView<OperateActivityView>()),
      data_(std::make_unique<OperateActivityData>(std::move(cfg))),
      icon_link_(ViewName::OperateActivityView, [this] { return data_->GetOperateActivityIsOpen(); }) {
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
  RegisterProtocol<SCCommonActStateInfo>(&OperateActivityCtrl::OnSCCommonActStateInfo);
  RegisterProtocol<SCCommonActInfo>(&OperateActivityCtrl::OnSCCommonActInfo);
  if (RemindManager::Instance != nullptr) {
    for (const std::string_view name :
         {RemindName::OperateActivityRecharge, RemindName::OperateActivityOnline}) {
      subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
          [this](std::string_view remind_name) { return GetRemindNum(remind_name); }, name));
    }
  }
  if (GlobalTimerQuest != nullptr)
    subscriptions_.push_back(GlobalTimerQuest->AddRunQuest([this] { delayTimer(); }, ONLINE_TICK_SECONDS));
}

OperateActivityCtrl::~OperateActivityCtrl() {
  // The subscriptions go first, because their callbacks use data_ and view_, which the next steps
  // empty.
  subscriptions_.clear();
  view_.reset();
  data_.reset();
}

void OperateActivityCtrl::SendRequireAct(int type) {
  CSReqCommonAct{.actType = static_cast<uint8_t>(type)}.EncodeAndSend();
}

// Each value travels as one byte, so callers must stay within 0 to 255; 256 would be sent as 0.
void OperateActivityCtrl::SendOptionCommonAct(int type, int index, int is_flush) {
  CSReqCommonActOption{.actType = static_cast<uint8_t>(type),
                       .index = static_cast<uint8_t>(index),
                       .isFlush = static_cast<uint8_t>(is_flush)}
      .EncodeAndSend();
}

void OperateActivityCtrl::FlushOnlineView() {
  if (RemindManager::Instance != nullptr)
    RemindManager::Instance->DoRemind(RemindName::OperateActivityOnline);
  view_->Flush(TabIndex::operate_activity_online_reward);
}

void OperateActivityCtrl::OnSCCommonActStateInfo(const SCCommonActStateInfo& protocol) {
  // Stored first, because both the decoder's list and the icon's open test read the state back
  // from data_.
  data_->SetState(protocol);
  // The info message's decoder reads the blocks by these flags, as the server last sent them.
  if (ProtocolPool::Instance != nullptr)
    ProtocolPool::Instance->GetProtocol<SCCommonActInfo>().OpenList = data_->GetOperateActivityOpenList();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

void OperateActivityCtrl::OnSCCommonActInfo(const SCCommonActInfo& protocol) {
  data_->SetInfo(protocol, DeviceNow());
  RemindManager* reminds = RemindManager::Instance;
  // Each block is optional, and only the pages whose block came are refreshed. The recharge and
  // online blocks also recount their red dots; the shop has none here.
  if (protocol.recharge) {
    if (reminds != nullptr) reminds->DoRemind(RemindName::OperateActivityRecharge);
    view_->Flush(TabIndex::operate_activity_all_recharge);
  }
  if (protocol.shop) view_->Flush(TabIndex::operate_activity_limitshop);
  if (protocol.online) {
    if (reminds != nullptr) reminds->DoRemind(RemindName::OperateActivityOnline);
    view_->Flush(TabIndex::operate_activity_online_reward);
  }
}

int OperateActivityCtrl::GetRemindNum(std::string_view remind_name) {
  if (remind_name == RemindName::OperateActivityRecharge) {
    // Without a block the sort below would not recount, so the answer is 0 here.
    if (data_->GetRechargeBlock() == nullptr) return 0;
    // Called for its side effect: it stores the claimable count that the next line reads, and the
    // rows it returns are dropped.
    data_->GetSortActivityAddRecharge();
    return data_->GetRemindGroup(CommonActType::LeijiReCharge);
  }
  if (remind_name == RemindName::OperateActivityOnline) {
    if (data_->GetOnlineBlock() == nullptr) return 0;
    data_->SortOnlineData(DeviceNow());
    return data_->GetRemindGroup(CommonActType::OnlineAward);
  }
  return 0;
}

// The recharge total comes only with the server's block, so a rise in gold asks for a new one. The
// answer then renews the page and its red dot.
void OperateActivityCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::ACTOR_GOLD && change.value - change.old_value > 0)
    SendRequireAct(CommonActType::LeijiReCharge);
}

// A tier's online time can be reached with no message arriving, so the tick recounts from the
// device clock. Without an online block there is nothing to count.
void OperateActivityCtrl::delayTimer() {
  if (data_->GetOnlineBlock() != nullptr) FlushOnlineView();
}

}  // namespace ostrel
