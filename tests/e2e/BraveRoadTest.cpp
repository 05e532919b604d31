// The brave checkpoint against the real server: the player enters from the window, the challenge's scene shows
// the guide panel and the time left clear of the main screen's icons and preview panel, auto-battle kills the
// checkpoint's monsters, the server's result and count reach the client, leaving by the task panel's exit
// shows the result window, titled as a challenge over rather than failed, with the reward gathered and its OK
// button titled, and the sweep tip makes the free first sweep of what was cleared. A buff item tapped on the
// guide panel is used up on the server, whose buff raises the role, and the panel shows none left and the
// time the buff lasts.

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <regex>
#include <vector>

#include "client/config/Language.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/SceneEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/StrengthCountdowns.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/SceneGrid.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/strenfthfb/StrenfthFbGuideView.h"
#include "client/game/tafang/FubenResultViews.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/manager/ViewManager.h"
#include "client/systool/EventSystem.h"
#include "e2e/MorningClock.h"
#include "e2e/PlayerControls.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/FubenType.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Placement.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int BRAVE_SCENE = 69;
constexpr int CITY = 2;
constexpr int ACTIVITY_ENVOY = 80;  // In the city; its greeting links the brave checkpoint window.
constexpr int FIRST_PREVIEW = 1;    // A new role's next function, shown from level 1.

// The box of everything a node draws on the screen, or nothing when it draws nothing.
std::optional<Rect> DrawnBox(Node& node) {
  std::optional<Rect> box;
  for (const RecordingCanvas::Record& record : test::CaptureOf(node)) {
    if (record.bounds.width <= 0 || record.bounds.height <= 0) continue;
    if (!box) {
      box = record.bounds;
      continue;
    }
    const double left = std::min(box->x, record.bounds.x);
    const double bottom = std::min(box->y, record.bounds.y);
    box = Rect(left, bottom, std::max(box->maxX(), record.bounds.maxX()) - left,
               std::max(box->maxY(), record.bounds.maxY()) - bottom);
  }
  return box;
}

