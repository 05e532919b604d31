// The automatic potion against the real server: a role that falls to 30 % of its health drinks the potion of
// the nearest threshold and then that of the next, each healing it, without the player's hand; a potion the
// bag lacks is bought from the bag shop and then drunk.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int SUN_WATER = 979;  // Recovery row 2 (50 %); the world file's heals 30.
constexpr int HEALING = 561;    // Recovery row 1 (80 %), twenty of them in a new role's bag; heals 30.

class PotionRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the potion road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  void Give(int item_id, int num) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id},
                      {"num", num}}));
  }
  static int Held(int item_id) {
    const auto record = ItemData::Instance->GetOneItem(item_id);
    return record != nullptr ? static_cast<int>(record->num) : 0;
  }
  static double Hp() { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(PotionRoadTest, AWoundedRoleDrinksTheRowsPotionsByItself) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Give(SUN_WATER, 2);
  Await([] { return Held(SUN_WATER) == 2 && Held(HEALING) == 20; });
  ASSERT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_MAX_HP), 100);

  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_HP, 30}});
  // At 30 % row 2 (50 %) is the nearest: one sun water heals to 60 %; then row 1 (80 %): one of the new
  // role's own healing potions.
  Await([] { return Held(SUN_WATER) == 1 && Hp() >= 60; });
  Await([] { return Held(HEALING) == 19 && Hp() >= 90; });
  client->RunFor(4);  // Above every threshold nothing more is drunk.
  EXPECT_EQ(Held(SUN_WATER), 1);
  EXPECT_EQ(Held(HEALING), 19);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// Without sun water in the bag, row 2 (50 %) buys one from the bag shop, with the new role's own options, and
// drinks it once it has arrived.
TEST_F(PotionRoadTest, AMissingSunWaterIsBoughtAndThenDrunk) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_COIN, 10000}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN) == 10000 && Held(HEALING) == 20; });
  ASSERT_EQ(Held(SUN_WATER), 0);

  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_HP, 45}});
  Await([this] { return !test::RequestsSeen<CSNpcShopBuy>(server).empty(); });
  Await([] { return Hp() >= 75; });  // 45 and the sun water's 30.
  const auto bought = test::RequestsSeen<CSNpcShopBuy>(server);
  ASSERT_EQ(bought.size(), 1U);
  EXPECT_EQ(bought[0].item_id, SUN_WATER);
  EXPECT_EQ(bought[0].npc_stord_id, 1);
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN), 9500);
  EXPECT_EQ(Held(SUN_WATER), 0);  // Drunk, not kept.
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
