// The events page: the arrows over pages 1 to 9, the rows of the page shown, and dates on the server's
// calendar whatever the device's zone.

#include "client/game/guild/pages/GuildEventsPage.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/DeviceTimeZone.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// 2026-03-01 00:30 at UTC+8, a mini time: still February at UTC and in zones behind it.
constexpr int32_t MARCH_FIRST = 1772296200 - 1262275200;

class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

class GuildEventsPageTest : public testing::Test {
 protected:
  GuildEventsPageTest() { role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7; }
  // Takes away the event requests made while the page opens, so a test counts only those its own
  // arrow taps cause.
  void Open() {
    View().Open(TabIndex::guild_events);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
    server.Take<CSGetGuildEvents>();
  }
  GuildView& View() { return *guild.GetView(); }
  void Arrow(const char* name) {
    Tap(View().ui.Button(name));
    ui.RunFor(0.1);
  }
  std::string PageLabel() { return View().ui.Text("lbl_events_page").getString(); }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeItems items;
  GuildCtrl guild;
};

// Going right from page 1 asks for pages 2 to 9, which makes eight requests. At either end the
// arrow neither moves the page nor asks the server.
TEST_F(GuildEventsPageTest, TheArrowsStayWithinPagesOneToNine) {
  Open();
  EXPECT_EQ(PageLabel(), "1 / 9");
  Arrow("img_left");
  EXPECT_THAT(server.Take<CSGetGuildEvents>(), IsEmpty());
  for (int page = 2; page <= 9; ++page) Arrow("img_right");
  EXPECT_EQ(PageLabel(), "9 / 9");
  const auto asked = server.Take<CSGetGuildEvents>();
  ASSERT_EQ(asked.size(), 8u);
  EXPECT_EQ(asked.back().page_index, 9);
  EXPECT_EQ(asked.back().page_item_count, 12);
  Arrow("img_right");
  EXPECT_THAT(server.Take<CSGetGuildEvents>(), IsEmpty());
}

// Turning the page only sends a request. The old rows stay until the reply for the page now shown
// arrives, so the list is not blank in between.
TEST_F(GuildEventsPageTest, RowsChangeOnlyWhenThePageShownArrives) {
  Open();
  server.Push(SCGuildEventList{.page_index = 1, .record_list = {{MARCH_FIRST, "第一页"}}});
  ui.RunFor(0.1);
  EXPECT_TRUE(ShowsText("第一页"));
  Arrow("img_right");
  EXPECT_TRUE(ShowsText("第一页"));
  // The colour markup must not reach the screen: the row is found by its bare text.
  server.Push(SCGuildEventList{.page_index = 2, .record_list = {{MARCH_FIRST, "{color;ff0000;第二页}"}}});
  ui.RunFor(0.1);
  EXPECT_TRUE(ShowsText("第二页"));
  EXPECT_FALSE(ShowsText("第一页"));
}

TEST_F(GuildEventsPageTest, DatesFollowTheServerCalendarNotTheDevice) {
  // In these zone strings the sign is reversed: XYZ11 is eleven hours behind UTC and ABC-3 three
  // hours ahead. The date has to be the same in each.
  for (const char* zone : {"UTC0", "XYZ11", "ABC-3"}) {
    DeviceTimeZone device(zone);
    EXPECT_EQ(EventsListItem::DateText(MARCH_FIRST), "2026-03-01 00:30") << zone;
  }
  // With an offset of 0 the same moment is eight hours earlier, which falls in February. The
  // setting is shared by the whole process, so it is put back to 8 afterwards for later tests.
  GLOBAL_CONFIG.param_list.Set("server_utc_offset_hours", 0);
  EXPECT_EQ(EventsListItem::DateText(MARCH_FIRST), "2026-02-28 16:30");
  GLOBAL_CONFIG.param_list.Set("server_utc_offset_hours", 8);
}

}  // namespace
}  // namespace ostrel::test
