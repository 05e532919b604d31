// The panels that take the main screen's tracker's place in an instance stand where the tracker stands, at
// the screen's left edge, and end above the joystick in the lower-left corner, so neither the main screen's
// controls in the middle (the experience dungeon's summon and start-waves buttons) nor the joystick lie over
// the panel's buttons.

#include <gmock/gmock.h>

#include <tuple>

#include "client/config/Language.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/fuben/fuben_view/FuBenLeftView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/game/scene/Scene.h"
#include "client/game/worldboss/WorldBossLeftView.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/manager/ViewManager.h"
#include "client/windows/WindowCheck.h"
#include "engine/Director.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/FileUtils.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/CastleWarMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/Placement.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr uint16_t EXP_DUNGEON_SCENE = 130;
constexpr uint16_t JADE_DUNGEON_SCENE = 140;
constexpr int JADE_DUNGEON = 19;  // A material dungeon: 13 kills to pass, its gold draw costs 98 ingots.
constexpr int JADE_KILLS = 13;
constexpr uint16_t PALACE_SCENE = 5;  // A scene of the castle war.
constexpr uint16_t GHOST_SHIP_SCENE = 25;  // A scene of the special bosses (kind 3): 魔龙教主 and 血魔巨人.
constexpr int MAX_LOADING_FRAMES = 200;

constexpr uint16_t ILLUSION_FIRST_SCENE = 115;  // The first floor of the common panel's view type 2.

// The common panel as the experience dungeon shows it (one button) and as the illusion floors do (two).
enum class Panel { Common, CommonTwoButtons, WorldBoss, Dungeon, CastleWar, BossRefresh };

// Two overloads let the shared base find the screen size whether a suite's parameter is the size
// itself or a pair of panel and size.
Size ScreenOf(const Size& screen) {
  return screen;
}
Size ScreenOf(const std::tuple<Panel, Size>& param) {
  return std::get<1>(param);
}

template <class Param>
class LeftPanelTestBase : public testing::TestWithParam<Param> {
 protected:
  // The base class depends on Param, so GetParam has to be qualified. It is static, which lets
  // client_ take its frame size from here while the members are being built.
  static Size Screen() { return ScreenOf(testing::TestWithParam<Param>::GetParam()); }

