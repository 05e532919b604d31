/*
 * Drives the guild window against a fake server and role, checking which tabs and pages it shows,
 * what it requests and how it reacts to pushes. Most tests set the guild id, open a page through
 * the fixture, then push a message or change an attribute and let the interface run briefly before
 * looking. `Take` collects the requests sent so far, so the order of the checks matters. Page
 * hooks record their calls as text, which lets build, refresh and release order be compared in one
 * string. The depot test at the end builds its own objects because it needs real item data.
 */
#include "client/game/guild/GuildView.h"

#include <gmock/gmock.h>

#include <cmath>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Links.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "engine/AnimateSprite.h"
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
using testing::IsSupersetOf;
using testing::Not;
using testing::SizeIs;

// Reports the role's information as complete from the start, so no test has to deliver it first.
class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

class GuildViewTest : public testing::Test {
 protected:
  GuildView& View() { return *guild.GetView(); }
  // With no page given, the window picks its own default. Loading is finished and 0.1 s run, so
  // the page is built and its first refresh done before a test looks.
  void Open(std::optional<int> page = {}) {
    View().Open(page);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  // A tab that was never created counts as not shown, the same as a hidden one.
  bool TabShows(int page) {
    TabbarBtn* toggle = View().GetTabbar()->GetToggle(page);
    return toggle != nullptr && toggle->isVisible();
  }

  // Records which page hooks ran, in order.
  void Hook(int page) {
    // Each hook appends its name and page number, so building and refreshing page 6 reads
    // "init6;flush6;". A refresh whose parameters lack "all" is written with "?;" and so fails a
    // comparison that expects a full refresh.
    View().AddPageHooks(page, {.init = {[this, page] { calls += "init" + std::to_string(page) + ";"; }},
                               .flush = {[this, page](const FlushParams& params) {
                                 calls += "flush" + std::to_string(page) + (params.Has("all") ? ";" : "?;");
                               }},
                               .release = [this, page] { calls += "release" + std::to_string(page) + ";"; }});
  }
  // Empties the record as it returns it, so each comparison covers only the calls since the
  // previous one.
  std::string TakeCalls() { return std::exchange(calls, ""); }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeItems items;
  GuildCtrl guild;
  std::string calls;
};

// A link to a page that needs a guild falls back to the join list. The envelope page's own request
// must not go out, while the first events page and the guild list are each requested once.
TEST_F(GuildViewTest, WithoutAGuildALinkToAGuildPageShowsTheJoinList) {
  Open(TabIndex::guild_rob_red_envelope);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_join_list);
  ASSERT_NE(View().GetTabbar(), nullptr);
  EXPECT_EQ(View().GetTabbar()->GetCurSelectIndex(), TabIndex::guild_join_list);
  EXPECT_THAT(server.Take<CSGetGuildRedEnvelopeInfo>(), IsEmpty());
  EXPECT_THAT(server.Take<CSGetGuildEvents>(), ElementsAre(Field(&CSGetGuildEvents::page_index, 1)));
  EXPECT_THAT(server.Take<CSGetGuildList>(), SizeIs(1));
}

TEST_F(GuildViewTest, TabsFollowTheGuildIdAndMoveTheShownPage) {
  Open();
  EXPECT_TRUE(TabShows(TabIndex::guild_join_list));
  EXPECT_FALSE(TabShows(TabIndex::guild_info));

  // The guild id changes while the window is open, so the view has to react by itself. Tests that
  // start inside a guild write `attrs` before opening instead.
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 4);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_info);
  EXPECT_FALSE(TabShows(TabIndex::guild_join_list));
  for (const int page : {TabIndex::guild_info, TabIndex::guild_member, TabIndex::guild_list,
                         TabIndex::guild_events, TabIndex::guild_join_req_list}) {
    EXPECT_TRUE(TabShows(page)) << page;
  }

  // Leaves the guild from a page other than the default, to show that a member-only page gives way
  // to the join list.
  View().ChangeToIndex(TabIndex::guild_member);
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSGetGuildMemberList>(), SizeIs(1));
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 0);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_join_list);
}

