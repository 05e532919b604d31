// The server tables and language sheets on the road: the client starts against the real server with its whole
// start-up list loaded (sheets first, then the global tables), and a coin that a wild dog drops carries the
// name that the sheet `ScriptTips` gives it, and its coins once it is picked up.

#include <gmock/gmock.h>

#include "client/config/ConfigRoot.h"
#include "client/config/Language.h"
#include "client/config/ModuleRegistry.h"
#include "client/events/ObjectEventType.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vo/BaseVo.h"
#include "client/protocolcommon/ObjAttr.h"
#include "e2e/WorldRoadFixture.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
constexpr TilePoint NEAR_DOG{60, 56};  // Fourteen tiles above the wild dog, which drops 30 coins.
constexpr int DOG_COINS = 30;

class TablesRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }
};

TEST_F(TablesRoadTest, StartsWithEveryTableLoadedAndNamesADroppedCoinFromItsSheet) {
  EnterWithNewRole();
  EXPECT_THAT(client->TakeErrors(), testing::IsEmpty());
  // The global tables stand after every sheet, so their globals show the whole list ran.
  EXPECT_EQ(ModuleRegistry::Global("AchieveParam")["max"].AsInt(), 108);
  EXPECT_FALSE(ModuleRegistry::Global("SecKill").IsNull());
  EXPECT_EQ(Lang::Text("GuildLang", "t002"), "升级行会");

  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control(
      "game/scene/teleport",
      Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", NEAR_DOG.x}, {"y", NEAR_DOG.y}}));
  Await([] { return role().GetLogicPos() == NEAR_DOG && role().IsStand(); });
  FightWithPlainAttacks();
  // The dog comes into sight after the role's own move has been drawn.
  int64_t dog_id = 0;
  Await([&dog_id] {
    for (const auto& [id, monster] : scene().GetObjListByType(SceneObjType::Monster)) {
      if (monster->GetName() == "野狗") dog_id = id;
    }
    return dog_id != 0;
  });
  Await([&] {
    const SceneObj* alive = scene().GetObjectByObjId(dog_id);
    if (alive == nullptr) return true;
    if (!AtkCache.is_valid && !alive->IsRealDead()) FightCtrl::Instance->DoAtkOperate(0, 0, 0, dog_id, 0);
    return false;
  });

  Await([] { return !scene().GetObjListByType(SceneObjType::FallItem).empty(); });
  SceneObj* coins = scene().GetObjListByType(SceneObjType::FallItem).begin()->second;
  const auto& vo = static_cast<const FallItemVo&>(coins->GetVo());
  EXPECT_EQ(vo.item_type, 0);
  EXPECT_EQ(vo.name, "金币");
  EXPECT_EQ(vo.name, Lang::Text("ScriptTips", "coin000"));

  const double held = RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN);
  const int64_t coins_id = coins->GetObjId();
  Await([] { return !role().IsAtk(); });
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, coins, std::string("scene"));
  Await([coins_id] { return scene().GetObjectByObjId(coins_id) == nullptr; });
  Await([held] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN) == held + DOG_COINS; });
  EXPECT_THAT(client->TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