  // Brings the client to the state each test starts from: connected, in scene 1, with a main role.
  // A fatal failure in here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(client_.StartGame());
    // A live connection, so that what the panel sends reaches the server.
    GameNet::Instance->SetGameServerInfo("127.0.0.1", 1);
    GameNet::Instance->AsyncConnectGameServer(5);
    server_.Accept();
    // One picture from the resources answers each request for a scene's picture, for as long as
    // the test runs, so that scenes can finish loading. The check below stops the test if the file
    // was not read, before an empty reply could be given out.
    const std::string picture = FileUtils::Instance->getStringFromFile(
        FileUtils::Instance->fullPathForFilename("res/xui/painting/discount1.jpg"));
    ASSERT_FALSE(picture.empty());
    client_.http->Reply("/scene/", picture, ScriptedHttpService::FOR_GOOD);
    Enter(1);
    SCCreateMainRole role{.obj_id = 1000, .all_name = "试剑客"};
    role.attr.Set(OBJ_ATTR::CREATURE_LEVEL, 60);
    role.attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
    role.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
    role.attr.Set(OBJ_ATTR::CREATURE_HP, 900);
    role.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 1000);
    role.attr.Set(OBJ_ATTR::ENTITY_X, 20);
    role.attr.Set(OBJ_ATTR::ENTITY_Y, 20);
    server_.Push(role);
    Settle();
  }

  void Enter(uint16_t scene) {
    server_.Push(SCChangeScene{.scene_name = "副本", .scene_id = scene, .pos_x = 20, .pos_y = 20});
    // Both conditions are needed, as the scene's number can already match while its loading still
    // goes on.
    ASSERT_TRUE(client_.RunUntil(
        [scene] { return Scene::Instance->GetSceneId() == scene && !Scene::Instance->IsSceneLoading(); }));
    client_.RunFor(3);  // Until the loading screen has faded.
  }

  // Steps frames until no view is loading, then half a second more. It gives up after
  // MAX_LOADING_FRAMES without a failure, so a caller that needs a loaded view has to check that
  // itself.
  void Settle() {
    for (int frames = 0; frames < MAX_LOADING_FRAMES; ++frames) {
      bool loading = false;
      // The names are read anew on each frame, because a view may appear while others load. A name
      // may have no view, which counts as not loading.
      for (const std::string& name : ViewManager::Instance->GetViewNames()) {
        const XuiBaseView* view = ViewManager::Instance->GetView(name);
        loading = loading || (view != nullptr && view->IsLoading());
      }
      if (!loading) break;
      client_.Step();
    }
    client_.RunFor(0.5);
  }

  // The panel's layout has its top-left corner on the tracker's.
  static void ExpectAtTrackerSpot(const XuiBaseView& view, const Node& layout) {
    // The y axis points up, so the top edge is maxY() and y is the bottom. One unit of difference
    // is allowed for rounding.
    const Rect box = test::ScreenBox(layout);
    const Vec2 corner = TrackerTopLeft(Screen());
    EXPECT_NEAR(box.x, corner.x, 1) << view.GetViewName();
    EXPECT_NEAR(box.maxY(), corner.y, 1) << view.GetViewName();
    EXPECT_GT(box.y, 0) << view.GetViewName() << " runs off the screen's bottom";
  }

  // Visible, on top and reachable are three separate things: a picture can cover a button without
  // taking its touches, and a transparent node can take them without covering it.
  static void ExpectUsable(const Node& button, const std::string& what) {
    EXPECT_TRUE(button.isVisible()) << what;
    EXPECT_TRUE(test::DrawsOnTop(button)) << what << " is drawn under something";
    EXPECT_TRUE(test::IsReachable(button)) << what << " cannot be tapped";
  }

  test::FakeGameServer server_;
  // Declared after the server, so the client is destroyed first.
  test::TestClient client_{{.frame_size = Screen()}};
};

class LeftPanelPlaceTest : public LeftPanelTestBase<Size> {};

