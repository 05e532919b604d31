// The activities page: the boss team window and the two instances entered through the dungeon feature.

#include "client/game/guild/pages/GuildActivityPage.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildCreateBossTeamView.h"
#include "client/ports/FubenPort.h"
#include "client/ports/ScenePort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Answers true whatever the test has put into the role, so nothing that asks this question has to
// wait for role data.
class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

// The scene the page believes the role is in. It starts at 1, which the tests use as an ordinary
// scene, and a test moves the role by assigning scene_id.
class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  int scene_id = 1;
  // Declared after scene_id, so it is made once the id is set and destroyed before it.
  Binding binding{*this};
};

// Keeps the ids in call order, so one ElementsAre checks which instances were entered, in what
// order, and that no call was doubled.
class FakeFuben : public FubenPort {
 public:
  void EnterFuben(int fuben_id) override { entered.push_back(fuben_id); }
  std::vector<int> entered;
  Binding binding{*this};
};

class GuildActivityPageTest : public testing::Test {
 protected:
  // The body runs after every member, guild included, has been constructed; the tables and the
  // guild id are therefore in place before Open() but not during the construction of GuildCtrl.
  // The ids 32 and 33 are the ones the last test expects in fuben.entered.
  GuildActivityPageTest() {
    ui.WriteModule("config/server/config/GuildBoss/GuildForbAreaCfg", R"({"fubenId": 32})");
    ui.WriteModule("config/server/config/GuildBoss/GuildDemonCfg", R"({"fubenId": 33, "NeedGuildLevel": 2})");
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  }
  GuildView& View() { return *guild.GetView(); }
  GuildActivityPage& Page() { return *View().activity_page; }
  // Loading has to finish before widgets can be looked up, and the short run afterwards gives the
  // frames in which the page sends its first question.
  void Open() {
    View().Open(TabIndex::guild_activity);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  // Takes the messages out of the server, so a second call returns just what was sent since the
  // first. The IsEmpty checks rely on this.
  std::vector<CSGuildBossOperate> Asked() { return server.Take<CSGuildBossOperate>(); }
  // Pushes a team answer and runs the frames that act on it. With is_succ 0 the list is shown;
  // with 1 the team has been formed and the windows close.
  void Teams(std::vector<GuildBossTeam> teams, int32_t is_succ = 0) {
    server.Push(
        SCGuildBossTeamInfo{.boss_fuben_count = 2, .is_succ = is_succ, .team_info_list = std::move(teams)});
    ui.RunFor(0.1);
  }
  // Call it after Teams(): the window pointer is dereferenced unchecked, and it is null until a
  // team answer has been acted on.
  GuildCreateBossTeamView& TeamView() {
    ui.FinishLoading(*Page().GetBossTeamView());
    ui.RunFor(0.1);
    return *Page().GetBossTeamView();
  }

  // Members are destroyed in reverse order, so guild goes first, while the UI, the server and the
  // fakes it works with still exist. Keep it last.
  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeScene scene;
  FakeFuben fuben;
  GuildCtrl guild;
};

// Two rules about traffic: the count is asked for when the page is built, not each time its tab is
// shown, and the team list is asked for by the button alone.
TEST_F(GuildActivityPageTest, TheBuildAsksForTheCountOnceAndTheBossButtonForTheTeamsOutsideTheBossScene) {
  Open();
  EXPECT_THAT(Asked(), ElementsAre(Field(&CSGuildBossOperate::type, GuildBossAskType::TimeCountAsk)));
  View().ChangeToIndex(TabIndex::guild_info);
  View().ChangeToIndex(TabIndex::guild_activity);
  ui.RunFor(0.1);
  EXPECT_THAT(Asked(), IsEmpty());
  // Inside the boss scene the click sends nothing. Setting the id back to 1 below makes the same
  // click send DataAsk, so the scene is what decides.
  scene.scene_id = GuildActivityPage::GUILD_BOSS_SCENE;
  Page().OnClickIntoGuildFuBen();
  EXPECT_THAT(Asked(), IsEmpty());
  scene.scene_id = 1;
  Page().OnClickIntoGuildFuBen();
  EXPECT_THAT(Asked(), ElementsAre(Field(&CSGuildBossOperate::type, GuildBossAskType::DataAsk)));
}

// Follows the team window through its life: an empty answer shows the first layout, a filled one
// the second with a row per team, and a formed team closes both windows.
TEST_F(GuildActivityPageTest, TeamAnswersShowTheCreateViewOrTheListAndRowsJoinTheTeamTheyShow) {
  Open();
  Teams({});
  ASSERT_NE(Page().GetBossTeamView(), nullptr);
  GuildCreateBossTeamView& view = TeamView();
  EXPECT_TRUE(view.IsOpen());
  EXPECT_TRUE(view.ui.Layout("layout_boss_team1").isVisible());
  EXPECT_FALSE(view.ui.Layout("layout_boss_team2").isVisible());

  Teams({{.captain_name = "{a}", .team_role_count = 2}, {.captain_name = "bob", .team_role_count = 4}});
  ui.RunFor(0.5);
  EXPECT_FALSE(view.ui.Layout("layout_boss_team1").isVisible());
  EXPECT_TRUE(view.ui.Layout("layout_boss_team2").isVisible());
  ASSERT_NE(view.GetTeamList(), nullptr);
  // Rows count from 1: item 1 is the first team of the answer.
  BossTeamInfoListRender* first = view.GetTeamList()->GetItemAt(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetText()->getString(), "队长：{a}  人数：2/5");  // The name stays plain text.

  Teams({{.captain_name = "cat", .team_role_count = 1}});  // The row is reused for another team.
  ui.RunFor(0.5);
  // Drops what has been sent so far, the page's opening question included, so the next check sees
  // the join message alone.
  Asked();
  // The row must send the captain it shows now, \"cat\", and not \"{a}\", whom it showed before.
  view.GetTeamList()->GetItemAt(1)->OnClickJoin();
  EXPECT_THAT(Asked(), ElementsAre(AllOf(Field(&CSGuildBossOperate::type, GuildBossAskType::IntoTeamAsk),
                                         Field(&CSGuildBossOperate::captain_name, "cat"))));
  view.OnOperatorBossTeam(GuildBossAskType::CreateTeamAsk);
  EXPECT_THAT(Asked(), ElementsAre(Field(&CSGuildBossOperate::type, GuildBossAskType::CreateTeamAsk)));

  Teams({{.captain_name = "Hero", .team_role_count = 1}}, 1);  // Formed: the windows close.
  EXPECT_FALSE(View().IsOpen());
  EXPECT_FALSE(view.IsOpen());
}

// Creating a team enters the fight at once: the buttons say what they do, and none wears the close disc.
TEST_F(GuildActivityPageTest, TheTeamButtonsSayWhatTheyDo) {
  Open();
  // The empty answer comes first because it is what opens the window and shows the text with no
  // team; the filled one below brings the row whose button is checked.
  Teams({});
  GuildCreateBossTeamView& view = TeamView();
  EXPECT_NE(view.ui.Rich("rich_no_boss_team").getString().find("进入首领之战"), std::string::npos);
  Teams({{.captain_name = "bob", .team_role_count = 4}});
  ui.RunFor(0.5);
  ASSERT_NE(view.GetTeamList(), nullptr);
  BossTeamInfoListRender* row = view.GetTeamList()->GetItemAt(1);
  ASSERT_NE(row, nullptr);
  // The row's button is found by name, and dynamic_cast gives null if the child is absent or of
  // another type. The loop asserts on that before using the pointer.
  const std::pair<const XButton*, std::string> buttons[] = {
      {&view.ui.Button("btn_create_team1"), "创建并开战"},
      {&view.ui.Button("btn_create_team2"), "创建并开战"},
      {&view.ui.Button("btn_fast_add"), "快速加入"},
      {dynamic_cast<const XButton*>(row->GetView()->getChildByName("btn_add_team").get()), "加入"}};
  for (const auto& [button, title] : buttons) {
    ASSERT_NE(button, nullptr) << title;
    EXPECT_EQ(button->getTitleText(), title);
    EXPECT_NE(button->getImage().path(), "res/xui/common/btn_106.png") << title;
  }
}

// Both messages are pushed before any frame runs. The later one wins: the label reads 4 rather
// than the 3 of the team answer, and no team window is made.
TEST_F(GuildActivityPageTest, ACountAfterATeamAnswerInOneFrameIsTheOneActedOn) {
  Open();
  server.Push(SCGuildBossTeamInfo{.boss_fuben_count = 3});
  server.Push(SCGuildBossCount{.boss_count = 4});
  ui.RunFor(0.1);
  EXPECT_EQ(Page().GetBossTeamView(), nullptr);
  EXPECT_EQ(View().ui.Rich("rich_boss_time").getString(), "今日行会首领剩余次数：4");
}

// The first two taps go through the buttons and enter 32 and then 33. Guild level 0 is below the 2
// that the demon table asks for, so the window stays open after both.
TEST_F(GuildActivityPageTest, TheInstancesAreEnteredAndOnlyTheDemonOfALevelTwoGuildClosesTheWindow) {
  Open();
  for (const char* name : {"btn_activity_into1", "btn_activity_into2", "btn_activity_into3"})
    EXPECT_EQ(View().ui.Button(name).getTitleText(), "进入") << name;
  Tap(View().ui.Button("btn_activity_into2"));
  ui.RunFor(0.1);
  Tap(View().ui.Button("btn_activity_into3"));  // A guild of level 0.
  ui.RunFor(0.1);
  EXPECT_THAT(fuben.entered, ElementsAre(32, 33));
  EXPECT_TRUE(View().IsOpen());
  // No frame is run between this push and the click, so the new guild level has to be stored by
  // the time Push returns.
  server.Push(SCGuildDetailedInfo{.is_join_guild = 1, .info = GuildDetails{.cur_guild_level = 2}});
  Page().OnClickIntoGuildDemon();
  EXPECT_FALSE(View().IsOpen());
  Open();
  // The server's own enter message closes the reopened window too, with no click on the page.
  server.Push(SCGEnterFubenReq{});
  EXPECT_FALSE(View().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
