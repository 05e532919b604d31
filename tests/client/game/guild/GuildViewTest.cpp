#include "client/game/guild/GuildView.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/FubenMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

class GuildViewTest : public testing::Test {
 protected:
  GuildView& View() { return *guild.GetView(); }
  void Open(std::optional<int> page = {}) {
    View().Open(page);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  bool TabShows(int page) {
    TabbarBtn* toggle = View().GetTabbar()->GetToggle(page);
    return toggle != nullptr && toggle->isVisible();
  }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  GuildCtrl guild;
};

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

  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 4);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_info);
  EXPECT_FALSE(TabShows(TabIndex::guild_join_list));
  for (const int page : {TabIndex::guild_info, TabIndex::guild_member, TabIndex::guild_list,
                         TabIndex::guild_events, TabIndex::guild_join_req_list}) {
    EXPECT_TRUE(TabShows(page)) << page;
  }

  View().ChangeToIndex(TabIndex::guild_member);
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSGetGuildMemberList>(), SizeIs(1));
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 0);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_join_list);
}

TEST_F(GuildViewTest, TheCreationBuildAndAddMemberTabsNeverShow) {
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
  View().OnBtnTouch(4, XuiTouchEventType::Began);  // No tip under that key.
  EXPECT_FALSE(tips.isVisible());
  View().OnBtnTouch(4, XuiTouchEventType::Canceled);
  EXPECT_FALSE(tips.isVisible());
}

TEST_F(GuildViewTest, AnInstanceEntryClosesTheWindowAndTheDefaultFollowsTheGuild) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  Open(TabIndex::guild_events);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_events);
  server.Push(SCGEnterFubenReq{});
  ui.RunFor(0.1);
  EXPECT_FALSE(View().IsOpen());
  EXPECT_EQ(View().def_index, TabIndex::guild_info);
}

}  // namespace
}  // namespace ostrel::test
