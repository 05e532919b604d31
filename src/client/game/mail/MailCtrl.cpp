/*
 * Connects the server's mail messages, the mail data and the mail window. A handler changes the
 * data first, then refreshes the window, then updates the icon and the red dot, so both show the
 * new state. The window's actions send a request and at most mark mails as read locally. Deleted
 * mails and taken attachments leave the data only when the server's answer arrives.
 */
#include "client/game/mail/MailCtrl.h"

#include "client/config/Language.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/mail/MailView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

MailCtrl::MailCtrl()
    : Singleton(this, "MailCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<MailData>()),
      view_(NewView<MailView>()) {
  RegisterProtocol<SCMailInfo>(&MailCtrl::OnMailLoading);
  RegisterProtocol<SCAddOneMail>(&MailCtrl::OnMailInfo);
  RegisterProtocol<SCDeleteMail>(&MailCtrl::OnMailDelAck);
  RegisterProtocol<SCGetMainItem>(&MailCtrl::OnMailGetRewardAck);
  // The registration is tried only here, so the remind manager must exist before the controller is
  // made.
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::Mail);
  }
}

MailCtrl::~MailCtrl() {
  // The window goes before the mailbox that it draws from.
  alert_.reset();
  view_.reset();
  data_.reset();
}

// Senders.

void MailCtrl::SendReadMailReq(Identity mail_id) {
  CSMailOpt{.op_type = 1, .mail_id = mail_id}.EncodeAndSend();
}

void MailCtrl::SendDeleteMailReq(const std::vector<Identity>& mail_id_list) {
  // DeleteAll relies on this when every mail still holds attachments.
  if (mail_id_list.empty()) return;
  CSDeleteMail message;
  message.mail_id_list = mail_id_list;
  message.EncodeAndSend();
}

void MailCtrl::SendMailGetRewardReq(Identity mail_id) {
  CSGetMail message;
  message.mail_id_list = {mail_id};
  message.EncodeAndSend();
}

void MailCtrl::SendAllMailAcceptReq() {
  CSGetAllMail{}.EncodeAndSend();
}

// The window's actions.

bool MailCtrl::TakeMailAt(int index) {
  const MailRecord* mail = data_->GetMailAt(index);
  if (mail == nullptr) return false;
  if (mail->reward_list.empty()) {
    SysMsgCtrl::FloatingTopRightText(Language::Text("Mail", "please_choose_hasGift"));
    return false;
  }
  SendMailGetRewardReq(mail->mail_id);
  // The mail reads as read at once, but its attachments stay until OnMailGetRewardAck, so it still
  // counts in GetMailRemindNum.
  data_->ReadMail(mail->mail_id);
  return true;
}

bool MailCtrl::TakeAll() {
  SendAllMailAcceptReq();
  data_->ReadAll();
  return true;
}

// Asks for all mails without attachments in one message, read or unread, and shows a notice for
// each mail kept back: three mails, one of them with attachments, give two ids and one notice.
void MailCtrl::DeleteAll() {
  std::vector<Identity> ids;
  for (const MailRecord& mail : data_->GetMailContent()) {
    if (mail.reward_list.empty()) {
      ids.push_back(mail.mail_id);
    } else {
      SysMsgCtrl::FloatingTopRightText(Language::Text("Mail", "can_not_delete"));
    }
  }
  SendDeleteMailReq(ids);
}

void MailCtrl::DeleteMailAt(int index) {
  const MailRecord* mail = data_->GetMailAt(index);
  if (mail == nullptr) return;
  // Copied because the pointer leads into the mailbox's list, which a server message can change
  // while the dialog is open.
  const Identity id = mail->mail_id;
  if (!mail->reward_list.empty()) {
    if (!alert_) alert_ = NewView<Alert>();
    // One dialog serves all mails, so its text and OK action are set again before each opening.
    alert_->SetLableString(Language::Text("Mail", "sure_delect"));
    alert_->SetOkFunc([id](bool, const AnyValue&) { SendDeleteMailReq({id}); });
    alert_->Open();
    return;
  }
  // An unread mail without attachments is left alone.
  if (mail->is_read != 0) SendDeleteMailReq({id});
}

bool MailCtrl::ReadMailAt(int index) {
  const MailRecord* mail = data_->GetMailAt(index);
  if (mail == nullptr) return false;
  SendReadMailReq(mail->mail_id);
  data_->ReadMail(mail->mail_id);
  return true;
}

// The icon and the red dot.

void MailCtrl::MailDataChangeCallBack() {
  const int count = data_->GetMailRemindNum();
  if (MainuiCtrl::Instance != nullptr) {
    MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::MAIL, count, [](MainUiIcon&) {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Mail);
    });
  }
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::Mail);
}

void MailCtrl::MailCloseWindow() {
  // The icon stays at 0 until MailDataChangeCallBack next passes the real count.
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::MAIL, 0, {});
}

int MailCtrl::GetRemindNum(std::string_view remind_name) const {
  return remind_name == RemindName::Mail ? data_->GetMailRemindNum() : 0;
}

// Handlers.

void MailCtrl::OnMailLoading(const SCMailInfo& message) {
  data_->SetMailList(message);
  FlushView();
  MailDataChangeCallBack();
}

void MailCtrl::OnMailInfo(const SCAddOneMail& message) {
  data_->AddOneMail(message.mail_item);
  FlushView();
  MailDataChangeCallBack();
}

void MailCtrl::OnMailDelAck(const SCDeleteMail& message) {
  data_->DeleteMails(message.mail_id_list);
  FlushView();
  MailDataChangeCallBack();
}

void MailCtrl::OnMailGetRewardAck(const SCGetMainItem& message) {
  // With no ids nothing changes, so neither the window nor the icon is refreshed.
  if (message.mail_id_list.empty()) return;
  data_->ClearRewards(message.mail_id_list);
  FlushView();
  MailDataChangeCallBack();
}

void MailCtrl::FlushView() {
  if (view_) view_->Flush();
}

}  // namespace ostrel
