// The flying shoe against the real server: a quest row tapped in the tracker walks the role towards the
// quest's NPC with the shoe beside it, its price drawn over it, and a tap on the shoe carries the role there
// for that price.

#include <gmock/gmock.h>

#include <string>

#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/ports/TaskPort.h"
#include "e2e/TrackerRows.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using test::TrackerRowOf;

constexpr int FIRST_QUEST = 1;  // Offered at the start; its NPC, the village chief, stands at (57, 48).
constexpr TilePoint CHIEF{57, 48};
constexpr TilePoint FIELD{60, 56};
constexpr int TELEPORT_COINS = 1000;  // What the bundled server asks for the shoe, in bound coins first.

class QuestTeleportRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = __builtin_LINE()) {
    if (!holds) throw std::runtime_error("the quest teleport road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static bool DrawsShoe() {
    const auto records = RecordingCanvas::Capture();
    return std::ranges::any_of(records, [](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::IMAGE &&
             test::PictureName(record) == "res/xui/mainui/shoes.png";
    });
  }
  static MainRole* Role() { return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr; }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(QuestTeleportRoadTest, TheShoeBesideAQuestWalkCarriesTheRoleToTheQuestsNpcForItsCoins) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  // Above the shoe's level of 30, with more bound coins than the shoe costs.
  server.Control(
      "game/set_attrs",
      Json::Object({{"role", "Hero"},
                    {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 31},
                                            {std::to_string(OBJ_ATTR::ACTOR_BIND_COIN), 1500}})}}));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == 1500; });

  // Some way south of the chief, in the field beyond the village gate.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", FIELD.x}, {"y", FIELD.y}}));
  Await([] {
    return Role() != nullptr && !Scene::Instance->IsSceneLoading() && Role()->GetLogicPos() == FIELD &&
           Role()->IsStand();
  });
  Await([] {
    return TrackerRowOf(FIRST_QUEST) != nullptr && test::IsReachable(*TrackerRowOf(FIRST_QUEST)->GetView());
  });
  test::Tap(TrackerRowOf(FIRST_QUEST)->GetView());
  Await([] { return Role() != nullptr && Role()->GetFlyShoe() != nullptr && DrawsShoe(); });
  // Its price stands over it before the tap that pays it.
  EXPECT_TRUE(test::ShowsText(std::to_string(TELEPORT_COINS) + "金币", Role()->GetFlyShoe()));
  const TilePoint before = Role()->GetLogicPos();
  test::Tap(*Role()->GetFlyShoe());
  Await([&] {
    const MainRole* role = Role();
    if (role == nullptr || Scene::Instance->IsSceneLoading()) return false;
    const TilePoint at = role->GetLogicPos();
    return std::abs(at.x - CHIEF.x) <= 1 && std::abs(at.y - CHIEF.y) <= 1;
  });
  EXPECT_GT(std::abs(before.y - CHIEF.y), 5);
  // Paid, so carried: a walk there costs nothing.
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == 1500 - TELEPORT_COINS; });
  EXPECT_FALSE(DrawsShoe());
}

}  // namespace
}  // namespace ostrel
