// The society controller against a fake server: requests, answers, the marriage request and a fake window.

#include "client/game/society/SocietyCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/society/TraceDlgView.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "client/systool/FrameClock.h"
#include "support/Bytes.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using enum SOCIETY_RELATION_TYPE;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Writes down what the controller asks of its window.
struct FakeWindow : SocietyWindow {
  // A call without an index is written down as 0, the same as an explicit 0.
  void Open(std::optional<int> index) override { opened.push_back(index.value_or(0)); }
  // One record for each tab, index and key joined: tabs 0 and 4 with the key "all" give "0:all"
  // and "4:all".
  void FlushTabs(const std::vector<int>& indexes, std::string_view key) override {
    for (int index : indexes) flushed.push_back(std::to_string(index) + ":" + std::string(key));
  }
  int GetShowIndex() const override { return shown; }
  void OnFlushApplyListView() override { ++apply_redraws; }

  std::vector<int> opened;
  std::vector<std::string> flushed;
  // -1 matches no tab, so the controller sees no list on show until a test sets one.
  int shown = -1;
  int apply_redraws = 0;
};

class SocietyCtrlTest : public testing::Test {
 protected:
  test::TestUi ui;
  test::ConnectedGameServer server;
  // Set when the controller calls the factory below, and owned by the controller from then on. It
  // stands before ctrl because members are initialized in order: placed after it, the nullptr
  // would wipe out a pointer set during ctrl's construction.
  FakeWindow* window = nullptr;
  SocietyCtrl ctrl{[this] {
    auto made = std::make_unique<FakeWindow>();
    window = made.get();
    return made;
  }};
};

TEST_F(SocietyCtrlTest, TheRoleMenuReachesTheListsThroughThePort) {
  // Goes through the port's global access, not through ctrl, so it also shows that the fixture's
  // controller is the one behind the port.
  SocietyPort::Get().AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE::DEL, BLACKLIST, 42, "风清扬");
  EXPECT_THAT(server.Take<CSAddOrDelSomeOne>(),
              ElementsAre(testing::AllOf(
                  Field(&CSAddOrDelSomeOne::opt_type, SOCIETY_OPERATE_TYPE::DEL),
                  Field(&CSAddOrDelSomeOne::relate_column, BLACKLIST), Field(&CSAddOrDelSomeOne::role_id, 42),
                  Field(&CSAddOrDelSomeOne::role_name, "风清扬"), Field(&CSAddOrDelSomeOne::is_notice, 0))));
}

TEST_F(SocietyCtrlTest, SuggestionsAreAskedForAtMostOnceInThreeSeconds) {
  ctrl.OnGetFriendRecommend();
  ctrl.OnGetFriendRecommend();
  ui.RunFor(2.9);
  // Still within three seconds of the first request, so three calls have led to a single message;
  // at 3.1 seconds the next one goes through.
  ctrl.OnGetFriendRecommend();
  EXPECT_THAT(server.Take<CSGetFriendRecommend>(),
              ElementsAre(testing::AllOf(Field(&CSGetFriendRecommend::nMaxCount, 12),
                                         Field(&CSGetFriendRecommend::nMinLv, -5),
                                         Field(&CSGetFriendRecommend::nMaxLv, 15))));
  ui.RunFor(0.2);
  ctrl.OnGetFriendRecommend();
  // Take has already removed the first request, so one message here means one new request.
  EXPECT_THAT(server.Take<CSGetFriendRecommend>(), SizeIs(1));
}

TEST_F(SocietyCtrlTest, AnApplicationJoinsTheSuggestionsOnceAndANewFriendRedrawsThemAtOnce) {
  const SCAddSomeOneWaitAgree application{.self_id = 7, .self_name = "林诗音", .level = 28, .prof = 2};
  server.Push(application);
  // The same role id twice must leave one entry in the list, not two.
  server.Push(application);
  EXPECT_THAT(ctrl.Data().GetApplyListData(), ElementsAre(Field(&ApplyEntry::name, "林诗音")));

  window->shown = TabIndex::society_apply_list;
  // Drops the tab refreshes noted so far, so the checks below see only those of the new friend.
  window->flushed.clear();
  server.Push(SCAddOrDelNeedInfo{.op_type = SOCIETY_OPERATE_TYPE::ADD,
                                 .relate_column = FRIEND,
                                 .role_id = 7,
                                 .is_online = 1,
                                 .opposite_info = {.name = "林诗音", .prof = 2, .level = 28}});
  EXPECT_TRUE(ctrl.Data().IsMyFriend(7));
  // This counter is not cleared above, so 1 also shows that the two applications redrew nothing
  // while no tab was on show.
  EXPECT_EQ(window->apply_redraws, 1);
  EXPECT_THAT(window->flushed, testing::Contains("0:tab_text"));
  EXPECT_THAT(window->flushed, testing::Contains("4:all"));
}

