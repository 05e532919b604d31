#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/MailRecord.h"

// System 50, the mailbox.
namespace ostrel {

// An operation on one mail.
struct CSMailOpt : ClientMessage<CSMailOpt, 50, 1> {
  uint8_t op_type = 0;  // 1 marks it as read.
  Identity mail_id;

  template <class IO>
  void Fields(IO& io) {
    io(op_type, mail_id);
  }
};

// The mailbox, or more of it.
struct SCMailInfo : ServerMessage<SCMailInfo, 50, 1> {
  uint8_t send_type = 0;  // 0 replaces the mailbox, 1 appends to it.
  std::vector<MailRecord> mail_list;

  template <class IO>
  void Fields(IO& io) {
    io(send_type);
    List<uint16_t>(io, mail_list);
  }
};

// The mails that a message is about.
struct MailIds {
  std::vector<Identity> mail_id_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, mail_id_list);
  }
};

// Deletes mails.
struct CSDeleteMail : ClientMessage<CSDeleteMail, 50, 2>, MailIds {
  using MailIds::Fields;
};

// A new mail.
struct SCAddOneMail : ServerMessage<SCAddOneMail, 50, 2> {
  MailRecord mail_item;

  template <class IO>
  void Fields(IO& io) {
    io(mail_item);
  }
};

// Takes the attachments of mails.
struct CSGetMail : ClientMessage<CSGetMail, 50, 3>, MailIds {
  using MailIds::Fields;
};

// Mails were deleted.
struct SCDeleteMail : ServerMessage<SCDeleteMail, 50, 3>, MailIds {
  using MailIds::Fields;
};

// Deletes every mail.
struct CSDeleteAllMail : ClientMessage<CSDeleteAllMail, 50, 4> {};

// The attachments of mails were taken.
struct SCGetMainItem : ServerMessage<SCGetMainItem, 50, 4>, MailIds {
  using MailIds::Fields;
};

// Takes the attachments of every mail.
struct CSGetAllMail : ClientMessage<CSGetAllMail, 50, 5> {};

using MailMessages = MessageList<CSMailOpt, SCMailInfo, CSDeleteMail, SCAddOneMail, CSGetMail, SCDeleteMail,
                                 CSDeleteAllMail, SCGetMainItem, CSGetAllMail>;

}  // namespace ostrel
