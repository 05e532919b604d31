/*
 * Checks the mailbox's rules without a window: messages pushed by the fake server change the mail
 * data, and calls on the controller produce requests that are taken from the server and compared.
 * Mails are addressed by their place in the sorted box, counted from 1, while requests carry their
 * ids. Small builders make the mails and messages, so a test mostly reads as lists of ids.
 */
#include "client/game/mail/MailCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// An id whose bytes no arithmetic would keep: a NaN with a payload.
constexpr Identity ODD_ID{0x7ff4000000000123ULL};

// Sets the gift flag from the number of rewards, so the two can't disagree. Reward ids run from
// 100 upwards and differ within a mail.
MailRecord Mail(uint64_t id, uint8_t is_read, int rewards = 0) {
  MailRecord mail{.mail_id = {id}, .title = "t" + std::to_string(id), .is_read = is_read};
  for (int i = 0; i < rewards; ++i)
    mail.reward_list.push_back({.id = static_cast<uint16_t>(100 + i), .count = 1});
  mail.is_has_gift = rewards > 0;
  return mail;
}

// Keeps the box's order, so one comparison checks both content and sorting.
std::vector<uint64_t> Ids(const std::vector<MailRecord>& mails) {
  std::vector<uint64_t> ids;
  for (const MailRecord& mail : mails) ids.push_back(mail.mail_id.bits);
  return ids;
}

class MailCtrlTest : public testing::Test {
 protected:
  void Push(const auto& message) {
    server.Push(message);
    ui.Step();
  }
  // The default send type 0 replaces the whole box; 1 adds to it.
  void Box(std::vector<MailRecord> mails, uint8_t send_type = 0) {
    Push(SCMailInfo{.send_type = send_type, .mail_list = std::move(mails)});
  }
  static SCDeleteMail Deleted(std::vector<Identity> ids) {
    SCDeleteMail message;
    message.mail_id_list = std::move(ids);
    return message;
  }
  static SCGetMainItem Taken(std::vector<Identity> ids) {
    SCGetMainItem message;
    message.mail_id_list = std::move(ids);
    return message;
  }

  TestUi ui;
  ConnectedGameServer server;
  MailCtrl ctrl;
  // Refers into the controller, so it has to be declared after it.
  MailData& data = ctrl.Data();
};

TEST_F(MailCtrlTest, UnreadComeFirstAndAttachmentsFirstWithinEachState) {
  // Unread outranks attachments: 4 is unread with gifts, 2 unread without, 3 read with a gift, 1
  // read without.
  Box({Mail(1, 1), Mail(2, 0), Mail(3, 1, 1), Mail(4, 0, 2)});
  EXPECT_THAT(Ids(data.GetMailContent()), ElementsAre(4, 2, 3, 1));
}

TEST_F(MailCtrlTest, AppendingKeepsTheMailboxAndAnEmptyReplacementEmptiesIt) {
  Box({Mail(1, 1)});
  // The added mail is unread and so sorts ahead of the one already there.
  Box({Mail(2, 0)}, 1);
  EXPECT_THAT(Ids(data.GetMailContent()), ElementsAre(2, 1));
  Box({}, 0);
  EXPECT_THAT(data.GetMailContent(), IsEmpty());
}

// A kind of mailbox message other than the whole box (0) or more mails (1) keeps the mailbox, still sorted.
TEST_F(MailCtrlTest, AnyOtherSendTypeKeepsTheMailboxAsItIs) {
  Box({Mail(1, 1), Mail(2, 0)});
  for (const int send_type : {2, 3, 255}) {
    Box({Mail(10, 0, 1)}, static_cast<uint8_t>(send_type));
    EXPECT_THAT(Ids(data.GetMailContent()), ElementsAre(2, 1)) << send_type;
  }
}

TEST_F(MailCtrlTest, ASingleMailBeyondAHundredDropsTheLast) {
  std::vector<MailRecord> mails;
  for (uint64_t id = 1; id <= 100; ++id) mails.push_back(Mail(id, 1));
  Box(mails);
  // All the mails rank alike, so this shows that a new one goes in front of its equals: 500 leads,
  // 100 falls off the end and 99 is last.
  Push(SCAddOneMail{.mail_item = Mail(500, 1)});
  ASSERT_THAT(data.GetMailContent(), SizeIs(100));
  EXPECT_EQ(data.GetMailContent().front().mail_id.bits, 500u);
  EXPECT_EQ(data.GetMailContent().back().mail_id.bits, 99u);
}

