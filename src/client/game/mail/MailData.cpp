/*
 * Keeps the mailbox as one vector that is sorted in place. Loading and single arrivals sort it
 * again, while reading, deleting and clearing attachments leave the order alone, so list positions
 * do not jump under the player. Pointers from GetMailAt lead into this vector and must not be kept
 * across a change or a sort.
 */
#include "client/game/mail/MailData.h"

#include <algorithm>

#include "client/utils/RankSort.h"

namespace ostrel {
namespace {

bool Lists(const std::vector<Identity>& ids, Identity id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

MailData::MailData() : Singleton(this, "MailData") {}

const std::vector<MailRecord>& MailData::GetSortData() {
  Sort();
  return mail_list_;
}

int MailData::GetMailRemindNum() const {
  return static_cast<int>(std::ranges::count_if(
      mail_list_, [](const MailRecord& mail) { return mail.is_read == 0 || !mail.reward_list.empty(); }));
}

const MailRecord* MailData::GetMailAt(int index) const {
  if (index < 1 || static_cast<size_t>(index) > mail_list_.size()) return nullptr;
  return &mail_list_[static_cast<size_t>(index) - 1];
}

void MailData::SetMailList(const SCMailInfo& message) {
  // 0 is the whole mailbox, 1 more mails after those held; any other kind leaves the mailbox as it is.
  if (message.send_type == 0) mail_list_.clear();
  if (message.send_type <= 1)
    mail_list_.insert(mail_list_.end(), message.mail_list.begin(), message.mail_list.end());
  Sort();
}

void MailData::AddOneMail(const MailRecord& mail) {
  onemail_info_ = mail;
  mail_list_.insert(mail_list_.begin(), mail);
  // This runs before the sort, so the mail dropped is the one that stood last, not the new one:
  // with 100 held, the 101st arrival pushes out the old last mail.
  if (mail_list_.size() > MAX_SINGLE_ARRIVAL_LIST) mail_list_.pop_back();
  Sort();
}

void MailData::DeleteMails(const std::vector<Identity>& ids) {
  std::erase_if(mail_list_, [&](const MailRecord& mail) { return Lists(ids, mail.mail_id); });
}

void MailData::ClearRewards(const std::vector<Identity>& ids) {
  for (MailRecord& mail : mail_list_) {
    if (!Lists(ids, mail.mail_id)) continue;
    mail.is_read = 1;
    // The flag and the list change together: Sort ranks by the flag, the remind count looks at the
    // list.
    mail.is_has_gift = false;
    mail.reward_list.clear();
  }
}

void MailData::ReadMail(Identity mail_id) {
  for (MailRecord& mail : mail_list_) {
    if (mail.mail_id == mail_id) mail.is_read = 1;
  }
}

void MailData::ReadAll() {
  for (MailRecord& mail : mail_list_) mail.is_read = 1;
}

void MailData::Sort() {
  const auto rank = [](const MailRecord& mail) {
    // Unread weighs more than attachments: 3 is unread with them, 2 unread without, 1 read with
    // them, 0 read without.
    return (mail.is_read == 0 ? 2 : 0) + (mail.is_has_gift ? 1 : 0);
  };
  SortByRankDescending(mail_list_, rank);
}

}  // namespace ostrel
