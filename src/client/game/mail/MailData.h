#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "protocolcommon/protocol/MailMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The kinds of system mail that the client names; the mailbox's records carry no kind.
namespace MailEventType {
inline constexpr int mailRecvFlower = 1;
inline constexpr int mailRebackRedPacket = 2;
inline constexpr int mailActorKilled = 3;
inline constexpr int mailGuildFunds = 4;
inline constexpr int mailServiceActivity = 5;
inline constexpr int mailConsignItem = 6;
inline constexpr int mailChallengeAward = 7;
inline constexpr int mailDartFaild = 8;
}  // namespace MailEventType

// The mailbox in display order: unread before read, and within each those with attachments first. Ids are
// kept as the server's bytes, so they go back exactly as they came.
class MailData : public Singleton<MailData> {
 public:
  static constexpr size_t MAX_SINGLE_ARRIVAL_LIST = 100;  // A single arrival drops the last mail beyond this.

  MailData();

  const std::vector<MailRecord>& GetMailContent() const { return mail_list_; }
  const std::vector<MailRecord>& GetSortData();
  const std::optional<MailRecord>& GetOneMailInfo() const { return onemail_info_; }
  // The mails that are unread or still hold attachments.
  int GetMailRemindNum() const;
  // The mail at a list position counted from 1; null past either end.
  const MailRecord* GetMailAt(int index) const;

  // send_type 0 replaces the list, 1 appends; then sorted.
  void SetMailList(const SCMailInfo& message);
  // Put first; then the list is cut to MAX_SINGLE_ARRIVAL_LIST and sorted.
  void AddOneMail(const MailRecord& mail);
  // Ids that match no mail are skipped; the others keep their order.
  void DeleteMails(const std::vector<Identity>& ids);
  // The named mails become read and empty of attachments; no re-sort.
  void ClearRewards(const std::vector<Identity>& ids);
  void ReadMail(Identity mail_id);
  void ReadAll();
  void Sort();

 private:
  std::vector<MailRecord> mail_list_;
  std::optional<MailRecord> onemail_info_;
};

}  // namespace ostrel