class BraveRoadTest : public testing::Test {
 protected:
  // From noon for half an hour of the server's day the quiz runs, and the activity envoy offers it in place
  // of its greeting with the checkpoints' link; in the evening the castle war takes the city: every road runs
  // in the morning of the server's clock.
  void SetUp() override { test::SetMorningClock(server); }
  static void Require(bool holds, int line = 0) {
    if (!holds)
      throw std::runtime_error("the brave checkpoint road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static StrenfthFbData& Data() { return StrenfthFbCtrl::Instance->Data(); }
  static MainuiIconbar& Iconbar() {
    return dynamic_cast<MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
  }
  // The player taps a control once a tap reaches it.
  void TapWhenReachable(const Node& control, int line = __builtin_LINE()) {
    Await([&control] { return test::IsReachable(control); }, line);
    test::Tap(control);
  }
  // The entry is safe ground, where no blow is struck and auto-battle sees no enemy (it would wander off in
  // any direction): the player first walks off it by a tap on the ground beyond the nearest of the
  // checkpoint's monsters, which stand round it, on a cell where the tap selects no figure.
  void WalkOffTheEntry(int line = __builtin_LINE()) {
    const SceneGrid& monsters = Scene::Instance->GetRegistry().GetGrid(SceneObjType::Monster);
    Await([&] { return monsters.Size() > 0 && Scene::Instance->GetMainRole() != nullptr; }, line);
    const MainRole& role = *Scene::Instance->GetMainRole();
    const TilePoint from = role.GetLogicPos();
    const auto nearest =
        monsters.Nearest(from, std::numeric_limits<int>::max(), [](const auto&) { return true; });
    Require(nearest.has_value(), line);
    const TilePoint at = nearest->obj->GetLogicPos();
    const TilePoint beyond{at.x + (at.x > from.x) - (at.x < from.x),
                           at.y + (at.y > from.y) - (at.y < from.y)};
    std::vector<TilePoint> cells{beyond};
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) cells.push_back({beyond.x + dx, beyond.y + dy});
    const auto free = std::ranges::find_if(cells, [&at](TilePoint cell) {
      const Vec2 world = RenderUnit::LogicToWorldXY(cell.x, cell.y);
      return cell != at && !GameMapHelper::IsBlockOrOffMap(cell.x, cell.y) &&
             Scene::Instance->GetClickObj(world.x, world.y) == nullptr;
    });
    Require(free != cells.end(), line);
    test::Tap(HandleRenderUnit->WorldToScreen(RenderUnit::LogicToWorldXY(free->x, free->y)));
    Await([&role] { return role.IsStand() && !role.IsInSafeArea(); }, line);
  }
  // The server moves the role; the wait is for the scene change that the move sends, which comes even when
  // the role is in that scene already (as it is on its way back from the challenge).
  void TeleportTo(int scene_id, int x, int y) {
    int completed = 0;
    const Subscription completion = GlobalEventSystem->Bind(SceneEventType::SCENE_CHANGE_COMPLETE,
                                                            [&completed](int, int) { ++completed; });
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", scene_id}, {"x", x}, {"y", y}}));
    Await([&completed, scene_id] {
      return completed > 0 && !Scene::Instance->IsSceneLoading() &&
             Scene::Instance->GetSceneId() == scene_id && Scene::Instance->GetMainRole() != nullptr;
    });
  }
  // The player goes to the activity envoy of the city and taps the link in its greeting.
  void OpenByTheEnvoysLink() {
    TeleportTo(CITY, 101, 103);
    test::OpenByNpcLink(*client, ACTIVITY_ENVOY, "勇闯关卡", ViewName::StrenfthFb);
  }
  // The exit button of the task panel's dungeon rows, once the rows show it.
  static const Node* ExitButton() {
    return test::FindByText("退出副本", MainuiCtrl::Instance->GetView()->GetRootNode()).get();
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(BraveRoadTest, ACheckpointIsFoughtItsResultShownOnLeavingAndWhatWasClearedSwept) {
  // The sweep is offered from the server's second day.
  server.Control("game/open_day", Json::Object({{"open_server_day", 2}}));
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Data().GetCheckPointCount() == 0; });
  // A new role's next function stands on the main screen, as its saved progress names it.
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  FuncOpenPreviewCtrl::Instance->OnSetCurrId(FIRST_PREVIEW);
  XLayout& preview = *Iconbar().GetPreviewPanel();
  Await([&preview] { return preview.isVisible(); });

  StrenfthFbView& view = StrenfthFbCtrl::Instance->View();
  OpenByTheEnvoysLink();
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  Await(
      [&view] { return view.Chest(1) != nullptr && view.Chest(1)->DrawnState() == StrenfthFbData::LOCKED; });

  const auto in_scene = [](bool challenge) {
    return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetMainRole() != nullptr &&
           (Scene::Instance->GetSceneId() == BRAVE_SCENE) == challenge;
  };
  StrenfthFbGuideView& guide = StrenfthFbCtrl::Instance->GuideView();
  EXPECT_FALSE(guide.IsOpen());
  TapWhenReachable(view.ui.Button("btn_enter"));
  Await([&] { return in_scene(true) && guide.IsOpen() && guide.IsLoaded(); });
  Await([] { return FubenCtrl::Instance->Data().GetFubenType() == FubenType::Strength; });

  // The time left and the guide panel stand clear of the main screen's right-hand row, its auto-fight button
  // and each other; the preview panel, in the guide panel's place, gives way while the challenge lasts.
  UiInstanceMgr& popups = *UiInstanceMgr::Instance;
  Await([&popups] { return popups.GetCountdownView(StrengthCountdowns::TIME_LEFT_KEY) != nullptr; });
  Await([&preview] { return !preview.isVisible(); });
  const std::optional<Rect> time_left =
      DrawnBox(*popups.GetCountdownView(StrengthCountdowns::TIME_LEFT_KEY)->layout);
  const std::optional<Rect> guide_panel = DrawnBox(*guide.GetRootNode());
  ASSERT_TRUE(time_left && guide_panel);
  EXPECT_FALSE(test::drawn::Overlap(*guide_panel, *time_left));
  std::vector<const Node*> neighbours{MainuiCtrl::Instance->GetView()->OnGetUiNode("AutoFightBtn").node};
  for (const auto& icon : Iconbar().GetIcons("top3")) {
    if (icon->IsVisible()) neighbours.push_back(&icon->GetView()->TextureLayout());
  }
  ASSERT_GE(neighbours.size(), 3U);  // The auto-fight button, the rankings and the mail at least.
  for (const Node* neighbour : neighbours) {
    const Rect box = test::ScreenBox(*neighbour);
    const std::string where = fmt::format(
        "{} at ({}, {}) {}x{}; time ({}, {}) {}x{}; guide ({}, {}) {}x{}", neighbour->getName(), box.x, box.y,
        box.width, box.height, time_left->x, time_left->y, time_left->width, time_left->height,
        guide_panel->x, guide_panel->y, guide_panel->width, guide_panel->height);
    EXPECT_FALSE(test::drawn::Overlap(*time_left, box)) << where;
    EXPECT_FALSE(test::drawn::Overlap(*guide_panel, box)) << where;
  }

  // Off the entry's safe ground, auto-battle fights the checkpoint's monsters until the server tells it
  // cleared.
  WalkOffTheEntry();
  test::SwitchAutoFight(*client, true);
  Await([] { return Data().GetCheckPointCount() >= 1 && FubenCtrl::Instance->StrengthResultWindow() != nullptr; });
  EXPECT_EQ(Data().GetBraveCheckpoints()->result, STRENFTH_FB_STATE::ONE_SUCCESS);
  test::SwitchAutoFight(*client, false);
  const int cleared = *Data().GetCheckPointCount();

  // The player leaves by the task panel's exit and confirms; leaving shows the result: one checkpoint passed
  // is no full success, and the player's own exit is no failure either: the challenge is over.
  Await([] { return ExitButton() != nullptr; });
  TapWhenReachable(*ExitButton());
  Await([] {
    return FubenCtrl::Instance->GetFubenAlert() != nullptr &&
           FubenCtrl::Instance->GetFubenAlert()->IsOpen() &&
           FubenCtrl::Instance->GetFubenAlert()->GetOkBtn() != nullptr;
  });
  TapWhenReachable(*FubenCtrl::Instance->GetFubenAlert()->GetOkBtn());
  Await([&] { return in_scene(false) && !guide.IsOpen(); });
  EXPECT_TRUE(preview.isVisible());
  StrengthResultView& result = *FubenCtrl::Instance->StrengthResultWindow();
  Await([&result] { return result.IsOpen() && result.IsLoaded(); });
  Await([&result] { return test::IsReachable(result.ui.Layout("layout_btn_ok")); });
  EXPECT_TRUE(test::LabelShowsOnTop(result.ui.Layout("layout_strength_fail_title"), "挑战结束"));
  EXPECT_EQ(test::FindByText("挑战失败", result.GetRootNode()), nullptr);
  EXPECT_FALSE(test::ShowsOnTop("挑战失败"));
  EXPECT_TRUE(test::CellShowsOnTop(result.ui.Layout("layout_strength_award")));  // The reward gathered.
  EXPECT_TRUE(test::LabelShowsOnTop(result.ui.Layout("layout_btn_ok"), "确定"));
  EXPECT_THAT(result.ui.Text("lbl_level_num").getString(), testing::StartsWith(std::to_string(cleared)));
  test::Tap(result.ui.Layout("layout_btn_ok"));
  Await([&result] { return !result.IsOpen(); });

  // What was cleared can be swept: the first sweep is free.
  OpenByTheEnvoysLink();
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  XButton& sweep = view.ui.Button("btn_sweep");
  Await([&sweep] { return sweep.isEnabled(); });
  TapWhenReachable(sweep);
  StrenfthFbSweepTips& tips = StrenfthFbCtrl::Instance->SweepTips();
  Await([&tips] { return tips.IsOpen() && tips.IsLoaded(); });
  Await([&tips] { return tips.ui.Text("lbl_free").isVisible(); });
  TapWhenReachable(tips.ui.Button("btn_confirm"));
  Await([] { return Data().GetSweepRemainTime() == StrenfthFbData::SweepCountMax - 1; });
}

TEST_F(BraveRoadTest, ABuffItemTappedOnTheGuidePanelIsUsedUpAndItsBuffLastsAsTheServerKeepsIt) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Data().GetCheckPointCount() == 0; });
  // The buff item of the role's profession, and what its buff raises.
  const int base_prof = RoleData::Instance->GetRoleBaseProf().first;
  const std::optional<StrenfthFbData::GuideItem> own = StrenfthFbGuideView::RowItems(base_prof)[0];
  ASSERT_TRUE(own.has_value());
  const int attack_max = base_prof == 2   ? OBJ_ATTR::CREATURE_MAGIC_ATTACK_MAX
                         : base_prof == 3 ? OBJ_ATTR::CREATURE_WIZARD_ATTACK_MAX
                                          : OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX;
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", own->item_id}}));
  Await([&own] { return ItemData::Instance->GetItemNumInBagById(own->item_id) == 1; });

  StrenfthFbView& view = StrenfthFbCtrl::Instance->View();
  OpenByTheEnvoysLink();
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  StrenfthFbGuideView& guide = StrenfthFbCtrl::Instance->GuideView();
  TapWhenReachable(view.ui.Button("btn_enter"));
  Await([&guide] { return guide.IsOpen() && guide.IsLoaded() && guide.Row(1) != nullptr; });
  StrenfthFbGuideRender& row = *guide.Row(1);
  Await([&row] { return test::LabelShowsOnTop(row.ui.Text("lbl_count"), "1"); });
  const std::string name = Language::Find("StrenfthFb", "ItemName", own->prof).value_or("");
  EXPECT_TRUE(
      test::LabelShowsOnTop(row.ui.Text("lbl_name"), Language::Format("StrenfthFb", "ItemText", name)));
  const double before = RoleData::Instance->GetAttr(attack_max);

  // A tap on the item uses it: the server takes it from the bag, starts its buff and raises the role, and
  // the row shows none left and the time the buff still lasts.
  TapWhenReachable(row.ui.Image("img_item"));
  Await([&own] { return ItemData::Instance->GetItemNumInBagById(own->item_id) == 0; });
  Await([&row] { return test::LabelShowsOnTop(row.ui.Text("lbl_count"), "0"); });
  EXPECT_TRUE(row.ui.Image("img_item").isGrey());
  Await([&row] {
    // Ten minutes or less, and not yet run out, however long the machine took.
    const std::string shown = row.ui.Text("lbl_time").getString();
    return std::regex_match(shown, std::regex("00:(10:00|0[0-9]:[0-5][0-9])")) && shown != "00:00:00" &&
           test::LabelShowsOnTop(row.ui.Text("lbl_time"), shown);
  });
  Await([attack_max, before] { return RoleData::Instance->GetAttr(attack_max) == before + 30; });

  // Its buy area offers another from the mall, by the catalogue's name.
  test::OpenBy(*client, row.ui.Get("layout_buy"), ViewName::QuickBuy, "the guide row's buy area");
  XuiBaseView& quick_buy = *ViewManager::Instance->GetView(ViewName::QuickBuy);
  const std::string item_name = ItemData::Instance->GetItemConfig(own->item_id)->name;
  Await([&] {
    return quick_buy.IsLoaded() && test::LabelShowsOnTop(quick_buy.ui.Text("lbl_item_name"), item_name) &&
           test::LabelShowsOnTop(quick_buy.ui.Text("label_cost"), "20");
  });
}

}  // namespace
}  // namespace ostrel
