// The member page: the online-only filter, the offline ages, and the role menu by the player's position.

#include "client/game/guild/pages/GuildMemberPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

// Checks the guild's member page as players of different positions see it. Enter gives the player
// a position, pushes a list of three members and opens the page; the player's own entity id equals
// this role id, which marks the first row as the player's own. The tests then tick the online-only
// box, push a change for one member or tap a row, and read the rows, the menu and the sent
// message. Enter may be called again in one test once the view has been closed.
constexpr uint32_t SELF_ID = 100;

class ReadyRole : public FakeRole {
 public:
  // Constantly true, so a check for loaded role data does not hold the page back.
  bool RoleInfoIsOk() const override { return true; }
};

GuildMember Member(uint32_t role_id, std::string name, uint8_t online, uint8_t position = 1) {
  return {.is_online = online,
          .role_id = role_id,
          .obj_id = role_id * 10,
          .level = 50,
          .prof = 1,
          .position = position,
          .name = std::move(name),
          .donate_degree = 12};
}

// Menu entries are looked up by their row in the CustomMenuList texts, so the tests name them by
// number: 35 is to expel and 36 to appoint.
std::string MenuText(int row) {
  return Language::Text("Common", "CustomMenuList", row);
}

class GuildMemberPageTest : public testing::Test {
 protected:
  GuildMemberPageTest() {
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7;
    role.attrs[OBJ_ATTR::ENTITY_ID] = SELF_ID;
  }
  void Enter(int position) {
    // The mask holds one bit per position: position 2 would give 1 << 2 = 4. The attribute is
    // stored as a double, which holds a single bit exactly.
    role.attrs[OBJ_ATTR::ACTOR_SOCIAL_MASK] = static_cast<double>(1ULL << position);
    // The player's own entry repeats the position given in the mask, and is the only one of the
    // three that is online.
    server.Push(SCGuildMemberList{
        .list = {Member(SELF_ID, "自己", 1, position), Member(1, "阿青", 0), Member(2, "白羽", 0)}});
    View().Open(TabIndex::guild_member);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  GuildView& View() { return *guild.GetView(); }
  void TapRow(const std::string& name) {
    Tap(FindByText(name));
    ui.RunFor(0.2);
  }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeItems items;
  GuildCtrl guild;
  UiInstanceMgr popups;
};

// The ticks the box draws: none until it is ticked.
size_t TicksShown(const Node& box) {
  size_t shown = 0;
  for (const auto& image : FindAll<XImage>(&box)) {
    // The tick is recognised by its texture, so the other images of the box are not counted.
    if (image->getTexturePath().ends_with("common/033.png")) ++shown;
  }
  return shown;
}

TEST_F(GuildMemberPageTest, TheOnlineOnlyBoxLeavesTheOwnRowAlone) {
  Enter(SOCIAL_MASK_DEF::GUILD_COMMON);
  EXPECT_TRUE(ShowsText("阿青"));
  EXPECT_EQ(TicksShown(View().ui.Layout("layout_show_online_member")), 0U)
      << "unticked, the box shows no tick";
  Tap(View().ui.Layout("layout_show_online_member"));
  ui.RunFor(0.1);
  EXPECT_EQ(TicksShown(View().ui.Layout("layout_show_online_member")), 1U);
  // The own member is online and stays; the other two are offline and go.
  EXPECT_TRUE(ShowsText("自己"));
  EXPECT_FALSE(ShowsText("阿青"));
  EXPECT_FALSE(ShowsText("白羽"));
}

// Each column of a row stands in the list, under its heading: the state, the widest column, is not cut at
// the list's edge.
TEST_F(GuildMemberPageTest, EveryColumnStandsInTheListUnderItsHeading) {
  Enter(SOCIAL_MASK_DEF::GUILD_COMMON);
  GuildMemberPage* page = View().GetPagePart<GuildMemberPage>();
  ASSERT_TRUE(page != nullptr && page->GetMemberList() != nullptr);
  const Rect list = ScreenBox(*page->GetMemberList()->GetView());
  MemberListItem* row = nullptr;
  for (MemberListItem* item : page->GetMemberList()->GetAllItems()) {
    // A row item can have no data, so that is tested before its name is read. The search goes by
    // name, which keeps the test independent of the row order.
    if (item->Data() != nullptr && item->Data()->name == "阿青") row = item;
  }
  ASSERT_NE(row, nullptr);
  struct Column {
    const char* label;
    const char* heading;
  };
  for (const Column& column : {Column{"lbl_member_name", "名字"}, Column{"lbl_member_level", "等级"},
                               Column{"lbl_member_prof", "职业"}, Column{"lbl_member_donate", "贡献"},
                               Column{"lbl_member_position", "职位"}, Column{"rich_member_state", "状态"}}) {
    const Rect cell = ScreenBox(row->ui.Get(column.label));
    EXPECT_TRUE(BoxLiesWithin(cell, list)) << column.label;
    // The heading is searched for within the member layout, as the same word may stand elsewhere
    // in the view.
    const NodePtr heading = FindByText(column.heading, &View().ui.Layout("layout_guild_member"));
    ASSERT_NE(heading, nullptr) << column.heading;
    // Heading and cell are compared by their centres, so their widths may differ; a shift of more
    // than 2 fails.
    EXPECT_NEAR(ScreenBox(*heading).center().x, cell.center().x, 2) << column.heading;
  }
}

// A member's change from the server redraws its row: the state, the level and the position name; the
// online-only box then lists the member who came online.
TEST_F(GuildMemberPageTest, AMembersChangeRedrawsItsRow) {
  Enter(SOCIAL_MASK_DEF::GUILD_COMMON);
  GuildMemberPage* page = View().GetPagePart<GuildMemberPage>();
  ASSERT_TRUE(page != nullptr && page->GetMemberList() != nullptr);
  // The box is ticked first, so the member, offline until now, starts hidden and must be brought
  // back by the change alone.
  Tap(View().ui.Layout("layout_show_online_member"));
  ui.RunFor(0.1);
  EXPECT_FALSE(ShowsText("阿青"));
  // The change names the member by role id and carries no name, so the name searched for below has
  // to come from the list pushed earlier.
  server.Push(SCGuildMemberInfoChange{.is_online = 1,
                                      .role_id = 1,
                                      .level = 61,
                                      .contribution = 30,
                                      .position = SOCIAL_MASK_DEF::GUILD_ELITE});
  ui.RunFor(0.1);
  // The row is looked up after the change because it had no place in the filtered list before.
  MemberListItem* row = nullptr;
  for (MemberListItem* item : page->GetMemberList()->GetAllItems()) {
    if (item->Data() != nullptr && item->Data()->name == "阿青") row = item;
  }
  ASSERT_NE(row, nullptr) << "online now, the member is listed under the ticked box";
  EXPECT_EQ(TextOf(row->ui.Get("lbl_member_level")), "61");
  EXPECT_EQ(TextOf(row->ui.Get("lbl_member_position")),
            Language::Text("Guild", "PositionName", SOCIAL_MASK_DEF::GUILD_ELITE));
  // Only a part is compared, since a rich text can hold markup around the word.
  EXPECT_THAT(TextOf(row->ui.Get("rich_member_state")),
              testing::HasSubstr(Language::Text("Guild", "Online")));
}

// 10 days are cut to 7; 2 days and 5 seconds give 2 days; 5 hours and 30 seconds give 5 hours.
// Less than an hour, such as 20 minutes, gives a fixed text without a number, and a negative time
// gives the same.
TEST_F(GuildMemberPageTest, OfflineAgesAreCappedAtAWeek) {
  struct Case {
    double seconds;
    std::string expected;
  };
  const std::string day = Language::Text("Guild", "Day");
  const std::string hour = Language::Text("Guild", "Hour");
  for (const Case& c : {Case{10 * 86400.0, Language::Format("Guild", "OffLineTime", 7) + day},
                        Case{2 * 86400.0 + 5, Language::Format("Guild", "OffLineTime", 2) + day},
                        Case{5 * 3600.0 + 30, Language::Format("Guild", "OffLineTime", 5) + hour},
                        Case{20 * 60.0, Language::Text("Guild", "MinOffLineTime")},
                        Case{-100, Language::Text("Guild", "MinOffLineTime")}}) {
    EXPECT_EQ(MemberListItem::OfflineText(c.seconds), c.expected) << c.seconds;
  }
}

TEST_F(GuildMemberPageTest, TheOwnRowOpensNoMenu) {
  // The leader has the longest menu, so its absence here is due to the row and not to the
  // position.
  Enter(SOCIAL_MASK_DEF::GUILD_LEADER);
  TapRow("自己");
  EXPECT_FALSE(ShowsText(MenuText(0)));
}

// A common member gets neither expel nor appoint, the assistant leader gets expel, and the leader
// gets both. Five further entries are expected at each of the three positions.
TEST_F(GuildMemberPageTest, TheMenuGrowsWithThePlayersPosition) {
  struct Case {
    int position;
    bool expel, appoint;
  };
  for (const Case& c : {Case{SOCIAL_MASK_DEF::GUILD_COMMON, false, false},
                        Case{SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER, true, false},
                        Case{SOCIAL_MASK_DEF::GUILD_LEADER, true, true}}) {
    // Adds the position to a failure message, which would otherwise not tell which round failed.
    SCOPED_TRACE(c.position);
    Enter(c.position);
    TapRow("阿青");
    for (const int row : {0, 3, 4, 5, 6}) EXPECT_TRUE(ShowsText(MenuText(row))) << row;
    EXPECT_EQ(ShowsText(MenuText(35)), c.expel);
    EXPECT_EQ(ShowsText(MenuText(36)), c.appoint);
    if (c.appoint) {
      // Appointing opens a second list: entry 37 is shown there, and entry 38 makes the member an
      // assistant leader.
      Tap(FindByText(MenuText(36)));
      ui.RunFor(0.2);
      EXPECT_TRUE(ShowsText(MenuText(37)));
      Tap(FindByText(MenuText(38)));
      ui.RunFor(0.2);
      const auto sent = server.Take<CSGuildPositionChange>();
      // Guards the read of the first element; a failure here ends the whole test and not just this
      // round.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].role_id, 1);
      EXPECT_EQ(sent[0].position, SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER);
    }
    // The view is closed so that the next Enter opens it under the new position.
    View().Close();
    ui.RunFor(0.1);
  }
}

}  // namespace
}  // namespace ostrel::test
