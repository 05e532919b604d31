// The join requests: accept and refuse through one dialog, refuse all, the ages, and the recruitment window.

#include "client/game/guild/pages/GuildJoinReqPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/pages/GuildRecruitView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/NumKeypad.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Drives the guild's join-request page and its recruitment window from both ends: server messages
// are pushed in, buttons are tapped by their text, and the client messages that follow are taken
// out and compared. Taking a message type empties its queue, so the fixture's Open ends by
// discarding the list requests made so far, and later counts start from zero. The age text is a
// plain static function and is tested without the fixture.
class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

// The object id is ten times the role id, so a message that confused the two would show:
// Request(1, ...) has role id 1 and object id 10.
GuildApplication Request(int32_t role_id, std::string name, int32_t level) {
  return {.role_id = role_id, .obj_id = role_id * 10, .level = level, .role_name = std::move(name)};
}

class GuildJoinReqPageTest : public testing::Test {
 protected:
  GuildJoinReqPageTest() { role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7; }
  // The list is pushed before the view opens, and the last line drops the list requests sent while
  // opening; left in the queue, they would be counted by the SizeIs checks.
  void Open(std::vector<GuildApplication> requests) {
    server.Push(SCJoinGuildReqList{.join_req_list = std::move(requests)});
    View().Open(TabIndex::guild_join_req_list);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
    server.Take<CSJoinGuildReqInfo>();
  }
  GuildView& View() { return *guild.GetView(); }
  void Press(const std::string& label) {
    Tap(FindByText(label));
    ui.RunFor(0.1);
  }

  // Members are destroyed in reverse order, so the guild controller goes first, while the UI,
  // server and role declared above it still exist.
  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  ReadyRole role;
  FakeItems items;
  GuildCtrl guild;
};

TEST_F(GuildJoinReqPageTest, ARowIsAcceptedOrRefusedAndTheListAskedAgain) {
  Open({Request(1, "阿青", 40)});
  Press("阿青");
  Press("通过");
  EXPECT_THAT(
      server.Take<CSGuildAuditingResult>(),
      ElementsAre(AllOf(Field(&CSGuildAuditingResult::obj_id, 10), Field(&CSGuildAuditingResult::result, 1),
                        Field(&CSGuildAuditingResult::role_id, 1))));
  // One answer asks for the list once, and this Take also empties the queue.
  EXPECT_THAT(server.Take<CSJoinGuildReqInfo>(), SizeIs(1));
  // No shorter list has been pushed, so the row is still there for a second tap.
  Press("阿青");
  Press("拒绝");
  EXPECT_THAT(server.Take<CSGuildAuditingResult>(), ElementsAre(Field(&CSGuildAuditingResult::result, 0)));
}

// The recruitment settings read as words beside their marks, a mark and its word shown or hidden together.
TEST_F(GuildJoinReqPageTest, TheRecruitSettingsReadInWords) {
  struct Case {
    uint8_t result;
    uint32_t need_power;
    bool no_limit, no_review;
  };
  Open({Request(1, "阿青", 40)});
  // Limits the text searches to this page, so that the same words elsewhere in the scene do not
  // count.
  const Node& page = View().ui.Layout("layout_guild_join_req");
  // Result 1 with power 0 shows both words; result 0 with power 5000 hides both and shows the
  // number instead.
  for (const Case& c : {Case{1, 0, true, true}, Case{0, 5000, false, false}}) {
    server.Push(SCJoinHandleResult{.result = c.result, .need_power = c.need_power});
    ui.RunFor(0.2);
    EXPECT_EQ(ShowsText("无限制", &page), c.no_limit) << c.need_power;
    EXPECT_EQ(ShowsText("免审核", &page), c.no_review) << int{c.result};
    EXPECT_EQ(ShowsText("5000", &page), c.need_power == 5000);
  }
}

