// The tower defence against the real server: its keeper, the teleporter of 石堡, enters it where the player
// stands; the item panel takes the skill dial's place with the four tower items and their buy areas, a tower
// is bought through the quick-buy window, the start button starts the waves, and when their time is up the
// result window names the experience gained and the experience missed; its OK leaves, and the panel goes.

#include <gmock/gmock.h>

#include "client/game/fuben/FubenCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/tafang/FubenResultViews.h"
#include "client/game/tafang/TafangOptView.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/FubenType.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

class TafangRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the tower defence road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static FubenData& Data() { return FubenCtrl::Instance->Data(); }

  static constexpr int STONE_FORT = 3;
  static constexpr int KEEPER = 39;  // 石堡传送员, at (65, 125).
  static constexpr int ARROW_TOWER = 825;

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(TafangRoadTest, TheKeeperEntersItTheItemsAreBoughtAndTheResultNamesTheExperience) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}, {OBJ_ATTR::ACTOR_BIND_COIN, 5000}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", STONE_FORT}, {"x", 63}, {"y", 125}}));
  Await([] { return Scene::Instance->GetSceneId() == STONE_FORT && !Scene::Instance->IsSceneLoading(); });

  // The keeper's page and its button.
  NpcDialogView& dialog = test::TalkToNpc(*client, KEEPER);
  const NpcDialogView::Button* enter = nullptr;
  for (const NpcDialogView::Button& shown : dialog.GetButtons())
    if (shown.label == "进入塔防") enter = &shown;
  ASSERT_NE(enter, nullptr);
  Await([enter] { return test::IsReachable(*enter->node); });
  test::Tap(*enter->node);
  Await([] { return Data().GetFubenType() == FubenType::Tafang; });

  // The item panel: four towers, each with its count and its buy area drawn.
  Await([] {
    const TafangOptView* panel = FubenCtrl::Instance->TafangOptWindow();
    return panel != nullptr && panel->IsOpen() && panel->IsLoaded();
  });
  client->RunFor(0.2);
  TafangOptView& panel = *FubenCtrl::Instance->TafangOptWindow();
  EXPECT_FALSE(panel.IsStarted());
  TafangItemRender& arrow = *panel.Item(4);
  ASSERT_EQ(arrow.Data()->item_id, ARROW_TOWER);
  XImage& buy = arrow.ui.Image("img_buy_item");
  EXPECT_TRUE(test::PictureShowsOnTop(buy, *arrow.GetView()));
  EXPECT_TRUE(test::LabelShowsOnTop(arrow.ui.Text("lbl_num")));
  EXPECT_EQ(arrow.ui.Text("lbl_num").getString(), "0");

  // The buy area opens the quick-buy window for the tower, which buys one for bound coins.
  Await([&buy] { return test::IsReachable(buy); });
  test::Tap(buy);
  Await([] {
    return QuickBuy::Instance != nullptr && QuickBuy::Instance->IsOpen() && QuickBuy::Instance->IsLoaded();
  });
  client->RunFor(0.2);
  XButton& ok = QuickBuy::Instance->ui.Button("btn_OK");
  Await([&ok] { return test::IsReachable(ok); });
  test::Tap(ok);
  Await([&arrow] { return arrow.ui.Text("lbl_num").getString() == "1"; });
  if (QuickBuy::Instance->IsOpen()) QuickBuy::Instance->Close();

  // The start button starts the waves and greys.
  XLayout& start = panel.ui.Layout("layout_tf_start_btn");
  Await([&start] { return test::IsReachable(start); });
  test::Tap(start);
  Await([&panel] { return panel.IsStarted(); });

  // The tower is placed: the player walks to the first place and uses it, and it strikes at the wave.
  XImage& icon = arrow.ui.Image("img_item");
  Await([&icon] { return test::IsReachable(icon); });
  test::Tap(icon);
  Await([&arrow] { return arrow.ui.Text("lbl_num").getString() == "0"; });
  Await([this] {
    return server.Control("game/fuben/state", Json::Object({{"role", "Hero"}}))["kills"].AsInt() >= 1;
  });

  // When the waves' time is up the result window names what was gained and what was missed.
  server.Control("game/clock", Json::Object({{"unix_time", test::ServerNow(server) + 400}}));
  Await([] {
    const TafangResultView* result = FubenCtrl::Instance->TafangResultWindow();
    return result != nullptr && result->IsOpen() && result->IsLoaded();
  });
  client->RunFor(0.2);
  TafangResultView& result = *FubenCtrl::Instance->TafangResultWindow();
  EXPECT_TRUE(test::LabelShowsOnTop(result.ui.Text("lbl_gained")));
  EXPECT_TRUE(test::LabelShowsOnTop(result.ui.Text("lbl_missed")));
  EXPECT_EQ(test::TextOf(result.ui.Text("lbl_gained")), "获得经验：");
  EXPECT_EQ(test::TextOf(result.ui.Text("lbl_missed")), "未获得经验：");
  XLayout& leave = result.ui.Layout("layout_btn_ok");
  Await([&leave] { return test::IsReachable(leave); });
  test::Tap(leave);
  Await([&panel] { return !Data().IsInFuben() && !panel.IsOpen(); });
}

}  // namespace
}  // namespace ostrel
