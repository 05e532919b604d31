/*
 * Drives the Zhanjiang window against a fake game server: tests push server messages and tap
 * widgets, let frames run, and then check which requests went out and what the labels and buttons
 * show. The view belongs to the controller in the fixture, and both work on the same fake UI,
 * server and role. A test that needs a hero calls Activated before Open, because opening the
 * window with a hero already sends requests for its data.
 */
#include "client/game/zhanjiang/ZhanjiangView.h"

#include <gmock/gmock.h>

#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class ZhanjiangViewTest : public testing::Test {
 public:
  // The body runs after the members are built, so the controller already exists when this
  // attribute is set.
  ZhanjiangViewTest() { role.attrs[OBJ_ATTR::ACTOR_PROF] = 1; }
  // The body runs before the members are destroyed, so an error logged during their destruction is
  // not seen here.
  ~ZhanjiangViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  ZhanjiangView& View() { return hero.View(); }
  // Puts the client in the state of a player who owns the hero. Both messages carry the same
  // level, and the step at the end lets the client take them in before the test goes on. The
  // arguments are cut to 8 bits, so they have to stay below 256.
  void Activated(int level, int exercise) {
    server.Push(SCHeroAttrChange{.hero_id = 1,
                                 .hero_name = "战将",
                                 .hero_level = static_cast<uint8_t>(level),
                                 .max_hp = 500,
                                 .min_phy_atk = 20,
                                 .max_phy_atk = 40,
                                 .critical_chance = 100,
                                 .critical_value = 10000});
    server.Push(SCIssueHeroData{.hero_level = static_cast<uint8_t>(level),
                                .exercise_energy_lv = static_cast<uint8_t>(exercise),
                                .cur_spirit_value = 1'000'000,
                                .cur_bindGold = 1'000'000});
    ui.Step();
  }
  // The layout has to be finished before a test looks up widgets by name, hence FinishLoading
  // before the step.
  void Open() {
    ViewManager::Instance->Open(ViewName::Zhanjiang);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Take removes what it returns, so each call counts the requests sent since the one before.
  size_t Upgrades() { return server.Take<CSHeroUpgradeReq>().size(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  ZhanjiangCtrl hero;
};

TEST_F(ZhanjiangViewTest, BeforeActivationOnlyTheActivationButtonActsAndOpeningAsksNothing) {
  // Activated was not called, so the client knows of no hero and opening has nothing to ask the
  // server about.
  Open();
  EXPECT_THAT(server.Take<CSGetHeroesListReq>(), IsEmpty());
  ASSERT_NE(View().ActivateButton(), nullptr);
  EXPECT_TRUE(View().ActivateButton()->isVisible());
  for (const char* name : {"btn_is_fight", "btn_is_merged", "btn_begin_up", "btn_auto_up"})
    EXPECT_FALSE(View().ui.Button(name).isEnabled()) << name;
  EXPECT_THAT(View().MainList()->GetDataList(), IsEmpty());
  test::Tap(View().ActivateButton());
  EXPECT_THAT(server.Take<CSHeroActivateReq>(), SizeIs(1));
}

TEST_F(ZhanjiangViewTest, AutomaticUpgradingRepeatsAfterEachSuccess) {
  Activated(1, 1);
  Open();
  EXPECT_THAT(server.Take<CSGetHeroesListReq>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSGetHeroExpReq>(), SizeIs(1));
  test::Tap(&View().ui.Get("btn_auto_up"));
  // The 0.3 s runs outlast the 0.25 s wait between requests. One request is out after the first
  // run; the success then schedules exactly one more, which the second run lets through.
  ui.RunFor(0.3);
  EXPECT_EQ(Upgrades(), 1u);
  server.Push(SCUpgardeHeroPostback{.is_succeed = 1});
  ui.RunFor(0.3);
  EXPECT_EQ(Upgrades(), 1u);
  // While the mode is on, its button offers to turn it off and the manual button is disabled.
  EXPECT_EQ(test::TextOf(View().ui.Get("btn_auto_up")), "取消自动");
  EXPECT_FALSE(View().ui.Button("btn_begin_up").isEnabled());
}

// Each of these ends the automatic mode together with the request it has already scheduled.
TEST_F(ZhanjiangViewTest, TurningAutoOffAFailureOrClosingCancelsTheScheduledRequest) {
  const struct {
    const char* name;
    std::function<void(ZhanjiangViewTest&)> end;
  } cases[] = {
      {"off", [](ZhanjiangViewTest& t) { test::Tap(&t.View().ui.Get("btn_auto_up")); }},
      {"failure",
       [](ZhanjiangViewTest& t) {
         t.server.Push(SCUpgardeHeroPostback{.is_succeed = 0});
         t.ui.Step();
       }},
      {"close", [](ZhanjiangViewTest& t) { t.View().Close(); }},
  };
  Activated(1, 1);
  // The cases share one window, so each has to leave it closed and idle for the next Open.
  for (const auto& c : cases) {
    Open();
    test::Tap(&View().ui.Get("btn_auto_up"));
    ui.RunFor(0.3);
    EXPECT_EQ(Upgrades(), 1u) << c.name;
    server.Push(SCUpgardeHeroPostback{.is_succeed = 1});
    ui.RunFor(0.1);  // The next request waits for its 0.25 s.
    c.end(*this);
    // Together with the 0.1 s above this makes 0.6 s, well past the 0.25 s wait, so a scheduled
    // request that survived would be counted below.
    ui.RunFor(0.5);
    EXPECT_EQ(Upgrades(), 0u) << c.name;
    EXPECT_FALSE(View().IsAutoUpgrade()) << c.name;
    EXPECT_FALSE(View().IsRequestPending()) << c.name;
    View().Close();
    ui.Step();
  }
}

TEST_F(ZhanjiangViewTest, IncreasesShowAfterASuccessfulUpgradeForALittleWhile) {
  // Counts the rows whose optional increase is set. Each row of the list has to hold a
  // ZhanjiangAttrLine, as the pointer is used unchecked.
  const auto increased = [this] {
    int rows = 0;
    for (const AnyValue& line : View().MainList()->GetDataList())
      rows += line.As<ZhanjiangAttrLine>()->increase.has_value() ? 1 : 0;
    return rows;
  };
  SCHeroNextLevAttr next;
  next.attr_info_list = {{.type = GAME_ATTRIBUTE_TYPE::MAX_HP_ADD, .value = 600}};
  Activated(1, 1);
  Open();
  server.Push(next);  // Without a success before it.
  ui.Step();
  EXPECT_EQ(increased(), 0);
  // The success has to come before the attributes: the same message that changed nothing above now
  // marks a row, one for the single attribute it carries.
  server.Push(SCUpgardeHeroPostback{.is_succeed = 1});
  server.Push(next);
  ui.Step();
  EXPECT_EQ(increased(), 1);
  // The marks are temporary and have gone by 1.6 s, without another message from the server.
  ui.RunFor(1.6);
  EXPECT_EQ(increased(), 0);
}

TEST_F(ZhanjiangViewTest, AtTheTopLevelTheCostReadsTopLevelInOliveAndTheButtonsHide) {
  Activated(135, 1);
  Open();
  // The text is checked on one label and the colour on the other.
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_costNum")), "已达最高等级");
  EXPECT_EQ(View().ui.Text("lbl_ownNum").getColor(), COLOR3B::OLIVE);
  EXPECT_FALSE(View().ui.Button("btn_begin_up").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_auto_up").isVisible());
}

TEST_F(ZhanjiangViewTest, AtTheTopExerciseLevelTheNextValuesAreEmpty) {
  Activated(1, 200);
  Open();
  // Calls the click handler directly, since the exercise labels are checked in the other mode.
  View().OnClickSwitchMode();
  EXPECT_EQ(View().GetMode(), ZhanjiangView::Mode::EXERCISE);
  // With no level after 200 the next-level label repeats 200 instead of counting on to 201. The
  // arrow is hidden and the next value blank, while the current value still shows.
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_lianti_next_lev")), "炼体等级：200");
  EXPECT_FALSE(View().ui.Image("img_uparrow_1").isVisible());
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_next_critical_rate_add_val")), "");
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_critical_rate_val")), "1%");
}

TEST_F(ZhanjiangViewTest, TheStateButtonsFollowTheServersStateAndAMergedHeroAsksFirst) {
  Activated(1, 1);
  Open();
  EXPECT_EQ(test::TextOf(View().ui.Get("btn_is_fight")), "出战");
  test::Tap(&View().ui.Get("btn_is_merged"));
  // Taking the request here also empties the record, so the check after the second tap sees that
  // tap alone.
  EXPECT_THAT(server.Take<CSSetHeroStateReq>(), SizeIs(1));
  // The caption changes with this message from the server.
  server.Push(SCIssueHeroState{.hero_state = static_cast<int>(HERO_STATE::MERGE)});
  ui.Step();
  EXPECT_EQ(test::TextOf(View().ui.Get("btn_is_merged")), "解除附体");
  EXPECT_EQ(View().LastEffect(), 905);
  test::Tap(&View().ui.Get("btn_is_fight"));
  // For a merged hero the tap opens a question and sends nothing yet.
  EXPECT_THAT(server.Take<CSSetHeroStateReq>(), IsEmpty());
  ASSERT_NE(View().ConfirmDialog(), nullptr);
  EXPECT_TRUE(View().ConfirmDialog()->IsOpen());
}

}  // namespace
}  // namespace ostrel::test