// The request's age, the last column, stands in the list under its heading.
TEST_F(GuildJoinReqPageTest, TheAgeColumnStandsInTheListUnderItsHeading) {
  Open({Request(1, "阿青", 40)});
  GuildJoinReqPage* page = View().GetPagePart<GuildJoinReqPage>();
  // The pointers are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(page != nullptr && page->GetJoinReqList() != nullptr);
  const auto rows = page->GetJoinReqList()->GetAllItems();
  ASSERT_FALSE(rows.empty());
  const Rect age = ScreenBox(rows.front()->ui.Get("lbl_req_time"));
  EXPECT_TRUE(BoxLiesWithin(age, ScreenBox(*page->GetJoinReqList()->GetView())));
  const NodePtr heading = FindByText("申请时间", &View().ui.Layout("layout_guild_join_req"));
  ASSERT_NE(heading, nullptr);
  EXPECT_NEAR(ScreenBox(*heading).center().x, age.center().x, 2);
  EXPECT_TRUE(BoxLiesWithin(ScreenBox(*heading), ScreenBox(View().ui.Get("layout_common_frame"))));
}

// Roles 1, 2 and 3 have levels 40, 20 and 30, so rising level gives the order 2, 3, 1; ElementsAre
// checks the order as well as the content.
TEST_F(GuildJoinReqPageTest, RefuseAllRefusesEveryRequestLowestLevelFirst) {
  Open({Request(1, "阿青", 40), Request(2, "白羽", 20), Request(3, "赤焰", 30)});
  Press("全部拒绝");
  EXPECT_TRUE(ShowsText(Language::Text("Guild", "RefuseAllAlert")));
  Press(Language::Text("Common", "Confirm"));
  EXPECT_THAT(server.Take<CSGuildAuditingResult>(), ElementsAre(Field(&CSGuildAuditingResult::role_id, 2),
                                                                Field(&CSGuildAuditingResult::role_id, 3),
                                                                Field(&CSGuildAuditingResult::role_id, 1)));
  EXPECT_THAT(server.Take<CSJoinGuildReqInfo>(), SizeIs(3));
}

TEST_F(GuildJoinReqPageTest, RefuseAllWithoutRequestsSendsNothing) {
  Open({});
  Press("全部拒绝");
  // The dialog opens even for an empty list, and confirming it must send no answer.
  Press(Language::Text("Common", "Confirm"));
  EXPECT_THAT(server.Take<CSGuildAuditingResult>(), IsEmpty());
}

// Ten days are capped at 7; 3 hours 50 minutes keep the 3 whole hours; 59 seconds are 0 minutes,
// and so is a negative age.
TEST(GuildJoinReqAgeTest, AgesAreInDaysHoursOrMinutes) {
  EXPECT_EQ(GuildJoinReqListItem::AgeText(10 * 86400), Language::Format("Guild", "ApplyTimeDay", 7));
  EXPECT_EQ(GuildJoinReqListItem::AgeText(3 * 3600 + 50 * 60), Language::Format("Guild", "ApplyTimeHour", 3));
  EXPECT_EQ(GuildJoinReqListItem::AgeText(59), Language::Format("Guild", "ApplyTimeMin", 0));
  EXPECT_EQ(GuildJoinReqListItem::AgeText(-30), Language::Format("Guild", "ApplyTimeMin", 0));
}

TEST_F(GuildJoinReqPageTest, TheRecruitWindowSendsItsTickAndPower) {
  server.Push(SCJoinHandleResult{.result = 0, .need_power = 0});
  Open({});
  // A required power of 0 leaves the label empty rather than showing a zero.
  EXPECT_EQ(View().ui.Text("lbl_need_power").getString(), "");
  Press("招募设置");
  // The cast is not checked at run time: it holds while GetRecruitView returns a GuildRecruitView.
  auto* recruit = static_cast<GuildRecruitView*>(guild.GetRecruitView());
  ui.FinishLoading(*recruit);
  ui.RunFor(0.1);
  EXPECT_EQ(recruit->ui.Text("lbl_recruit_power").getString(), Language::Text("Guild", "needPowerAlert"));
  // The pushed result was 0, so one click turns the tick on and the saved message carries 1.
  recruit->onClickCheck();
  recruit->OnNumCallBack(5000);
  Tap(recruit->ui.Button("btn_recruit_save"));
  EXPECT_THAT(server.Take<CSSetJoinHandle>(), ElementsAre(AllOf(Field(&CSSetJoinHandle::result, 1),
                                                                Field(&CSSetJoinHandle::need_power, 5000u))));
  EXPECT_FALSE(recruit->IsOpen());
}

}  // namespace
}  // namespace ostrel::test