TEST_F(GuildViewTest, TheCreationBuildAndAddMemberTabsNeverShow) {
  // The rule is checked directly, without and with a guild, and then again on the tabs of an
  // opened window.
  for (const int guild_id : {0, 4}) {
    for (const int page : {TabIndex::guild_create, TabIndex::guild_build, TabIndex::guild_add_member}) {
      EXPECT_FALSE(GuildView::IsTabShown(page, guild_id > 0)) << page;
    }
  }
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Open();
  for (const int page : {TabIndex::guild_create, TabIndex::guild_build, TabIndex::guild_add_member}) {
    EXPECT_FALSE(TabShows(page)) << page;
  }
}

TEST_F(GuildViewTest, ABenefitAreaShowsItsTipWhileTouched) {
  Open();
  auto& tips = View().ui.Layout("layout_join_guild_tips");
  EXPECT_FALSE(tips.isVisible());
  View().OnBtnTouch(1, XuiTouchEventType::Began);
  EXPECT_TRUE(tips.isVisible());
  View().OnBtnTouch(1, XuiTouchEventType::Ended);
  EXPECT_FALSE(tips.isVisible());
  // Both the press and the cancel of a key without a tip must pass harmlessly and leave the layout
  // hidden.
  View().OnBtnTouch(4, XuiTouchEventType::Began);  // No tip under that key.
  EXPECT_FALSE(tips.isVisible());
  View().OnBtnTouch(4, XuiTouchEventType::Canceled);
  EXPECT_FALSE(tips.isVisible());
}

TEST_F(GuildViewTest, AnInstanceEntryClosesTheWindowAndTheDefaultFollowsTheGuild) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Open(TabIndex::guild_events);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_events);
  // Entering an instance closes the window. The default becomes the info page because the role has
  // a guild, although the events page was the one showing.
  server.Push(SCGEnterFubenReq{});
  ui.RunFor(0.1);
  EXPECT_FALSE(View().IsOpen());
  EXPECT_EQ(View().def_index, TabIndex::guild_info);
}

TEST_F(GuildViewTest, PageHooksRunWhenThePageIsBuiltRefreshedAndReleased) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  // The join list is hooked too, though a member never sees it: it shows up only in the release
  // order at the end.
  for (const int page : {TabIndex::guild_join_list, TabIndex::guild_info, TabIndex::guild_list}) Hook(page);
  Open(TabIndex::guild_list);
  EXPECT_EQ(TakeCalls(), "init6;flush6;");
  View().ChangeToIndex(TabIndex::guild_info);
  ui.FinishLoading(View());
  server.Push(SCGuildDetailedInfo{.is_join_guild = 1, .info = GuildDetails{.guild_name = "飞刀门"}});
  ui.RunFor(0.1);
  // Showing the page and receiving the guild's details together give one refresh, not two.
  EXPECT_EQ(TakeCalls(), "init3;flush3;");

  // A contribution change refreshes the info page; another attribute does not.
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_CON, 30);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 30);
  ui.RunFor(0.1);
  EXPECT_EQ(TakeCalls(), "flush3;");

  View().Close();
  ui.RunFor(6);  // Released after five seconds: every page's release, the info page's first.
  // Page 1 is released although it was never built, so a release hook must cope with an `init`
  // that never ran.
  EXPECT_EQ(TakeCalls(), "release3;release6;release1;");
}

TEST_F(GuildViewTest, ACheckBoxStartsUntickedAndItsClickRefreshesItsPage) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Hook(TabIndex::guild_member);
  Open(TabIndex::guild_member);
  // Drops the calls made by opening, leaving only the refresh caused by the click to compare.
  TakeCalls();
  XLayout& parent = View().ui.Layout("layout_common_bg_1");
  View().CreateCheckBox("show_online_member", parent);
  EXPECT_FALSE(View().GetCheckBoxStatus("show_online_member"));
  View().OnClickSelectBoxHandler("show_online_member");
  ui.RunFor(0.1);
  EXPECT_TRUE(View().GetCheckBoxStatus("show_online_member"));
  EXPECT_EQ(TakeCalls(), "flush4;");
  // Creating a box under a name already in use resets its tick, so a rebuilt page starts with the
  // box unticked.
  View().CreateCheckBox("show_online_member", parent);  // Built afresh.
  EXPECT_FALSE(View().GetCheckBoxStatus("show_online_member"));
  // Clicking a name with no box creates no state: its status still reads false.
  View().OnClickSelectBoxHandler("no_such_box");
  EXPECT_FALSE(View().GetCheckBoxStatus("no_such_box"));
}

