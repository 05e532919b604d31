/*
 * Covers the controller that turns server results and client calls into notices, requests and
 * events. Reminders pass through it to the screen, and shared code reaches it through the notice
 * port. It holds back ordinary reminders until the main role has arrived, so several tests send
 * one before and one after that point. The server tests push a message and then compare the
 * notices, or send a request and read it back.
 */
#include "client/game/sysmsg/SysMsgCtrl.h"

#include <gmock/gmock.h>

#include "client/events/KnapsackEventType.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/FixErrorCode.h"
#include "client/game/common/QteType.h"
#include "protocolcommon/protocol/SysMsgMessages.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

TEST(SysMsgCtrlTest, OnlyForcedRemindersShowBeforeTheMainRoleArrives) {
  test::TestUi ui;
  // Without a controller even a forced reminder is lost, and it does not turn up later.
  SysMsgCtrl::ErrorRemind("no controller", true);
  SysMsgCtrl ctrl;
  SysMsgCtrl::ErrorRemind("early");
  // An empty text shows nothing, forced or not.
  SysMsgCtrl::ErrorRemind("", true);
  SysMsgCtrl::ErrorRemind("forced", true);
  ctrl.Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  // The color markup is parsed, so the visible text is just the word inside it.
  SysMsgCtrl::ErrorRemind("{wordcolor;ff0000;late}");
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("forced", "late"));
  EXPECT_EQ(test::FindAll<XRichText>().size(), 2U);
}

TEST(SysMsgCtrlTest, TheFirstControllerServesTheNoticePortForTheSharedCode) {
  test::TestUi ui;
  NoticePort::Get().ShowErrorRemind("before", true);
  // With no controller to serve the port, the text goes to the error log instead of vanishing.
  EXPECT_THAT(ui.log.Errors(), ElementsAre(HasSubstr("before")));
  {
    SysMsgCtrl ctrl;
    {
      // A second controller neither takes the port nor leaves it unserved when it ends.
      const SysMsgCtrl duplicate;
    }
    NoticePort::Get().ShowErrorRemind("early");
    NoticePort::Get().ShowErrorRemind("forced", true);
    // Text at the top right needs no force flag, even though the main role has not arrived.
    NoticePort::Get().ShowTopRightText("top right");
    EXPECT_THAT(test::VisibleTexts(), ElementsAre("forced", "top right"));
  }
  // Drops the earlier error, so the list below can hold nothing but the one logged after the
  // controller's end.
  ui.log.Clear();
  NoticePort::Get().ShowTopRightText("after");
  EXPECT_THAT(ui.log.Errors(), ElementsAre(HasSubstr("after")));
}

TEST(SysMsgCtrlTest, NoticesMayOutliveTheController) {
  test::TestUi ui;
  {
    test::Notices notices;
    for (const char* text : {"a", "b"}) SysMsgCtrl::RollingEffect(text, GUNDONGYOUXIAN::SYSTEM_TYPE);
  }
  // A one-letter text crosses the marquee in under six seconds. The end of "a" therefore falls
  // into this run, with its controller gone, and must not start "b".
  ui.RunFor(7, 0.25);
  EXPECT_FALSE(test::ShowsText("b"));
}

TEST(SysMsgCtrlTest, SendsCommandsAndTheOutcomesOfQuickTimeEvents) {
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::Notices notices;
  SysMsgCtrl::SendGmCommand("additem", "5 1");
  const auto commands = server.Take<CSGMCommand>();
  ASSERT_EQ(commands.size(), 1U);
  EXPECT_EQ(commands[0].type + ":" + commands[0].command, "additem:5 1");
  EXPECT_TRUE(ui.log.Contains("type:additem  command:5 1"));

  // A failure shows "Miss", a success a text of its kind, and a success of the invalid kind
  // nothing. All four are sent all the same, which is why there are three notices and four
  // outcomes.
  SysMsgCtrl::SendQTEReq(QteType::QTE_TYPE_GUILD_PARTY, 0);
  SysMsgCtrl::SendQTEReq(QteType::QTE_TYPE_INVALID, 1);
  SysMsgCtrl::SendQTEReq(QteType::QTE_TYPE_JILIAN, 1);
  SysMsgCtrl::SendQTEReq(QteType::QTE_TYPE_GUILD_PARTY, 1);
  EXPECT_THAT(notices.Shown(), ElementsAre("Miss", HasSubstr("祭炼"), HasSubstr("畅饮")));
  std::vector<std::pair<int, int>> outcomes;
  for (const auto& sent : server.Take<CSQTEReq>()) outcomes.emplace_back(sent.qte_type, sent.qte_result);
  EXPECT_THAT(outcomes, ElementsAre(FieldsAre(2, 0), FieldsAre(0, 1), FieldsAre(1, 1), FieldsAre(2, 1)));
}

TEST(SysMsgCtrlTest, AShortageIsAnEventAndAnyOtherResultCodeAReminder) {
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::Notices notices;
  SysMsgCtrl& ctrl = *SysMsgCtrl::Instance;
  std::vector<int> lacking;
  ctrl.Bind(KnapsackEventType::KNAPSACK_LECK_ITEM, [&](int item_id) { lacking.push_back(item_id); });
  // Missing coins fire the event with the coin's item id. The gold code leaves no trace in either
  // list, 110 has a text, and 77 has none, so its number is shown.
  for (const int code : {FIX_ERROR_CODE::EN_COIN_NOT_ENOUGH, FIX_ERROR_CODE::EN_GOLD_NOT_ENOUGH, 110, 77}) {
    server.Push(SCNoticeNumAck{.result = code});
  }
  server.Push(SCNoticeNumStr{.notice_numstr = "活动尚未开启"});
  EXPECT_THAT(lacking, ElementsAre(COMMON_CONSTS::VIRTUAL_ITEM_COIN));
  EXPECT_THAT(notices.Shown(), ElementsAre("背包空间不足", "77", "活动尚未开启"));
}

}  // namespace
}  // namespace ostrel
