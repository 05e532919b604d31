// Combat against the real server: an order to hunt a monster of the city walks the main role through the
// village's door, the attack intent walks it into reach, the paced plain attacks land as hits, a dodge and a
// critical hit until the monster dies, and its drop is picked up into the bag.

#include <gmock/gmock.h>

#include <source_location>
#include <string>

#include "client/events/ObjectEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/common/BaseController.h"
#include "client/game/common/GlobalData.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/setting/SettingData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/systool/FrameClock.h"
#include "e2e/WorldRoadFixture.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int VILLAGE = 1;
constexpr int CITY = 2;
constexpr TilePoint NEAR_DOOR{62, 164};  // Nine steps from the village's door to the city.
constexpr int BANDIT = 104;              // Stands in the city at (30, 40) with 200 hit points.
constexpr int BANDIT_HP = 200;
// A plain attack's 50 less the bandit's defence of 4 to 6: a new role wears no weapon.
constexpr int HIT_MIN = 44, HIT_MAX = 46;
constexpr int POTION = 561;  // What a bandit drops, two at a time; a new role holds 20.
constexpr int STARTING_POTIONS = 20;
// A new role's attack speed is 1000 ms: an attack every 1.1 s plus 0.2 s.
constexpr double ATTACK_PACE = 1.3;

class CombatRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }

  void AwaitScene(int scene_id) {
    Await([scene_id] {
      return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) ==
                 scene().GetMainRole();
    });
    client->RunFor(0.2);
  }
  void EnterWithNewRole() {
    WorldRoadFixture::EnterWithNewRole();
    AwaitScene(VILLAGE);
  }
};

TEST_F(CombatRoadTest, AHuntThroughTheDoorFightsTheMonsterToDeathAndPicksUpItsDrop) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control(
      "game/scene/teleport",
      Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", NEAR_DOOR.x}, {"y", NEAR_DOOR.y}}));
  Await([] { return role().GetLogicPos() == NEAR_DOOR && role().IsStand(); });
  client->RunFor(0.2);
  // The bandit's blows would have the role drink its potions, whose count the pick-up below reads.
  for (int row = 0; row < 3; ++row)
    SettingData::Instance->ChangeCheckBoxState(CHECK_BOX_TYPE::REC_HP_1 + row, false);

  // Every change of the bandit's hit points that the server tells; the blows land as a hit, a dodge and a
  // critical hit, then plain hits.
  server.Control("game/fight/blows",
                 Json::Object({{"blows", Json::Array({Json("hit"), Json("dodge"), Json("crit")})}}));
  std::vector<double> hp_told;
  BaseController listener;
  listener.Bind(ObjectEventType::OBJ_ATTR_CHANGE,
                [&](SceneObj& obj, ObjectEventType::ObjAttrKey key, VoValue value) {
                  const auto* monster = dynamic_cast<const Monster*>(&obj);
                  if (monster != nullptr && monster->GetMonsterId() == BANDIT &&
                      key == ObjectEventType::ObjAttrKey{OBJ_ATTR::CREATURE_HP})
                    hp_told.push_back(std::get<double>(value));
                });

  // The hunt: through the door, to the bandit's tile, and then at the nearest bandit.
  GuajiCtrl& guaji = *GuajiCtrl::Instance;
  guaji.SetMoveEndType(MoveEndType::FightByMonsterId);
  guaji.SetMoveParam1(BANDIT);
  guaji.MoveToPos(CITY, 30, 40, 1);
  EXPECT_TRUE(MoveCache.cross_scene);
  Await([] { return scene().GetSceneId() == CITY; });
  AwaitScene(CITY);
  Await([] { return GuajiCache.target_obj_id != INVALID_OBJID; });
  const SceneObj* bandit = scene().GetObjectByObjId(GuajiCache.target_obj_id);
  ASSERT_NE(bandit, nullptr);
  ASSERT_EQ(bandit->GetType(), SceneObjType::Monster);
  const int64_t bandit_id = bandit->GetObjId();

  // The player's plain attack, again whenever the last one has gone, until the bandit is gone.
  std::vector<double> attack_times;
  Await([&] {
    if (attack_times.empty() || attack_times.back() != GlobalData.last_atk_time)
      attack_times.push_back(GlobalData.last_atk_time);
    const SceneObj* alive = scene().GetObjectByObjId(bandit_id);
    if (alive == nullptr) return true;
    if (!AtkCache.is_valid && !alive->IsRealDead()) FightCtrl::Instance->DoAtkOperate(0, 0, 0, bandit_id, 0);
    return false;
  });
  // A hit, the dodge that takes nothing, a critical hit of twice a hit, then hits to the end.
  ASSERT_GE(hp_told.size(), 3U);
  EXPECT_THAT(BANDIT_HP - hp_told[0], testing::AllOf(testing::Ge(HIT_MIN), testing::Le(HIT_MAX)));
  EXPECT_THAT(hp_told[0] - hp_told[1], testing::AllOf(testing::Ge(2 * HIT_MIN), testing::Le(2 * HIT_MAX)));
  EXPECT_EQ(hp_told.back(), 0);
  for (size_t i = 2; i < hp_told.size(); ++i) EXPECT_LE(hp_told[i - 1] - hp_told[i], HIT_MAX) << i;
  const std::vector<CSNearAttackReq> attacks = test::RequestsSeen<CSNearAttackReq>(server);
  ASSERT_EQ(attacks.size(), hp_told.size() + 1);
  for (const CSNearAttackReq& attack : attacks) EXPECT_EQ(attack.obj_id, bandit_id);
  // The attacks went no faster than the role's pace.
  for (size_t i = 2; i < attack_times.size(); ++i)
    EXPECT_GE(attack_times[i] - attack_times[i - 1], ATTACK_PACE - 0.05) << i;
  EXPECT_EQ(GuajiCache.target_obj_id, INVALID_OBJID);

  // The drop lies where the bandit fell; a tap on it walks the role there and picks it up.
  Await([] { return !scene().GetObjListByType(SceneObjType::FallItem).empty(); });
  SceneObj* drop = scene().GetObjListByType(SceneObjType::FallItem).begin()->second;
  const int64_t drop_id = drop->GetObjId();
  // A new role has no model: its attack pose ends by time, and the role may walk again.
  Await([] { return !role().IsAtk(); });
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, drop, std::string("scene"));
  Await([drop_id] { return scene().GetObjectByObjId(drop_id) == nullptr; });
  Await([] { return ItemData::Instance->GetItemNumInBagById(POTION) == STARTING_POTIONS + 2; });
  EXPECT_EQ(test::RequestsSeen<CSPickUpItemReq>(server).size(), 1U);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
