// The experience dungeon against the real server: the player talks to its envoy in the main city, enters by
// the dialog's button, starts the waves from the main screen's button, auto-battle kills the wave's monsters,
// the side panel draws the kills and the experience the server counted, and its 退出 takes the player back.
// The envoy's page and the labels of the two buttons tell the summon of a mage from the start of the waves.

#include <gmock/gmock.h>

#include <string>

#include "client/config/Language.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/gameui/Alert.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/ManifestLabel.h"

#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"

namespace ostrel {
namespace {

constexpr int CITY = 2, DUNGEON = 130, ENVOY = 248, EXP_PER_KILL = 10000;
constexpr int MONSTER = 105, WAVE_MONSTERS = 20;  // The world file's wave: twenty 经验傀儡.

class ExpFubenRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  void AwaitScene(int scene_id) {
    Await(
        [scene_id] {
          return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
                 scene().GetMainRole() != nullptr && scene().GetMainRole()->IsStand();
        },
        "scene " + std::to_string(scene_id));
    client->RunFor(0.2);
  }
  Json State() { return server.Control("game/exp_fuben/state", Json::Object({{"role", "Hero"}})); }
  // A role of the dungeon's level talks to its envoy in the city and enters by the dialog's button.
  void EnterByTheEnvoy() {
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 20}});  // The dungeon's level.
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 108}, {"y", 105}}));
    AwaitScene(CITY);
    Await([] { return scene().GetNpcByNpcId(ENVOY) != nullptr; }, "the envoy");
    NpcDialogView& talk = test::TalkToNpc(*client, ENVOY);
    // Its page tells which button of the dungeon starts the waves.
    std::string page;
    for (const RecordingCanvas::Record& record : test::CaptureOf(*talk.GetRootNode()))
      if (record.kind == RecordingCanvas::Kind::TEXT) page += record.content;
    EXPECT_THAT(page, testing::HasSubstr("点击“开始刷怪”召唤第一波怪物"));
    ASSERT_EQ(talk.GetButtons()[0].label, "进入副本");
    test::Tap(*talk.GetButtons()[0].node);
    AwaitScene(DUNGEON);
  }
  static MainuiIconbar& Bar() {
    return dynamic_cast<MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
  }
  // The words the placeholder art writes on the picture a button draws: what a player reads on it.
  static std::string DrawnLabel(Node& button) {
    for (const RecordingCanvas::Record& record : test::CaptureOf(button))
      if (record.kind == RecordingCanvas::Kind::IMAGE) return test::ManifestLabel(test::PictureName(record));
    return "(nothing drawn)";
  }
  // The dungeon's monsters drawn on the screen.
  static int DrawnMonsters() {
    const Rect screen = test::ScreenBox(*MainuiCtrl::Instance->GetView()->GetRootNode());
    int drawn = 0;
    for (const RecordingCanvas::Record& record : RecordingCanvas::Capture())
      if (record.kind == RecordingCanvas::Kind::IMAGE &&
          test::PictureName(record).find("monster/" + std::to_string(MONSTER) + "/") != std::string::npos &&
          screen.containsPoint(record.bounds.center()))
        ++drawn;
    return drawn;
  }
  // The texts the panel's description draws, in order.
  static std::string DrawnDescription(CommonLeftView& panel) {
    std::string drawn;
    for (const RecordingCanvas::Record& record : test::CaptureOf(panel.ui.Rich("rich_descride")))
      if (record.kind == RecordingCanvas::Kind::TEXT) drawn += record.content;
    return drawn;
  }
};