TEST_P(LeftPanelPlaceTest, TheExpDungeonPanelsExitIsOnTopBesideTheStartButton) {
  // Positions are compared in window units, so the window must have exactly the size of the
  // parameter.
  ASSERT_EQ(Director::Instance->getWinSize(), GetParam());
  Enter(EXP_DUNGEON_SCENE);
  server_.Push(SCCommonLeftViewInfo{.info = {.viewType = 1,
                                             .openState = 1,
                                             .remainTime = 600,
                                             .params = {{.number = 3}, {.number = 0}, {.number = 12}}}});
  Settle();

  CommonLeftView& panel = FubenCtrl::Instance->GetCommonLeftView();
  ASSERT_TRUE(panel.IsOpen());
  ExpectAtTrackerSpot(panel, panel.ui.Layout("layout_common_left_view"));
  XButton& exit = panel.ui.Button("btn_1_1");
  EXPECT_EQ(test::TextOf(exit), "退出");
  ExpectUsable(exit, "the panel's 退出");

  // The main screen's experience-dungeon controls are shown, enabled and usable too.
  auto* bar = dynamic_cast<MainuiIconbar*>(MainuiCtrl::Instance->GetView()->GetIconbar());
  // The cast gives null when the icon bar has another type, and going on would then dereference
  // it.
  ASSERT_NE(bar, nullptr);
  XButton* start = bar->GetStartWavesButton();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->isEnabled());
  ExpectUsable(*start, "the start-waves button");
  // Each button being on top at its own place does not rule out that their edges overlap, so the
  // boxes are compared as well.
  EXPECT_FALSE(test::ScreenBox(exit).intersectsRect(test::ScreenBox(*start)));

  // Takes away what was sent before, so that the single message counted below comes from the tap.
  server_.Take<CSComLeftViewOnClkBtn>();
  test::Tap(exit);
  client_.Step();
  const auto sent = server_.Take<CSComLeftViewOnClkBtn>();
  ASSERT_EQ(sent.size(), 1u) << "the tap on 退出 did not reach it";
  EXPECT_EQ(sent[0].viewType, 1);
  EXPECT_EQ(sent[0].btnIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, LeftPanelPlaceTest, testing::Values(Size{968, 640}, Size{1136, 640}),
                         [](const auto& info) {
                           // Names the tests by size, such as "968x640". GoogleTest allows
                           // letters, digits and underscores here, and without the cast to int the
                           // text would be "968.000000" with its dot.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// Each panel in the scene that brings it, checked on both screens: it stands at the tracker's spot, all it
// shows lies between the joystick's top and the tracker's, nothing in it crosses or is drawn over, and a tap
// on each of its controls does what the control is for.
class LeftPanelLayoutTest : public LeftPanelTestBase<std::tuple<Panel, Size>> {
 protected:
  static Panel Kind() { return std::get<0>(GetParam()); }

  // Brings the panel as the game does, in its scene, with something to show.
  XuiBaseView& Open() {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // panel that was added to the enum but not here.
    switch (Kind()) {
      case Panel::Common:
        Enter(EXP_DUNGEON_SCENE);
        server_.Push(
            SCCommonLeftViewInfo{.info = {.viewType = 1,
                                          .openState = 1,
                                          .remainTime = 600,
                                          .params = {{.number = 3}, {.number = 0}, {.number = 12}}}});
        Settle();
        return FubenCtrl::Instance->GetCommonLeftView();
      case Panel::CommonTwoButtons:
        Enter(ILLUSION_FIRST_SCENE);
        // The third parameter's text comes back in the test, which looks for it behind the panel's
        // caption.
        server_.Push(SCCommonLeftViewInfo{
            .info = {.viewType = 2,
                     .openState = 1,
                     .remainTime = 600,
                     .params = {{.number = 1}, {.text = "未击杀"}, {.text = "未获得"}}}});
        Settle();
        return FubenCtrl::Instance->GetCommonLeftView();
      case Panel::WorldBoss:
        Enter(WORLD_BOSS_SCENE_ID);
        server_.Push(
            SCWorldBossHurtInfo{.myIndex = 2,
                                .myHurt = 4000,
                                .remainTime = 600,
                                .hurt_info = {{.hurt = 5000, .name = "甲"}, {.hurt = 4000, .name = "乙"}}});
        Settle();
        return FubenCtrl::Instance->WorldBossView();
      case Panel::Dungeon:
        Enter(JADE_DUNGEON_SCENE);
        // The dungeon's number is what the leave and draw requests must later carry.
        server_.Push(SCIntoMaterialFBDataInfo{.fuben_id = JADE_DUNGEON, .fuben_type = 2, .restTime = 1800});
        Settle();
        return FubenCtrl::Instance->GetFuBenLeftView();
      case Panel::CastleWar:
        Enter(PALACE_SCENE);
        server_.Push(SCGongChengWarState{.state = 1});
        server_.Push(SCGongChengWarInfo{.occupy_name = "青龙", .guild_name_list = {"青龙", "白虎"}});
        Settle();
        return WangChengZhengBaCtrl::Instance->LeftInfo();
      case Panel::BossRefresh:
        // Unlike the other panels' data, the boss times are sent before the scene is entered, so
        // they are known when the panel opens. One boss has no time left to wait and the other has
        // 300.
        server_.Push(SCBossInfoNew{.kinds = {{.boss_type = 3,
                                              .bosses = {{.bossId = 85, .refresh_time = 0},
                                                         {.bossId = 384, .refresh_time = 300}}}}});
        Enter(GHOST_SHIP_SCENE);
        Settle();
        return *ViewManager::Instance->GetView(ViewName::RefreshBossView);
    }
    // Reached for no listed panel, but a function that returns a reference must return one on each
    // path.
    return FubenCtrl::Instance->GetCommonLeftView();
  }

  // The layout whose corner is compared with the tracker's. Both forms of the common panel share
  // one.
  static const char* Outermost() {
    switch (Kind()) {
      case Panel::Common:
        return "layout_common_left_view";
      case Panel::CommonTwoButtons:
        return "layout_common_left_view";
      case Panel::WorldBoss:
        return "layout_world_boss_info_view";
      case Panel::Dungeon:
        return "layout_fuben_left";
      case Panel::CastleWar:
        return "layout_gc_left";
      case Panel::BossRefresh:
        return "layout_bossRefresh_panel";
    }
    return "";
  }

  // The main screen's corner that the joystick keeps for the player's thumb, around its disc.
  static Rect JoystickBox() {
    const auto* parts = dynamic_cast<MainuiSmallParts*>(MainuiCtrl::Instance->GetView()->GetSmallparts());
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // instead, and the empty box makes the caller stop at its check that the floor is above 0.
    if (parts == nullptr || parts->GetJoystick() == nullptr || parts->GetJoystick()->getParent() == nullptr) {
      ADD_FAILURE() << "the main screen has no joystick";
      return {};
    }
    const Rect corner = test::ScreenBox(*parts->GetJoystick()->getParent());
    // The parent's box stands for the whole corner, which holds just if the disc does not stick
    // out of it.
    EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(*parts->GetJoystick()), corner));
    return corner;
  }

  // What a player sees of the panel lies at the tracker's spot, between the joystick and the tracker's top,
  // crosses nothing and is drawn on top; its shown buttons can be tapped.
  void ExpectInPlace(const XuiBaseView& view, const std::string& state) {
    // Works on whatever the panel shows at the moment, so it has to be called again once the panel
    // shows other controls.
    const Node& layout = view.ui.Get(Outermost());
    ExpectAtTrackerSpot(view, layout);
    const double floor = JoystickBox().maxY();
    const double ceiling = TrackerTopLeft(Screen()).y;
    ASSERT_GT(floor, 0);
    for (const NodePtr& node : test::VisibleNodes(&layout)) {
      // Buttons, pictures and nodes with text count as seen. Plain containers are skipped, because
      // their boxes may reach farther than anything drawn in them.
      const bool is_shown = dynamic_cast<XButton*>(node.get()) != nullptr ||
                            dynamic_cast<XImage*>(node.get()) != nullptr || !test::TextOf(*node).empty();
      if (!is_shown || node->getContentSize().width <= 0) continue;
      const Rect box = test::ScreenBox(*node);
      const std::string what = state + ": " + node->getName() + " \"" + test::TextOf(*node) + "\"";
      // The floor is the top of the joystick's corner; like the other limits it allows one unit
      // for rounding.
      EXPECT_GE(box.y, floor - 1) << what << " lies over the joystick, from y " << box.y;
      EXPECT_LE(box.maxY(), ceiling + 1) << what << " rises above the tracker's top, to y " << box.maxY();
      EXPECT_GE(box.x, -1) << what << " runs off the screen's left edge";
      if (dynamic_cast<XButton*>(node.get()) != nullptr) ExpectUsable(*node, what);
    }
    const test::WindowCheck check{view.GetRootNode(), view.GetRootNode(), Screen()};
    // EXPECT_THAT prints the faults that were found, together with the state in which the panel
    // was checked.
    EXPECT_THAT(test::FindLayoutFaults(check), IsEmpty()) << state;
    EXPECT_THAT(test::FindDrawingFaults(check), IsEmpty()) << state;
  }

  // A tap on the control as a player gives it.
  void TapOn(const Node& control) {
    // A failure here leaves this helper but not the test, so the caller's next expectation usually
    // fails as well. The first message is the one to read.
    ASSERT_TRUE(test::IsReachable(control)) << control.getName() << " cannot be tapped";
    test::Tap(control);
    client_.Step();
  }

  // The help button opens the help tip with the panel's own text; the tip is closed again afterwards.
  void ExpectHelp(const Node& button, const char* group) {
    // The tip may have to load, so the views are settled before it is looked at, and again after
    // closing, so that it cannot lie over the next control to be tapped.
    TapOn(button);
    Settle();
    ASSERT_NE(DescTip::Instance, nullptr);
    EXPECT_TRUE(DescTip::Instance->IsOpen()) << "the tap on the help button did not reach it";
    // The text is compared with the language table's entry for this group, so a tip that opens
    // with another panel's help fails.
    EXPECT_EQ(DescTip::Instance->GetContent(), Language::Text(group, "TipsContent"));
    DescTip::Instance->Close();
    Settle();
  }

  void ExpectSentLeave(int view_type) {
    // Take hands out what has arrived and removes it, so the count covers what came since the
    // previous Take. None means the tap was lost, two that it was handled twice.
    const auto sent = server_.Take<CSComLeftViewOnClkBtn>();
    ASSERT_EQ(sent.size(), 1u) << "the tap on the leave button did not reach it";
    EXPECT_EQ(sent[0].viewType, view_type);
    EXPECT_EQ(sent[0].btnIndex, 1);
  }

  void ExpectSentDraw(int draw_type) {
    const auto sent = server_.Take<CSDrawFubenAwardAsk>();
    // The type tells the two draws apart: 1 for the common one and 2 for the one paid with gold.
    ASSERT_EQ(sent.size(), 1u) << "the tap on the draw button did not reach it";
    EXPECT_EQ(sent[0].fuben_id, JADE_DUNGEON);
    EXPECT_EQ(sent[0].draw_type, draw_type);
  }
};