TEST_F(SocietyCtrlTest, TheLatestMarriageRequestIsTheOneAnsweredAndItsNameStaysText) {
  ctrl.CreateMarryTips();  // Nothing has come yet.
  EXPECT_EQ(ctrl.GetMarryAlert(), nullptr);
  server.Push(SCRequestMarry{.role_id = 5, .role_name = "first"});
  // Replaces the request of role 5. The name looks like rich-text markup and has to appear letter
  // by letter instead of being read as a colour command.
  server.Push(SCRequestMarry{.role_id = 6, .role_name = "{wordcolor;ff0000;x}"});
  ctrl.CreateMarryTips();
  ASSERT_NE(ctrl.GetMarryAlert(), nullptr);
  EXPECT_THAT(test::VisibleTexts(), testing::Contains(HasSubstr("{wordcolor;ff0000;x}")));
  ctrl.GetMarryAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSReplyMarry>(), ElementsAre(testing::AllOf(Field(&CSReplyMarry::reply_result, 1),
                                                                      Field(&CSReplyMarry::role_id, 6))));
  // No new request has come since the acceptance, yet the dialog can be made again, and Cancel
  // sends an answer with 0 for refusal.
  ctrl.CreateMarryTips();
  ctrl.GetMarryAlert()->OnClickCancel();
  EXPECT_THAT(server.Take<CSReplyMarry>(), ElementsAre(Field(&CSReplyMarry::reply_result, 0)));
}

TEST_F(SocietyCtrlTest, TheTraceDialogsOkRunsItsCallbackAndStaysOpen) {
  int pressed = 0;
  // The callback refers to the local counter, which outlives the presses made in this test.
  ctrl.OpenTraceDlgView({.name = "风清扬",
                         .map_name = "新手村",
                         .pos_x = 62,
                         .pos_y = 48,
                         .index = 1,
                         .btn_1_name = "前往",
                         .call_back_1 = [&] { ++pressed; }});
  TraceDlgView& dialog = *ctrl.GetTraceDlgView();
  // Loading has to finish and a frame has to pass before the dialog's texts and buttons are looked
  // up.
  ui.FinishLoading(dialog);
  ui.Step();
  EXPECT_THAT(test::VisibleTexts(), testing::IsSupersetOf({"风清扬", "新手村", "62:48", "前往"}));
  test::Tap(dialog.ui.Get("btn_ok"));
  EXPECT_EQ(pressed, 1);
  // With a callback given, OK leaves the closing to others; Cancel closes the dialog itself.
  EXPECT_TRUE(dialog.IsOpen());
  test::Tap(dialog.ui.Get("btn_cancel"));
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(SocietyCtrlTest, ASeekShowsWhereThePlayerStandsWhenItsAnswerComesAndOnlyThen) {
  const SCGetTraceInfo answer{
      .role_id = 7, .name = "风清扬", .scene_id = 1, .scene_name = "新手村", .pos_x = 62, .pos_y = 32};
  server.Push(answer);  // A trace of the society window's own: kept, not shown.
  // The dialog object exists before it is first opened, so its state can be asked here.
  EXPECT_FALSE(ctrl.GetTraceDlgView()->IsOpen());
  ctrl.SeekPlayer("风清扬");
  EXPECT_THAT(server.Take<CSTracePlayer>(), ElementsAre(Field(&CSTracePlayer::beTraced_name, "风清扬")));
  // The seek was made by name, and this name differs, so the answer is passed over and the seek
  // goes on waiting.
  server.Push(SCGetTraceInfo{.role_id = 8, .name = "苏小妹"});  // Another's answer.
  EXPECT_FALSE(ctrl.GetTraceDlgView()->IsOpen());
  server.Push(answer);
  TraceDlgView& dialog = *ctrl.GetTraceDlgView();
  ASSERT_TRUE(dialog.IsOpen());
  ui.FinishLoading(dialog);
  ui.Step();
  EXPECT_THAT(test::VisibleTexts(), testing::IsSupersetOf({"风清扬", "新手村", "62:32", "确定"}));
  test::Tap(dialog.ui.Get("btn_ok"));
  // No callback of the caller's is involved here, and OK closes the dialog, unlike in the test
  // above.
  EXPECT_FALSE(dialog.IsOpen());
  // The first matching answer used up the seek, so the same answer again is treated like one
  // nobody asked for.
  server.Push(answer);
  EXPECT_FALSE(dialog.IsOpen()) << "the seek was answered";
}

TEST_F(SocietyCtrlTest, AListWhoseCountOutrunsItsBytesIsDroppedAndChangesNothing) {
  // A good list goes in first: with one friend in place, a dropped message can be told from one
  // that emptied the list.
  server.Push(
      SCGetRelationshipList{.relation_info_list = {{.type = FRIEND, .role_id = 1, .name = "a", .prof = 1}}});
  ASSERT_THAT(ctrl.Data().GetFriendList(), SizeIs(1));
  // Both messages carry a list of relations, so the same short bytes are tried on each; the count
  // promises more entries than the bytes can hold.
  for (const uint16_t type : {SCGetRelationshipList::MSG_TYPE, SCIssueUpdateRelationList::MSG_TYPE}) {
    server.PushBytes(type, test::Bytes("ff ff ff 7f 01"));
  }
  server.PushBytes(SCGetDeadRecordList::MSG_TYPE, test::Bytes("ff 01"));
  // Had a bad list been taken in part, or the old one cleared before reading, the size would no
  // longer be 1.
  EXPECT_THAT(ctrl.Data().GetFriendList(), SizeIs(1));
  EXPECT_TRUE(ui.log.Contains("short or malformed message dropped"));
}

}  // namespace
}  // namespace ostrel
