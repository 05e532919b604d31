// The entrust quest against the real server: the patron of the village offers it, his page opens the entrust
// window, whose run starts with one star and its rewards at it, whose refresh names its price and adds a
// star for it, the run finished at once for ingots and claimed at
// three times its reward; the window then offers the next run.

#include <gmock/gmock.h>

#include <algorithm>

#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/BookTaskView.h"
#include "client/gameui/Alert.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int PATRON = 7;  // 文员外 of the village, at (19, 105).
constexpr double COINS = 100'000;
constexpr double INGOTS = 1'000;

class EntrustRoadTest : public test::WorldRoadFixture {
 protected:
  BookTaskView& Window() { return *TaskCtrl::Instance->GetBookTaskView(); }
  // The filled stars the window draws.
  int FilledStars() {
    int filled = 0;
    for (const RecordingCanvas::Record& record : test::CaptureOf(*Window().GetRootNode()))
      if (test::PictureName(record) == "res/xui/common/star_1_select.png") ++filled;
    return filled;
  }
  // How many of the window's visible texts hold `part` (a reward cell reads its name, "x" and its amount).
  int CountShown(std::string_view part) {
    const std::vector<std::string> texts = test::VisibleTexts(Window().GetRootNode());
    return static_cast<int>(std::ranges::count_if(
        texts, [part](const std::string& text) { return text.find(part) != text.npos; }));
  }
  // Taps the window's button that reads `label`.
  void Press(std::string_view label) {
    const auto button = [this, label]() -> const Node* {
      for (const BookTaskView::Button& shown : Window().GetButtons())
        if (shown.label == label && shown.node) return shown.node.get();
      return nullptr;
    };
    Await([&button] { return button() != nullptr && test::IsReachable(*button()); }, label);
    test::Tap(*button());
  }
};

TEST_F(EntrustRoadTest, ThePatronsRunIsStarredFinishedAtOnceAndClaimedThreefold) {
  EnterWithNewRole("Hero");
  test::SetAttrs(
      server, "Hero",
      {{OBJ_ATTR::ACTOR_BIND_COIN, COINS}, {OBJ_ATTR::ACTOR_GOLD, INGOTS}, {OBJ_ATTR::CREATURE_LEVEL, 1}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", 21}, {"y", 105}}));
  Await([] { return Scene::Instance->GetSceneId() == 1 && !Scene::Instance->IsSceneLoading(); });
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == INGOTS; }, "the role's money");

  test::OpenByNpcService(*client, PATRON, "委托任务", ViewName::BookTaskNpcDialog);
  Await([this] { return Window().IsLoaded() && !Window().GetButtons().empty(); }, "the entrust window");
  client->RunFor(0.3);
  // Before any refresh the run has its first star and the rewards it is worth at it (100 coins and 100
  // experience a star), and the refresh button names its price.
  EXPECT_EQ(FilledStars(), 1);
  EXPECT_EQ(CountShown("x100"), 2) << "the coins and the experience at one star";
  EXPECT_TRUE(test::ShowsText("消耗2000绑定金币", Window().GetRootNode())) << "the refresh's price";
  EXPECT_TRUE(test::ShowsText("立即完成需要消耗元宝", Window().GetRootNode()));
  EXPECT_TRUE(test::ShowsText("消耗50元宝", Window().GetRootNode())) << "the price of finishing at once";
  EXPECT_TRUE(test::ShowsText("3", Window().GetRootNode())) << "the runs left";

  // A refresh pays its price; this one adds a star.
  server.Control("game/quest/entrust_star", Json::Object({{"role", "Hero"}, {"gains", true}}));
  Press("刷新星级");
  Await([this] { return FilledStars() == 2; }, "the second star drawn");
  Await([this] { return CountShown("x200") == 2; }, "the rewards at two stars");
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == COINS - 2000; }, "the price");

  // Below ten stars, finishing at once asks first.
  Press("立即完成");
  Alert* confirm = Window().GetFinishAlert();
  Require(confirm != nullptr, "the finish confirmation");
  Await([confirm] { return confirm->IsOpen() && confirm->IsLoaded(); }, "the finish confirmation");
  Await([confirm] { return test::ShowsText("消耗50元宝", confirm->GetRootNode()); },
        "the confirmation's price");
  TapWhenReachable(confirm->ui.Button("btn_OK"), "the confirmation's OK");
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == INGOTS - 50; },
        "the finish's ingots");
  Await([this] { return Window().GetButtons().size() == 3; }, "the claims");
  client->RunFor(0.3);
  EXPECT_TRUE(test::ShowsText("消耗20元宝", Window().GetRootNode())) << "the triple claim's cost";
  EXPECT_TRUE(test::ShowsText("消耗10元宝", Window().GetRootNode())) << "the double claim's cost";

  // The triple claim at two stars: 100 coins a star, three times, and the experience of two stars.
  const double coins = RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN);
  Press("三倍领取");
  Await([coins] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN) == coins + 600; }, "the reward");
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == INGOTS - 50 - 20; },
        "the claim's cost");
  Await([this] { return Window().IsOpen() && test::ShowsText("2", Window().GetRootNode()); }, "the next run");
  Await(
      [this] {
        const auto& buttons = Window().GetButtons();
        return !buttons.empty() && buttons.front().label == "接受任务";
      },
      "the next run's buttons");
  EXPECT_EQ(FilledStars(), 1) << "the next run's first star";
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
