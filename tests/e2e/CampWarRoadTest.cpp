// The camp battle against the real server: a role of level 70 taken in by the battle's NPC while it runs sees
// the bar count the battle's time down and the common left panel count its points as the server awards them,
// and at the battle's end is sent out with the award of the first rank in its bag.

#include <gmock/gmock.h>

#include <ctime>
#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/FubenFactionBattleView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/task/view/NpcDialogView.h"
#include "e2e/PlayerControls.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int CAMP_SCENE = 114;
constexpr int CAMP_NPC = 82, NPC_SCENE = 3, EXIT_SCENE = 2;
constexpr int FIRST_RANK_ITEM = 976;  // Thirty of them for the first rank.
constexpr int64_t OPENS = 19 * 3600;  // Seconds after the server's midnight (UTC+8).
constexpr int64_t SERVER_ZONE = 8 * 3600;
constexpr int64_t DAY = 24 * 3600;

class CampWarRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = __builtin_LINE()) {
    if (!holds) throw std::runtime_error("the camp battle road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  void HoldClockAt(int64_t unix_time) {
    server.Control("game/clock", Json::Object({{"unix_time", unix_time}, {"hold", true}}));
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(CampWarRoadTest, TheNpcTakesTheRoleInThePanelCountsItsPointsAndTheEndPaysItsRank) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); });
  const int64_t now = std::time(nullptr);
  // Tomorrow's battle: the server ran on the wall clock until it was held, and today's may have ended by then.
  const int64_t midnight = (now + SERVER_ZONE) / DAY * DAY - SERVER_ZONE + DAY;
  HoldClockAt(midnight + OPENS + 5);
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 70}, {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", NPC_SCENE}, {"x", 80}, {"y", 90}}));
  Await([] { return Scene::Instance->GetSceneId() == NPC_SCENE && !Scene::Instance->IsSceneLoading(); });

  // The NPC's page while the battle runs, and its entry button.
  NpcDialogView& dialog = test::TalkToNpc(*client, CAMP_NPC);
  const auto enter = [&dialog]() -> const Node* {
    for (const NpcDialogView::Button& shown : dialog.GetButtons())
      if (shown.label == "进入阵营战") return shown.node.get();
    return nullptr;
  };
  Await([&] { return enter() != nullptr && test::IsReachable(*enter()); });
  test::Tap(*enter());
  Await([] { return Scene::Instance->GetSceneId() == CAMP_SCENE && !Scene::Instance->IsSceneLoading(); });

  FubenFactionBattleView& bar = FubenCtrl::Instance->GetFactionBattleView();
  Await([&] { return bar.IsOpen() && bar.IsLoaded(); });
  Await([] { return test::ShowsText("29:5"); });  // 29:55, less the seconds the road takes.
  Await([] { return test::ShowsText("我的积分：0"); });

  HoldClockAt(midnight + OPENS + 15);  // One award of three points.
  Await([] { return test::ShowsText("我的积分：3"); });
  EXPECT_TRUE(bar.IsOpen());

  // The end: the first rank's award, and the way out.
  HoldClockAt(midnight + OPENS + 1800);
  Await([] { return Scene::Instance->GetSceneId() == EXIT_SCENE && !Scene::Instance->IsSceneLoading(); });
  Await([] { return ItemData::Instance->GetItem(FIRST_RANK_ITEM) != nullptr; });
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(FIRST_RANK_ITEM), 30);
  Await([] { return !FubenCtrl::Instance->GetFactionBattleView().IsOpen(); });
}

}  // namespace
}  // namespace ostrel
