// The head bars and the icon bar of the whole client against the real server.

#include <gmock/gmock.h>

#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/ServerLogin.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// Checks that what the server says about a boss and about the player's own attributes arrives in
// the main screen's bars. EnterWithNewRole comes first in each test: it starts the client, creates
// "Hero", and waits for the main view and the scene. The tests then change the world through the
// server's controls and run the client until the bar shows the new value.
class MainuiBarsRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the head bar road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    // The qualified name is needed: without it the call would find this member function and not
    // the helper that logs in.
    Require(test::EnterWithNewRole(*client, "Hero"));
    // An open view may still be loading its parts, and the accessors below dereference them, so
    // both conditions must hold.
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    Await([] { return Scene::Instance->GetSceneId() != 0 && !Scene::Instance->IsSceneLoading(); });
  }
  // The cast is unchecked and the pointer is not tested, so this may be used only once
  // EnterWithNewRole has returned.
  MainuiHeadbar& headbar() {
    return static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  }
  MainuiIconbar& iconbar() {
    return static_cast<MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
  }

  // Destroyed after the client, which therefore never outlives the server it is connected to.
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

// The boss comes into sight through the scene, the player selects it, and the owner reports and its leaving
// reach the target head through the scene's events.
TEST_F(MainuiBarsRoadTest, ASelectedBossShowsItsBarAndEveryNewOwner) {
  EnterWithNewRole();
  MainuiTargetHead& head = headbar().GetTargetHead();
  // The boss is placed two steps beside Hero so that it comes into his sight. The returned id is
  // the one the client's scene will know it by.
  const int64_t obj_id = server
                             .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                        {"dx", 2},
                                                                        {"dy", 0},
                                                                        {"name", "赤月恶魔"},
                                                                        {"monster_id", 2001},
                                                                        {"monster_type", MONSTER_TYPE::BOSS},
                                                                        {"level", 60},
                                                                        {"hp", 5000}}))["obj_id"]
                             .AsInt64();
  Await([&] { return Scene::Instance->GetObjectByObjId(obj_id) != nullptr; });
  // The event carries the scene object itself, which is why the wait above comes first. The checks
  // that follow run without a wait, as Fire has called its listeners by the time it returns.
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, Scene::Instance->GetObjectByObjId(obj_id),
                          std::string("select"));
  EXPECT_TRUE(head.IsBossHeadShown());
  EXPECT_EQ(head.GetBossHpText()->getString(), "5000/5000");
  EXPECT_EQ(head.GetBossLevel()->getString(), "60");
  EXPECT_TRUE(head.GetBossFace()->getTexturePath().ends_with("boss_1.png"));
  EXPECT_FALSE(iconbar().IsArrowUp());  // The icon grid gives way to the head.

  // A name with markup, a plain one and none at all. "Bob" must read "(Bob)", while an empty owner
  // must leave no empty brackets. Each text differs from the one before, so no wait can be met by
  // an old value.
  for (const std::string owner : {"<color=red>Ann</color>", "Bob", ""}) {
    server.Control("game/scene/boss_owner", Json::Object({{"obj_id", obj_id}, {"owner", owner}}));
    const std::string shown = owner.empty() ? "" : "(" + owner + ")";
    Await([&] { return head.GetBossOwner()->getString() == shown; });
  }

  // The boss leaves the scene: the head goes and the grid comes back.
  server.Control("game/scene/despawn", Json::Object({{"obj_id", obj_id}, {"die", true}}));
  Await([&] { return !head.IsBossHeadShown(); });
  EXPECT_FALSE(head.IsBossHeadShown());
  // The arrow was down while the boss head was shown, so this proves that the grid was restored
  // and not merely left alone.
  EXPECT_TRUE(iconbar().IsArrowUp());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(MainuiBarsRoadTest, TheServersVipGradeReachesTheOwnHead) {
  EnterWithNewRole();
  // Set on the server, so the value has to travel to the client before the head can change; hence
  // the waits.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_VIP_GRADE, 3}});
  Await([&] { return headbar().GetVipRank()->getTexturePath().ends_with("vip_icon_3.png"); });
  // VIP 3's 30 hit points come on top of a new role's 100, and a wound shows against them.
  Await([&] { return headbar().GetHpText()->getString() == "130/130"; });
  // This sets the hit points to 20 and does not take 20 away: the text becomes "20/130", not
  // "110/130", and the maximum keeps the VIP bonus.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_HP, 20}});
  Await([&] { return headbar().GetHpText()->getString() == "20/130"; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