TEST_F(MailCtrlTest, DeletionsRemoveTheListedMailsOnly) {
  Box({Mail(1, 1), Mail(2, 1), Mail(3, 1), Mail(4, 1)});
  // An id listed twice and one that isn't in the box do no harm.
  Push(Deleted({{2}, {3}, {3}, {77}}));
  EXPECT_THAT(Ids(data.GetMailContent()), ElementsAre(1, 4));
}

TEST_F(MailCtrlTest, TheRemindCountsUnreadMailsAndMailsWithAttachments) {
  // Mail 1 counts for its attachment although read, mail 2 because it is unread, mail 3 not at
  // all. Once the attachment of mail 1 is taken, one remains.
  Box({Mail(1, 1, 1), Mail(2, 0), Mail(3, 1)});
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::Mail), 2);
  Push(Taken({}));  // changes nothing
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::Mail), 2);
  Push(Taken({{1}}));
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::Mail), 1);
  EXPECT_EQ(ctrl.GetRemindNum("Other"), 0);
}

TEST_F(MailCtrlTest, IdsGoBackExactlyAsTheyCame) {
  MailRecord odd = Mail(0, 0, 1);
  // Passing this id through floating-point arithmetic would typically set the NaN's quiet bit and
  // yield 0x7ffc000000000123, which names another mail.
  odd.mail_id = ODD_ID;
  Box({odd});
  EXPECT_TRUE(ctrl.TakeMailAt(1));
  EXPECT_TRUE(ctrl.ReadMailAt(1));
  EXPECT_THAT(server.Take<CSGetMail>(), ElementsAre(Field(&CSGetMail::mail_id_list, ElementsAre(ODD_ID))));
  EXPECT_THAT(server.Take<CSMailOpt>(), ElementsAre(Field(&CSMailOpt::mail_id, ODD_ID)));
}

TEST_F(MailCtrlTest, TakingAMailWithoutAttachmentsSendsNothing) {
  Box({Mail(1, 0)});
  EXPECT_FALSE(ctrl.TakeMailAt(1));
  EXPECT_FALSE(ctrl.TakeMailAt(2));  // past the end
  EXPECT_THAT(server.Take<CSGetMail>(), IsEmpty());
}

TEST_F(MailCtrlTest, DeleteAllSkipsMailsWithAttachments) {
  Box({Mail(1, 1), Mail(2, 1, 1), Mail(3, 1)});
  // Pins the sorted order first, as the deletion request below lists its ids in that order,
  // leaving out 2.
  ASSERT_THAT(Ids(data.GetMailContent()), ElementsAre(2, 1, 3));
  ctrl.DeleteAll();
  const auto sent = server.Take<CSDeleteMail>();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_THAT(sent[0].mail_id_list, ElementsAre(Identity{1}, Identity{3}));
}

TEST_F(MailCtrlTest, TheShownUnreadMailWithoutAttachmentsIsDeletedOnlyOnceRead) {
  Box({Mail(1, 0)});
  ctrl.DeleteMailAt(1);
  EXPECT_THAT(server.Take<CSDeleteMail>(), IsEmpty());
  // Reading takes effect locally: the deletion goes out although the server has answered nothing
  // in between.
  ctrl.ReadMailAt(1);
  ctrl.DeleteMailAt(1);
  EXPECT_THAT(server.Take<CSDeleteMail>(), SizeIs(1));
}

TEST_F(MailCtrlTest, TakeAllReadsEveryMailButKeepsAttachmentsUntilTheAnswer) {
  Box({Mail(1, 0, 1), Mail(2, 0)});
  ctrl.TakeAll();
  EXPECT_THAT(server.Take<CSGetAllMail>(), SizeIs(1));
  // Both mails counted before. Now both are read, and only the one still holding its attachment
  // counts.
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::Mail), 1);
}

TEST_F(MailCtrlTest, AMailboxWhoseCountOutrunsItsBytesIsDropped) {
  Box({Mail(1, 0)});
  // The length is given because the text begins with a zero byte, at which a plain literal would
  // end. The broken message must not clear the box before it is found to be short.
  server.PushBytes(SCMailInfo::MSG_TYPE, std::string("\x00\xff\xff", 3));  // 65535 mails announced, none sent
  ui.Step();
  EXPECT_THAT(Ids(data.GetMailContent()), ElementsAre(1));
}

}  // namespace
}  // namespace ostrel::test