TEST_F(GuildViewTest, TheDialogShowsTheDefaultLabelsWhenNoneAreGiven) {
  Open();
  int answers = 0;
  View().ShowAlert(
      "甲", [&answers] { ++answers; }, {}, "通过", "拒绝");
  EXPECT_THAT(VisibleTexts(View().GetAlert()->GetRootNode()), IsSupersetOf({"甲", "通过", "拒绝"}));
  View().GetAlert()->OnClickOK();
  // The same dialog is reused, so labels from the first call must not linger when the second gives
  // none.
  View().ShowAlert("乙");
  EXPECT_THAT(VisibleTexts(View().GetAlert()->GetRootNode()), IsSupersetOf({"乙", "确定", "取消"}));
  EXPECT_THAT(VisibleTexts(View().GetAlert()->GetRootNode()), Not(testing::Contains("通过")));
  View().GetAlert()->OnClickOK();
  // The second OK leaves the count at 1, so the first call's callback was dropped along with its
  // labels.
  EXPECT_EQ(answers, 1);
}

TEST_F(GuildViewTest, ASuccessfulGrabPlaysTheEffectOnWhicheverPageShows) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Open(TabIndex::guild_events);
  server.Push(SCRobGuildEnvelopeResult{.result = 0});
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowEffect(), nullptr);
  EXPECT_THAT(server.Take<CSGetGuildRedEnvelopeInfo>(), IsEmpty());  // A failed grab asks nothing.
  // Success plays the effect at a fixed place even though the events page is showing, and asks for
  // the envelope information again.
  server.Push(SCRobGuildEnvelopeResult{.result = 1});
  ui.RunFor(0.1);
  ASSERT_NE(View().GetShowEffect(), nullptr);
  EXPECT_EQ(View().GetShowEffect()->getPosition(), (Vec2{498, 358}));
  EXPECT_THAT(server.Take<CSGetGuildRedEnvelopeInfo>(), SizeIs(1));
}

TEST_F(GuildViewTest, TheEventsPageAsksForThePageItLastShowed) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Open(TabIndex::guild_events);
  // Two requests for page 1 go out: one from opening the window, which also happens when the join
  // list shows, and one from showing the events page.
  EXPECT_THAT(server.Take<CSGetGuildEvents>(),
              ElementsAre(Field(&CSGetGuildEvents::page_index, 1), Field(&CSGetGuildEvents::page_index, 1)));
  // The chosen page lives in the view and survives a change of tab. Coming back sends a single
  // request, for page 3, since the window is not opened again.
  View().event_select_index = 3;
  View().ChangeToIndex(TabIndex::guild_info);
  View().ChangeToIndex(TabIndex::guild_events);
  EXPECT_THAT(server.Take<CSGetGuildEvents>(), ElementsAre(Field(&CSGetGuildEvents::page_index, 3)));
}

// A member's tabs all stand inside the window, where a tap reaches each of them.
TEST_F(GuildViewTest, EveryTabOfAMemberStandsInsideTheWindowAndATapReachesIt) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Open(TabIndex::guild_info);
  const Node& frame = View().ui.Get("layout_guild_frame");
  const Vec2 centre = ScreenCenterOf(frame);
  const Size size = frame.getContentSize();
  // Walks the whole range of page indexes and skips those without a visible tab, so it follows
  // whichever tabs a member has.
  for (int page = TabIndex::guild_info; page <= TabIndex::guild_join_req_list; ++page) {
    const TabbarBtn* tab = View().GetTabbar()->GetToggle(page);
    if (tab == nullptr || !tab->isVisible()) continue;
    const Vec2 at = ScreenCenterOf(*tab);
    // A tab's centre must be nearer to the frame's centre than half the frame's width, and
    // likewise for its height.
    EXPECT_LT(std::abs(at.x - centre.x), size.width / 2) << page;
    EXPECT_LT(std::abs(at.y - centre.y), size.height / 2) << page;
    EXPECT_TRUE(IsReachable(*tab)) << page;
  }
  Tap(*View().GetTabbar()->GetToggle(TabIndex::guild_rob_red_envelope));
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_rob_red_envelope);
}

