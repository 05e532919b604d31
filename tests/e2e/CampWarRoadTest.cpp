// The camp battle against the real server: a role in the battle's scene while it runs sees the bar count the
// battle's time down and the common left panel count its points as the server awards them.

#include <gmock/gmock.h>

#include <ctime>
#include <string>

#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/FubenFactionBattleView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int CAMP_SCENE = 114;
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

TEST_F(CampWarRoadTest, TheBarCountsTheBattleDownAndThePanelCountsThePointsTheServerAwards) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); });
  const int64_t now = std::time(nullptr);
  const int64_t midnight = (now + SERVER_ZONE) / DAY * DAY - SERVER_ZONE;
  HoldClockAt(midnight + OPENS + 5);
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", CAMP_SCENE}, {"x", 43}, {"y", 57}}));
  Await([] { return Scene::Instance->GetSceneId() == CAMP_SCENE && !Scene::Instance->IsSceneLoading(); });

  FubenFactionBattleView& bar = FubenCtrl::Instance->GetFactionBattleView();
  Await([&] { return bar.IsOpen() && bar.IsLoaded(); });
  Await([] { return test::ShowsText("29:5"); });  // 29:55, less the seconds the road takes.
  Await([] { return test::ShowsText("我的积分：0"); });

  HoldClockAt(midnight + OPENS + 15);  // One award of three points.
  Await([] { return test::ShowsText("我的积分：3"); });
  EXPECT_TRUE(bar.IsOpen());
}

}  // namespace
}  // namespace ostrel
