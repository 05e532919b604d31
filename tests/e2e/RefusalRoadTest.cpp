// Requests the real server refuses tell the player why, on the screen of the whole client.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/specialring/SpecialRingCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int MATERIAL = 1227;

class RefusalRoadTest : public testing::Test {
 protected:
  // Runs the client until the condition holds. A wait that runs out fails the test with `what` in
  // the message, but the assertion returns from this helper alone, so the test body carries on.
  void Await(const std::function<bool()>& done, std::string_view what) {
    ASSERT_TRUE(client->RunUntil(done)) << "waited for " << what;
  }

  // Declared before the client, so the client is destroyed first, while its server still exists.
  // The client is optional because it is built inside the test, from the server's address and
  // port.
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(RefusalRoadTest, TheSpecialRingSaysWhyItIsNotActivated) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  ASSERT_TRUE(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); }, "the world");
  // One level below the 70 that the first notice names, so the first tap is refused for level.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 69}});
  server.Control("game/equip/give", Json::Object({{"role", "Hero"}, {"item_id", MATERIAL}, {"count", 10}}));
  // The server's change reaches the client later, so the tap waits until the client's own copy
  // reads 69.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 69; }, "level 69");

  test::OpenByMainScreenIcon(*client, "13", ViewName::SpecialRing);
  SpecialRingView& view = SpecialRingCtrl::Instance->View();
  test::OpenTab(*client, view, view.Tabs(), TabIndex::special_ring_fuhuo);
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.ActivateButton() != nullptr; },
        "the activation button");
  test::Tap(view.ActivateButton());
  Await([] { return test::ShowsText("等级达到70级才可升级特戒"); }, "the level notice");

  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 70}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 70; }, "level 70");
  // The same button again: level 70 now meets the limit, and the refusal moves on to the bound
  // coins, which this test never grants.
  test::Tap(view.ActivateButton());
  Await([] { return test::ShowsText("绑定金币不足"); }, "the not-enough notice");
}

}  // namespace
}  // namespace ostrel
