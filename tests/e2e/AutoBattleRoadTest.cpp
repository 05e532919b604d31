// Auto-battle against the real server, within a minute or so of frames, without the player's hand: the role fights the
// monsters round it, which hit back, drinks a potion when wounded, and picks up what they drop.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <source_location>
#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/setting/SettingData.h"
#include "client/game/skill/SkillData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/SettingPort.h"
#include "e2e/PlayerControls.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int VILLAGE = 1;
constexpr int CITY = 2;  // Out of the village's safe area; its own bandit stands at (30, 40).
constexpr TilePoint CAMP{31, 44};
constexpr int SUN_WATER = 979;   // Recovery row 2 (50 %); what the bandits drop.
constexpr int HEALING = 561;     // Recovery row 1 (80 %), twenty in a new role's bag; heals 30.
constexpr int BANDIT_HP = 100;   // Two plain attacks.
// Three blows at once leave the role standing, and a potion between two rounds outweighs a round: the
// bandits wound the role below the first row's line, but a client slowed by a loaded machine, which
// drinks a little late, does not see it die and revive in the village.
constexpr int BANDIT_ATTACK = 15;
constexpr int BANDIT_ATTACK_MS = 3000;
constexpr int SCARECROW = 101;
constexpr int SCARECROW_HP = 1'000'000;  // Far more than a minute of plain attacks.

class AutoBattleRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds)
      throw std::runtime_error("the auto-battle road got stuck at line " + std::to_string(where.line()));
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }
  static int Held(int item_id) { return static_cast<int>(ItemData::Instance->GetItemNumInBagById(item_id)); }
  static double Hp() { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP); }
  int64_t SpawnBandit(int dx, int dy) {
    return server
        .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                   {"dx", dx},
                                                   {"dy", dy},
                                                   {"name", "山贼"},
                                                   {"monster_id", 104},
                                                   {"hp", BANDIT_HP},
                                                   {"attack", BANDIT_ATTACK},
                                                   {"attack_ms", BANDIT_ATTACK_MS},
                                                   {"drop_item_id", SUN_WATER},
                                                   {"drop_num", 1}}))["obj_id"]
        .AsInt64();
  }
  // The objects of the role's scene on the server, of a kind ("monster", "drop").
  std::set<int64_t> ServerObjects(const char* kind) const {
    std::set<int64_t> found;
    for (const Json& object : server.Control("game/scene/objects", Json::Object({{"role", "Hero"}})).Items())
      if (object["kind"].AsString() == kind) found.insert(object["obj_id"].AsInt64());
    return found;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(AutoBattleRoadTest, AMinuteOfAutoBattleKillsTheBanditsDrinksWhenWoundedAndPicksUpTheirDrops) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] {
    return Scene::Instance->GetSceneId() == VILLAGE && !Scene::Instance->IsSceneLoading() &&
           Scene::Instance->GetMainRole() != nullptr;
  });
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", CAMP.x}, {"y", CAMP.y}}));
  Await([] {
    return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading() &&
           Scene::Instance->GetMainRole() != nullptr && Scene::Instance->GetMainRole()->GetLogicPos() == CAMP;
  });
  Await([] { return Held(HEALING) == 20; });
  ASSERT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_MAX_HP), 100);
  // The pick-up filter lets potions through.
  if (!SettingData::Instance->GetCheckBoxState(CHECK_BOX_TYPE::PICK_UP_DRUGS))
    SettingData::Instance->ChangeCheckBoxState(CHECK_BOX_TYPE::PICK_UP_DRUGS, true);

  // The player fights with plain attacks: no skill is cast by itself and the two crowd skills are switched
  // off on the dial.
  std::map<int, bool> no_auto_cast;
  for (int index = 1; index <= 30; ++index) no_auto_cast[index] = false;
  SettingPort::Get().ChangeAutoSkillSetting(no_auto_cast);
  GuaJiSkillPri& table = *SkillData::Instance->GetGuaJiSkillPri(1);
  table.ONE_TARGET.enabled = false;
  table.MANY_TARGET.enabled = false;

  const std::set<int64_t> bandits{SpawnBandit(3, 0), SpawnBandit(-3, 1), SpawnBandit(1, -3)};
  // A scarecrow that outlasts the minute, farther off than any bandit but in sight, holds the role once they
  // are dead. Without a target auto-battle wanders at random, and a wander may cross the door to the village
  // five tiles from the camp; the new scene's load would rightly end auto-battle.
  server.Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                   {"dx", 0},
                                                   {"dy", -12},
                                                   {"name", "稻草人"},
                                                   {"monster_id", SCARECROW},
                                                   {"hp", SCARECROW_HP}}));
  client->RunFor(0.1);
  // The player presses the main screen's auto-fight button.
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  ASSERT_EQ(GuajiCtrl::Instance->GetGuajiType(), static_cast<int>(GuajiType::None));
  test::SwitchAutoFight(*client, true);

  // Frames, no faster than real time (a slow server is not outrun), until every bandit is dead, the role has
  // drunk and their drops are gone, watching the role's health at each; the server is asked every 30th frame.
  const auto alive = [&] {
    std::set<int64_t> left;
    std::ranges::set_intersection(ServerObjects("monster"), bandits, std::inserter(left, left.begin()));
    return left;
  };
  double lowest_hp = Hp();
  int frame = 0;
  const bool cleared = client->RunUntil([&] {
    lowest_hp = std::min(lowest_hp, Hp());
    if (++frame % 30 != 0 || Held(HEALING) >= 20) return false;
    return alive().empty() && ServerObjects("drop").empty();
  });
  EXPECT_TRUE(cleared) << "auto-battle did not clear the camp within its patience";

  // Every bandit is dead.
  EXPECT_THAT(alive(), IsEmpty());
  // They hit back, and the role drank: the first row's potion at least once.
  EXPECT_LT(lowest_hp, 80);
  EXPECT_LT(Held(HEALING), 20);
  // Their drops were picked up off the ground, by the automation alone.
  EXPECT_THAT(ServerObjects("drop"), IsEmpty());
  EXPECT_GE(test::RequestsSeen<CSPickUpItemReq>(server).size(), bandits.size());
  EXPECT_GE(test::RequestsSeen<CSNearAttackReq>(server).size(), 2 * bandits.size());
  // Still on the field, still fighting.
  EXPECT_EQ(Scene::Instance->GetSceneId(), CITY);
  EXPECT_EQ(GuajiCtrl::Instance->GetGuajiType(), static_cast<int>(GuajiType::Auto));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
