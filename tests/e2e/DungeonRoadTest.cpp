// A material dungeon against the real server: the entries arrive with the role, the player enters, the
// server's kills finish the visit, the reward is taken and the dungeon left by itself, and a sweep spends the
// last entry.

#include <gmock/gmock.h>

#include "client/game/fuben/FubenCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/ports/ScenePort.h"
#include "client/protocolcommon/records/FubenType.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int JADE = 19;  // Scene 140, two entries a day, 13 kills to pass.

class DungeonRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the dungeon road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static FubenData& Data() { return FubenCtrl::Instance->Data(); }
  static int Rest(int fuben_id) { return Data().GetFbSurplusCountById(fuben_id).first; }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(DungeonRoadTest, AMaterialDungeonIsEnteredFinishedRewardedLeftAndSwept) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Rest(JADE) == 2; });
  const int home = ScenePort::Get().GetSceneId();

  FubenCtrl::EnterFubenReq(JADE);
  Await([] { return Data().GetFubenType() == FubenType::Material && ScenePort::Get().GetSceneId() == 140; });
  EXPECT_EQ(Data().GetFubenName(), "玉佩副本");
  EXPECT_GT(Data().GetFubenLeftTime(), 1700);
  Await([] { return Rest(JADE) == 1; });

  server.Control("game/fuben/kill", Json::Object({{"role", "Hero"}, {"count", 13}}));
  Await([] { return Data().IsFinish() && Data().GetOtherInfo().kill_monster_num == 13; });

  FubenCtrl::RecMaterialFubenReward(1);
  Await([home] { return ScenePort::Get().GetSceneId() == home && !Data().IsInFuben(); });

  FubenCtrl::OnFastCompleteFuBenReq(JADE, 1, 0);
  Await([] { return Rest(JADE) == 0; });
  EXPECT_EQ(Data().GetMaterialFbTotalSurplusCount(), 8);  // Two of each of the four other material dungeons.
}

}  // namespace
}  // namespace ostrel
