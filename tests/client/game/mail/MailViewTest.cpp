/*
 * Checks the mail window on top of the real mail controller and a fake server. Mails arrive as
 * pushed messages, the test opens the window and calls its click handlers directly, and the
 * outcome is read from the shown mail, the widgets or the requests taken from the server. A test
 * also fails if an error was logged on the way.
 */
#include "client/game/mail/MailView.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/mail/MailCtrl.h"
#include "client/manager/ViewManager.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

MailRecord Mail(uint64_t id, uint8_t is_read, int rewards = 0) {
  MailRecord mail{.mail_id = {id}, .title = "t" + std::to_string(id), .content = "body", .is_read = is_read};
  for (int i = 0; i < rewards; ++i)
    mail.reward_list.push_back({.id = static_cast<uint16_t>(561), .count = 1});
  mail.is_has_gift = rewards > 0;
  return mail;
}

class MailViewTest : public testing::Test {
 protected:
  // Runs for a while rather than a single step, so the open window can follow the new data.
  void Push(const auto& message) {
    server.Push(message);
    ui.RunFor(0.1);
  }
  void Open() {
    ViewManager::Instance->Open(ViewName::Mail);
    ui.RunFor(0.6);
  }
  // The cast is unchecked and relies on the controller's view being a MailView.
  MailView& View() { return static_cast<MailView&>(*ctrl.GetView()); }

  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  TestUi ui;
  ConnectedGameServer server;
  MailCtrl ctrl;
};

TEST_F(MailViewTest, AMailArrivingInAnEmptyMailboxIsShown) {
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_FALSE(View().ui.Text("txt_theme_content").isVisible());
  // Ten rewards are more than the cells can hold, so the loop below finds each cell filled. The
  // mail shows without a row being tapped.
  Push(SCAddOneMail{.mail_item = Mail(1, 0, 10)});
  ASSERT_NE(View().GetShownMail(), nullptr);
  EXPECT_TRUE(View().ui.Text("txt_theme_content").isVisible());
  EXPECT_EQ(View().ui.Text("txt_theme_content").getString(), "t1");
  for (int k = 1; k <= MailView::CELL_COUNT; ++k) EXPECT_TRUE(View().GetCell(k)->GetData()) << k;  // 8 of 10
}

// A mail is dated by the server's day (UTC+8), the day its sign-in and calendars count, whatever the device's zone.
TEST_F(MailViewTest, AMailIsDatedByTheServersDay) {
  // With the device at UTC, a date taken from its own zone would read 2026-12-30 and fail. Set
  // before opening, so the row is made under this zone.
  WallClock::Instance->SetUtcOffset(0);
  MailRecord mail = Mail(1, 0);
  mail.create_time = 536'385'600;  // 2026-12-30 20:00 UTC, 2026-12-31 04:00 at the server.
  Open();
  Push(SCAddOneMail{.mail_item = mail});
  ASSERT_NE(View().GetList(), nullptr);
  const MailRender* row = View().GetList()->GetItemAt(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ui.Text("txt_mail_time").getString(), "2026-12-31");
  // The text's own flag isn't enough: a hidden parent would hide the date as well.
  EXPECT_TRUE(row->ui.Text("txt_mail_time").isVisibleInTree());
}

TEST_F(MailViewTest, TappingARowReadsItAndTheDeleteButtonThenDeletesIt) {
  Push(SCMailInfo{.mail_list = {Mail(1, 0, 1), Mail(2, 0)}});
  Open();
  // Mail 1 sorts first and is the one shown on opening.
  View().OnClickDeleteShown();  // has attachments: asks first
  EXPECT_THAT(server.Take<CSDeleteMail>(), IsEmpty());
  // Selecting the unread mail 2 reads it, and having no attachments it is then deleted without a
  // question.
  View().OnSelectRow(2);
  EXPECT_THAT(server.Take<CSMailOpt>(), SizeIs(1));
  View().OnClickDeleteShown();
  EXPECT_THAT(server.Take<CSDeleteMail>(), SizeIs(1));
}

TEST_F(MailViewTest, AfterTheShownLastMailIsDeletedTheNewLastShowsAndTakeFindsNoMail) {
  Push(SCMailInfo{.mail_list = {Mail(1, 0, 1), Mail(2, 1)}});
  Open();
  View().OnSelectRow(2);
  SCDeleteMail deleted;
  deleted.mail_id_list = {Identity{2}};
  Push(deleted);
  ASSERT_NE(View().GetShownMail(), nullptr);
  EXPECT_EQ(View().GetShownMail()->mail_id.bits, 1u);
  // The selection stays at place 2 while the box holds one mail, so taking looks past the end and
  // sends nothing, although mail 1 is on show. Selecting row 1 brings the two together again.
  EXPECT_EQ(View().GetCurrentIndex(), 2);
  View().OnClickTake();
  EXPECT_THAT(server.Take<CSGetMail>(), IsEmpty());
  View().OnSelectRow(1);
  View().OnClickTake();
  EXPECT_THAT(server.Take<CSGetMail>(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