TEST_P(LeftPanelLayoutTest, StandsAboveTheJoystickAtTheTrackersSpotAndItsControlsAnswerATap) {
  ASSERT_EQ(Director::Instance->getWinSize(), Screen());
  XuiBaseView& view = Open();
  // Fatal, because the controls looked up below exist once the view is loaded.
  ASSERT_TRUE(view.IsOpen() && view.IsLoaded());
  // The place is checked before any tap can change what the panel shows.
  ExpectInPlace(view, "opened");
  // Clears messages from opening the panel, which ExpectSentLeave would otherwise count.
  server_.Take<CSComLeftViewOnClkBtn>();

  switch (Kind()) {
    case Panel::Common:
      EXPECT_EQ(test::TextOf(view.ui.Button("btn_1_1")), "退出");
      TapOn(view.ui.Button("btn_1_1"));
      ExpectSentLeave(1);
      break;
    case Panel::CommonTwoButtons:
      EXPECT_EQ(test::TextOf(view.ui.Button("btn_2_1")), "退出");
      EXPECT_EQ(test::TextOf(view.ui.Button("btn_2_2")), "前往下层");
      // The last part is the third parameter's text from Open, so this shows that the server's
      // values reach the panel's lines.
      EXPECT_TRUE(test::ShowsOnTop(" 通行证：未获得"));
      TapOn(view.ui.Button("btn_2_1"));
      ExpectSentLeave(2);
      break;
    case Panel::WorldBoss: {
      EXPECT_TRUE(test::ShowsOnTop("乙"));
      EXPECT_TRUE(test::ShowsOnTop("4000"));
      // Opens and closes the tip before the other taps, which need the panel uncovered.
      ExpectHelp(view.ui.Button("btn_tips"), "WorldBoss");
      // The arrow folds the ranking away and brings it back.
      TapOn(view.ui.Get("img_on_off"));
      EXPECT_FALSE(view.ui.Layout("layout_world_boss_rank").isVisible())
          << "the tap on the arrow did not reach it";
      // TapOn requires the arrow to be reachable, so this also shows that it stays on the screen
      // while the ranking is folded.
      TapOn(view.ui.Get("img_on_off"));
      EXPECT_TRUE(view.ui.Layout("layout_world_boss_rank").isVisible());
      TapOn(view.ui.Button("btn_exit"));
      // This panel leaves with the same view type as the two-button panel, 2.
      ExpectSentLeave(2);
      break;
    }
    // The braces are needed: without them a jump to a later case would pass the initialisation of
    // left, which does not compile.
    case Panel::Dungeon: {
      TapOn(view.ui.Button("btn_leave_fuben"));
      // No change of scene is pushed after this request, so the panel is still there for the
      // second half, where the dungeon is passed.
      const auto left = server_.Take<CSExitFubenAsk>();
      ASSERT_EQ(left.size(), 1u) << "the tap on 离开副本 did not reach it";
      EXPECT_EQ(left[0].fuben_id, JADE_DUNGEON);

      // Passed, the draw buttons take the leave button's place, under the pass picture.
      server_.Push(SCFuBenKillMonsterInfo{.kill_count = JADE_KILLS});
      // JADE_KILLS is the number of kills that passes this dungeon, so the draw buttons should now
      // be shown. The next line makes sure of it before anything is measured or tapped.
      Settle();
      ASSERT_TRUE(view.ui.Button("btn_gold_draw").isVisible());
      // Measured a second time, because other buttons and pictures are visible now than when the
      // panel opened.
      ExpectInPlace(view, "passed");
      TapOn(view.ui.Button("btn_common_draw"));
      ExpectSentDraw(1);
      TapOn(view.ui.Button("btn_gold_draw"));
      Settle();
      // The gold draw asks before it spends. The request is expected after OK, and if both the tap
      // and OK sent one, ExpectSentDraw would count two.
      Alert& ask = FubenCtrl::Instance->GetFubenLeftViewAlret();
      ASSERT_TRUE(ask.IsOpen()) << "the tap on 元宝抽奖 did not reach it";
      TapOn(ask.ui.Button("btn_OK"));
      ExpectSentDraw(2);
      break;
    }
    case Panel::CastleWar:
      // Both names come from the pushed guild list; the first is also the occupier's.
      EXPECT_TRUE(test::ShowsOnTop("青龙"));
      EXPECT_TRUE(test::ShowsOnTop("白虎"));
      ExpectHelp(view.ui.Button("btn_tips"), "WangChengZhengBa");
      break;
    case Panel::BossRefresh:
      // The message held just the numbers 85 and 384, so the names show that the client found the
      // bosses in its own configuration. Both must be listed, whatever time they have left.
      EXPECT_TRUE(test::ShowsOnTop("魔龙教主"));
      EXPECT_TRUE(test::ShowsOnTop("血魔巨人"));
      // The button folds the list away and brings it back.
      TapOn(view.ui.Button("btn_chooseType"));
      EXPECT_FALSE(view.ui.Layout("layout_leftPanel").isVisible())
          << "the tap on the fold button did not reach it";
      // As with the ranking's arrow, the button must stay reachable while the list is folded.
      TapOn(view.ui.Button("btn_chooseType"));
      EXPECT_TRUE(view.ui.Layout("layout_leftPanel").isVisible());
      break;
  }
}

