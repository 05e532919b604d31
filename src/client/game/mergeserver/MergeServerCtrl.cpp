/*
 * Connects the carnival's messages to its data, its window and its red dots. An incoming message
 * is stored first, then the pages whose blocks it carried are flushed and the matching reminds are
 * counted again from the stored data. Requests go out through static senders, which the pages call
 * without needing the controller instance. The arrival of the main role triggers the first request
 * for the whole state.
 */
#include "client/game/mergeserver/MergeServerCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mergeserver/MergeServerView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

MergeServerCtrl::MergeServerCtrl(CombineActConfig cfg)
    : Singleton(this, "MergeServerCtrl", OnDuplicate::TAKE_OVER),
      view_(NewView<MergeServerView>()),
      data_(std::make_unique<MergeServerData>(std::move(cfg))),
      icon_link_(ViewName::MergeServerView, [this] { return GetMergeServerIconOpen(); }) {
  RegisterProtocol<SCCombineActInfo>(&MergeServerCtrl::OnSCCombineActInfo);
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetLoginRemindNum(name); }, RemindName::MargeServerLogin));
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRechargeRemindNum(name); },
        RemindName::MargeServerRecharge));
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
}

MergeServerCtrl::~MergeServerCtrl() {
  // The remind callbacks read data_, so they are dropped before it goes. The window is then
  // released ahead of the data, whereas the reverse order of the member declarations would destroy
  // data_ first.
  subscriptions_.clear();
  view_.reset();
  data_.reset();
}

void MergeServerCtrl::OnCSCombineActInfo(int actType) {
  CSCombineActInfo{.actType = static_cast<uint8_t>(actType)}.EncodeAndSend();
}

void MergeServerCtrl::OnCSReqCombineAct(std::optional<int> actType, int index, int isFlush) {
  // Type 0 stands for every type in an info request, so it has no meaning for a claim or a
  // purchase and is not sent.
  if (!actType || *actType <= 0) return;
  CSReqCombineAct{.actType = static_cast<uint8_t>(*actType),
                  .index = static_cast<uint8_t>(index),
                  .isFlush = static_cast<uint8_t>(isFlush)}
      .EncodeAndSend();
}

void MergeServerCtrl::OnSCCombineActInfo(const SCCombineActInfo& protocol) {
  // Has to come before the flushes and reminds below, because they read the data object and not
  // the message.
  data_->SetInfo(protocol);
  RemindManager* reminds = RemindManager::Instance;
  if (protocol.login_gift) {
    view_->Flush(TabIndex::merge_server_login);
    if (reminds != nullptr) reminds->DoRemind(RemindName::MargeServerLogin);
  }
  if (protocol.daily_recharge) {
    view_->Flush(TabIndex::merge_server_daily_charge);
    if (reminds != nullptr) reminds->DoRemind(RemindName::MargeServerRecharge);
  }
  // The shop and the ranking have no remind registered, so a flush of their page is enough.
  if (protocol.shop) view_->Flush(TabIndex::merge_server_quick_buy);
  if (protocol.ranking) view_->Flush(TabIndex::merge_server_charge_rank);
  // The merged day comes with the server's calendar; the icon is tested again once the carnival has spoken.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

void MergeServerCtrl::OnRecvMainRoleInfo() {
  OnCSCombineActInfo(MergeType::other);
}

int MergeServerCtrl::GetLoginRemindNum(std::string_view) const {
  return data_->GetLoginGiftFetchFlag() == MergeDrawFlag::CanDrawFlag ? 1 : 0;
}

// Counts the flag checked against today's row, not the raw server flag, so the dot stays off while
// the recharge is below its target.
int MergeServerCtrl::GetRechargeRemindNum(std::string_view) const {
  return data_->GetDailyRechargeDrawFlag() == MergeDrawFlag::CanDrawFlag ? 1 : 0;
}

bool MergeServerCtrl::GetMergeServerIconOpen() {
  if (data_->IsRunning()) return true;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Close(ViewName::MergeServerView);
  return false;
}

}  // namespace ostrel