// The depot's and the envelopes' own buttons leave the window's close button free.
TEST_F(GuildViewTest, TheCloseButtonClosesTheDepotAndTheEnvelopePages) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  // Both rounds use the same window, so the second also covers opening it again after the close
  // button was used.
  for (const int page : {TabIndex::guild_storage, TabIndex::guild_rob_red_envelope}) {
    Open(page);
    ASSERT_EQ(View().GetShowIndex(), page);
    const Node& close = View().ui.Get("btn_close_window");
    ASSERT_TRUE(IsReachable(close)) << page;
    Tap(close);
    ui.RunFor(0.1);
    EXPECT_FALSE(View().IsOpen()) << page;
  }
}

TEST_F(GuildViewTest, OpeningRunsTheBossTeamLinkOnlyOnceTheActivityPageIsBuilt) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  int entries = 0;
  View().on_click_into_guild_fuben = [&entries] { ++entries; };
  // The marker is static and outlives any window, so opening must clear it even when the link
  // cannot run. Otherwise it would fire at some later opening.
  RichTextUtil::openViewType = "GuildBossOpenTeamView";
  Open(TabIndex::guild_info);  // The activity layout is not built yet: the marker is only cleared.
  EXPECT_EQ(entries, 0);
  EXPECT_FALSE(RichTextUtil::openViewType);
  View().ChangeToIndex(TabIndex::guild_activity);
  ui.FinishLoading(View());
  View().Close();

  // The activity layout stands from the earlier visit, since these openings come well within the
  // five seconds before release. "Other" runs nothing and the boss marker runs the entry once,
  // which gives the total of 1.
  for (const char* marker : {"Other", "GuildBossOpenTeamView"}) {
    RichTextUtil::openViewType = marker;
    Open();
    View().Close();
  }
  EXPECT_EQ(entries, 1);
}

// Uses real `ItemData` in place of the fixture's fake items, because the refill depends on its bag
// and configuration changes.
TEST(GuildViewDepotTest, BagChangesAndArrivingConfigurationsRefillTheDepotsBagGrid) {
  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
  // Written before the guild controller is created, so the depot rules are there whenever it reads
  // them.
  ui.WriteModule(
      "config/server/config/guild/GuildConfig",
      R"({"guildDepot": {"itemIputIn": [{"itemCircle": 0, "itemLevel": [10, 1], "addGX": {"1": 5}}]}})");
  ItemData items;
  GuildCtrl guild;
  GuildView& view = *guild.GetView();
  view.Open(TabIndex::guild_storage);
  ui.FinishLoading(view);
  GridOf<> grid;
  ASSERT_NE(grid.CreateCells({.cell_count = 8, .col = 4, .row = 2, .w = 400, .h = 400}), nullptr);
  // The view gets only a pointer to this local grid, which lets the test read what the depot page
  // puts in it.
  view.bag_grid = &grid;

  // Without a configuration the item cannot be matched against the depot's rules, so the grid
  // stays empty although the bag holds it.
  items.AddOneItem({.series = {1}, .item_id = 21},
                   ItemGetType::OtherGetItem);  // Its configuration is unknown.
  ui.RunFor(0.1);
  EXPECT_TRUE(grid.GetDataList().empty());
  ItemConfigRecord config{.item_id = 21, .name = "剑", .type = 1};
  config.conds = {{.cond = UseCondition::ucLevel, .value = 5}};
  // The bag does not change here: the arriving configuration alone has to refill the grid. The
  // item lands at index 0, as the list counts from zero.
  items.AddItemConfig({config});
  ui.RunFor(0.1);
  EXPECT_EQ(grid.GetDataList().size(), 1U);
  EXPECT_TRUE(grid.GetDataList().contains(0));
  // The grid is declared after the controller and so is destroyed first. Clearing the pointer
  // keeps the view from holding a dead grid while it is torn down.
  view.bag_grid = nullptr;
}

}  // namespace
}  // namespace ostrel::test
