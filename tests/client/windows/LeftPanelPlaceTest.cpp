// The panels that take the main screen's tracker's place in an instance stand where the tracker stands, at
// the screen's left edge, and end above the joystick in the lower-left corner, so neither the main screen's
// controls in the middle (the experience dungeon's summon and start-waves buttons) nor the joystick lie over
// the panel's buttons.

#include <gmock/gmock.h>

#include "client/game/fuben/FubenCtrl.h"
#include "client/gamenet/GameNet.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/game/scene/Scene.h"
#include "client/gameui/XuiBaseView.h"
#include "client/manager/ViewManager.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "engine/Director.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "native/FileUtils.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/Placement.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr uint16_t EXP_DUNGEON_SCENE = 130;
constexpr int MAX_LOADING_FRAMES = 200;

class LeftPanelPlaceTest : public testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client_.StartGame());
    // A live connection, so that what the panel sends reaches the server.
    GameNet::Instance->SetGameServerInfo("127.0.0.1", 1);
    GameNet::Instance->AsyncConnectGameServer(5);
    server_.Accept();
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
    ASSERT_TRUE(client_.RunUntil(
        [scene] { return Scene::Instance->GetSceneId() == scene && !Scene::Instance->IsSceneLoading(); }));
    client_.RunFor(3);  // Until the loading screen has faded.
  }

  void Settle() {
    for (int frames = 0; frames < MAX_LOADING_FRAMES; ++frames) {
      bool loading = false;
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
    const Rect box = test::ScreenBox(layout);
    const Vec2 corner = TrackerTopLeft(GetParam());
    EXPECT_NEAR(box.x, corner.x, 1) << view.GetViewName();
    EXPECT_NEAR(box.maxY(), corner.y, 1) << view.GetViewName();
    EXPECT_GT(box.y, 0) << view.GetViewName() << " runs off the screen's bottom";
  }

  static void ExpectUsable(const Node& button, const char* what) {
    EXPECT_TRUE(button.isVisible()) << what;
    EXPECT_TRUE(test::DrawsOnTop(button)) << what << " is drawn under something";
    EXPECT_TRUE(test::IsReachable(button)) << what << " cannot be tapped";
  }

  test::FakeGameServer server_;
  test::TestClient client_{{.frame_size = GetParam()}};
};

TEST_P(LeftPanelPlaceTest, TheExpDungeonPanelsExitIsOnTopBesideTheStartButton) {
  ASSERT_EQ(Director::Instance->getWinSize(), GetParam());
  Enter(EXP_DUNGEON_SCENE);
  server_.Push(SCCommonLeftViewInfo{
      .info = {.viewType = 1, .openState = 1, .remainTime = 600, .params = {{.number = 3}, {.number = 0}, {.number = 12}}}});
  Settle();

  CommonLeftView& panel = FubenCtrl::Instance->GetCommonLeftView();
  ASSERT_TRUE(panel.IsOpen());
  ExpectAtTrackerSpot(panel, panel.ui.Layout("layout_common_left_view"));
  XButton& exit = panel.ui.Button("btn_1_1");
  EXPECT_EQ(test::TextOf(exit), "退出");
  ExpectUsable(exit, "the panel's 退出");

  // The main screen's experience-dungeon controls are shown, enabled and usable too.
  auto* bar = dynamic_cast<MainuiIconbar*>(MainuiCtrl::Instance->GetView()->GetIconbar());
  ASSERT_NE(bar, nullptr);
  XButton* start = bar->GetStartWavesButton();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->isEnabled());
  ExpectUsable(*start, "the start-waves button");
  EXPECT_FALSE(test::ScreenBox(exit).intersectsRect(test::ScreenBox(*start)));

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
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace ostrel
