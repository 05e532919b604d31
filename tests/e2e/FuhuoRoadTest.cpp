// Death and revival against the real server: the role falls beside a monster, the revive window names the
// killer, the back key leaves it be, and the role revives in place for its free revive, at the revive point,
// and in place again for a revive stone once the free one is spent.

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/game/fuhuo/FuhuoView.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr TilePoint REVIVE_POINT{60, 50};  // The world file's starting place.
constexpr TilePoint FELL_AT{62, 164};

class FuhuoRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line) {
    if (!holds) throw std::runtime_error("the revive road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static FuhuoView& Window() { return FuhuoCtrl::Instance->GetFuhuoView(); }
  static double Hp() { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP); }
  static MainRole& Role() { return *Scene::Instance->GetMainRole(); }

  // The monster strikes the role down; the window opens and names it.
  void Die(int line = __builtin_LINE()) {
    server.Control("game/relive/kill", Json::Object({{"role", "Hero"}, {"killer", "鹿王"}}));
    Await([] { return Hp() <= 0 && Role().IsDead(); }, line);
    Await([] { return Window().IsOpen() && Window().IsLoaded(); }, line);
    Await([] { return Window().ui.Rich("rich_tips").getString().find("鹿王") != std::string::npos; }, line);
  }
  // Taps one of the window's buttons once a tap reaches it.
  void TapButton(const char* button, int line = __builtin_LINE()) {
    Await([button] { return test::IsReachable(Window().ui.Button(button)); }, line);
    test::Tap(Window().ui.Button(button));
  }
  void Revive(const char* button, int line = __builtin_LINE()) {
    TapButton(button, line);
    Await([] { return Hp() > 0 && !Window().IsOpen() && !Role().IsDead(); }, line);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(FuhuoRoadTest, TheRoleDiesBesideAMonsterAndRevivesInPlaceAndAtTheRevivePoint) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Scene::Instance->GetSceneId() != 0 && !Scene::Instance->IsSceneLoading(); });
  // Away from the revive point, with a monster beside the role.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", FELL_AT.x}, {"y", FELL_AT.y}}));
  Await([] { return Role().GetLogicPos() == FELL_AT; });
  const int64_t monster = server
                              .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                         {"dx", 1},
                                                                         {"dy", 0},
                                                                         {"name", "鹿王"},
                                                                         {"monster_id", 2001},
                                                                         {"level", 5},
                                                                         {"hp", 300}}))["obj_id"]
                              .AsInt64();
  Await([&] { return Scene::Instance->GetObjectByObjId(monster) != nullptr; });

  // The first revive in place is free and leaves the role where it fell.
  Die();
  EXPECT_THAT(Window().ui.Rich("rich_tips").getString(), HasSubstr("30"));
  // The back key chooses no revive for the player, and offers no end of the game over the window.
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client->RunFor(0.5);
  EXPECT_TRUE(Window().IsOpen());
  EXPECT_FALSE(test::ShowsText(Language::Text("Common", "IsEndGame")));
  EXPECT_THAT(test::RequestsSeen<CSFuhuoReq>(server), IsEmpty());
  Revive("btn_fuhuo_here");
  EXPECT_EQ(Role().GetLogicPos(), FELL_AT);

  // The revive point.
  Die();
  Revive("btn_fuhuo_home");
  Await([] { return Role().GetLogicPos() == REVIVE_POINT; });

  // With the free revive spent and no stone nor ingots, the in-place request is refused and the window stays;
  // a revive stone pays for it.
  Die();
  Await([] { return Window().ui.Rich("rich_item").getString() == "复活石(0/1)"; });
  TapButton("btn_fuhuo_here");
  // The refusal is waited for: a stone given before the server reads the request would pay for it.
  Await([this] { return test::RequestsSeen<CSFuhuoReq>(server).size() == 3; });
  // Too few ingots bring the offer to recharge, which the player puts away.
  Await([] { return VipCtrl::Instance->GetAddAlert() != nullptr && VipCtrl::Instance->GetAddAlert()->IsOpen(); });
  VipCtrl::Instance->GetAddAlert()->Close();
  client->RunFor(0.5);
  EXPECT_TRUE(Window().IsOpen());
  EXPECT_LE(Hp(), 0);
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", 989},
                    {"num", 1}}));
  Await([] { return Window().ui.Rich("rich_item").getString() == "复活石(1/1)"; });
  Revive("btn_fuhuo_here");
  EXPECT_EQ(Role().GetLogicPos(), REVIVE_POINT);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