TEST_F(ExpFubenRoadTest, ThePlayerEntersByTheEnvoyKillsAWaveAndThePanelDrawsTheExperience) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 20}});  // The dungeon's level.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 108}, {"y", 105}}));
  AwaitScene(CITY);
  Await([] { return scene().GetNpcByNpcId(ENVOY) != nullptr; }, "the envoy");

  NpcDialogView& talk = test::TalkToNpc(*client, ENVOY);
  ASSERT_EQ(talk.GetButtons()[0].label, "进入副本");
  test::Tap(*talk.GetButtons()[0].node);
  AwaitScene(DUNGEON);
  CommonLeftView& panel = FubenCtrl::Instance->GetCommonLeftView();
  Await([&] { return panel.IsOpen() && panel.GetViewType() == 1; }, "the experience dungeon's panel");
  EXPECT_EQ(State()["used"].AsInt(), 1);

  // The main screen's start button calls up the first wave, and is disabled while it stands.
  auto* bar = dynamic_cast<MainuiIconbar*>(MainuiCtrl::Instance->GetView()->GetIconbar());
  ASSERT_NE(bar, nullptr);
  XButton* start = bar->GetStartWavesButton();
  ASSERT_NE(start, nullptr);
  TapWhenReachable(*start, "the start button of the waves");
  Await(
      [] {
        return FubenCtrl::Instance->Data().GetCommonLeftViewData().info.params.size() == 3 &&
               FubenCtrl::Instance->Data().GetCommonLeftViewData().info.params[1].number == 1;
      },
      "the first wave");
  Await([&] { return !start->isEnabled(); }, "the start button disabled");

  const double level_before = RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL);
  const double exp_before = RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_EXP_L);
  FightWithPlainAttacks();
  test::SwitchAutoFight(*client, true);
  RunByItselfUntil(
      [] { return FubenCtrl::Instance->Data().GetCommonLeftViewData().info.params[0].number >= 2; });
  test::SwitchAutoFight(*client, false);  // The last blows settle.
  client->RunFor(2);

  // The panel draws what the server counted: the wave's kills, the wave and the experience in 万.
  const Json state = State();
  const int kills = state["kills"].AsInt();
  ASSERT_GE(kills, 2);
  ASSERT_EQ(state["wave"].AsInt(), 1);
  EXPECT_EQ(state["experience"].AsInt64(), static_cast<int64_t>(kills) * EXP_PER_KILL);
  client->RunFor(0.2);
  const std::string drawn = DrawnDescription(panel);
  EXPECT_THAT(drawn, testing::HasSubstr("击杀小怪：" + std::to_string(kills) + "/20"));
  EXPECT_THAT(drawn, testing::HasSubstr("当前波数：1/10"));
  EXPECT_THAT(
      drawn, testing::HasSubstr("获得经验：" + std::to_string(state["experience"].AsInt64() / 10000) + "万"));
  EXPECT_TRUE(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) > level_before ||
              RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_EXP_L) > exp_before);

  // The back key neither leaves the dungeon for the player nor offers to end the game over its panel.
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client->RunFor(0.5);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(scene().GetSceneId(), DUNGEON);
  EXPECT_FALSE(test::ShowsText(Language::Text("Common", "IsEndGame")));

  // 退出 takes the player back beside the envoy.
  TapWhenReachable(panel.ui.Button("btn_1_1"), "the panel's 退出");
  AwaitScene(CITY);
  Await([&] { return !panel.IsOpen(); }, "the panel closed");
  EXPECT_FALSE(State()["inside"].AsBool());
}

// The panel's two buttons say what they do: the player summons a guard mage first, as the summon button
// reads, then presses the button that reads as the start of the waves, and the whole first wave stands on
// the screen at once.
TEST_F(ExpFubenRoadTest, TheButtonsSayWhatTheyDoAndTheStartCallsUpAWaveThatIsDrawn) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, 20}});  // One mage's price.
  EnterByTheEnvoy();
  XButton* start = Bar().GetStartWavesButton();
  ASSERT_NE(start, nullptr);
  Await([&] { return test::IsReachable(*start) && test::DrawsOnTop(*start); }, "the panel's buttons");
  Node* summon = nullptr;
  for (const auto& child : start->getParent()->getChildren())
    if (child.get() != start && dynamic_cast<XButton*>(child.get()) != nullptr) summon = child.get();
  ASSERT_NE(summon, nullptr);
  EXPECT_EQ(DrawnLabel(*summon), "召唤法师");
  EXPECT_EQ(DrawnLabel(*start), "开始刷怪");
  EXPECT_TRUE(test::DrawsOnTop(*summon));

  // Without a token the summon asks first; its OK pays the mage's ingots.
  TapWhenReachable(*summon, "the summon button");
  Await([] { return Bar().GetSummonAlert() != nullptr && Bar().GetSummonAlert()->GetOkBtn() != nullptr; });
  TapWhenReachable(*Bar().GetSummonAlert()->GetOkBtn(), "the summon's OK");
  Await([this] { return State()["mages_used"].AsInt() == 1; }, "the mage");
  client->RunFor(4);  // The mage stands by with no monster to strike.
  EXPECT_EQ(DrawnMonsters(), 0);

  TapWhenReachable(*start, "the start of the waves");
  // The wave is called up at once and every one of its monsters is drawn.
  Await([] { return DrawnMonsters() == WAVE_MONSTERS; }, "the first wave on the screen");
  EXPECT_EQ(State()["wave"].AsInt(), 1);
  Await([&] { return !start->isEnabled(); }, "the start button disabled");
}

}  // namespace
}  // namespace ostrel
