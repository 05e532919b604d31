#pragma once

// The controller of the mailbox: takes the mailbox that the server pushes and every change of it, sends the
// player's requests, and keeps the main screen's mail icon and the mail red dot on the number of mails still
// to be handled. The window's buttons act through it on a mail at a list position.
//
//   Handlers   50/1 mailbox, 50/2 one new mail, 50/3 mails deleted, 50/4 attachments taken
//   Senders    50/1 read, 50/2 delete, 50/3 take one mail's attachments, 50/5 take all

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/mail/MailData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class XuiBaseView;

class MailCtrl : public Singleton<MailCtrl>, public BaseController {
 public:
  MailCtrl();
  ~MailCtrl() override;

  MailData& Data() { return *data_; }
  XuiBaseView* GetView() const { return view_.get(); }

  static void SendReadMailReq(Identity mail_id);
  static void SendDeleteMailReq(const std::vector<Identity>& mail_id_list);  // Nothing for no id.
  static void SendMailGetRewardReq(Identity mail_id);
  static void SendAllMailAcceptReq();

  // What the window's buttons do with the mail at a list position (from 1); a position past the list finds no
  // mail and does nothing. Each answers whether the window should show its mail again.
  bool TakeMailAt(int index);
  bool TakeAll();
  void DeleteAll();
  void DeleteMailAt(int index);
  bool ReadMailAt(int index);

  // The change step after every mail message: the icon and the red dot follow the remind count.
  void MailDataChangeCallBack();
  void MailCloseWindow();  // Hides the main screen's mail icon, whatever the count.
  int GetRemindNum(std::string_view remind_name) const;

 private:
  void OnMailLoading(const SCMailInfo& message);
  void OnMailInfo(const SCAddOneMail& message);
  void OnMailDelAck(const SCDeleteMail& message);
  void OnMailGetRewardAck(const SCGetMainItem& message);
  void FlushView();

  std::unique_ptr<MailData> data_;
  std::unique_ptr<XuiBaseView> view_;
  std::unique_ptr<Alert> alert_;  // Made on first use.
  Subscription remind_;
};

}  // namespace ostrel