// Turns a panel into its part of the test name. The names must differ from each other, as
// GoogleTest does not accept two tests with the same name in a suite.
std::string PanelName(Panel panel) {
  switch (panel) {
    case Panel::Common:
      return "Common";
    case Panel::CommonTwoButtons:
      return "CommonTwoButtons";
    case Panel::WorldBoss:
      return "WorldBoss";
    case Panel::Dungeon:
      return "Dungeon";
    case Panel::CastleWar:
      return "CastleWar";
    case Panel::BossRefresh:
      return "BossRefresh";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Panels, LeftPanelLayoutTest,
                         testing::Combine(testing::Values(Panel::Common, Panel::CommonTwoButtons,
                                                          Panel::WorldBoss, Panel::Dungeon, Panel::CastleWar,
                                                          Panel::BossRefresh),
                                          testing::Values(Size{968, 640}, Size{1136, 640})),
                         [](const auto& info) {
                           // Six panels on two screens make twelve tests, with names such as
                           // "Dungeon_1136x640" that can be used to run a single one.
                           const Size screen = std::get<1>(info.param);
                           return PanelName(std::get<0>(info.param)) + "_" +
                                  std::to_string(static_cast<int>(screen.width)) + "x" +
                                  std::to_string(static_cast<int>(screen.height));
                         });

}  // namespace
}  // namespace ostrel
