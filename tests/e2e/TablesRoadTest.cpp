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
#include "protocolcommon/ObjAttr.h"
#include "e2e/WorldRoadFixture.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
constexpr int DOG_ABOVE = 8;   // How many tiles above the wild dog the role starts, well within its view.
constexpr int DOG_COINS = 30;  // What the wild dog drops.

class TablesRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }
  // Where the server has the village's wild dog; it wanders about its place while the scene's wandering runs.
  TilePoint DogTile() const {
    for (const Json& object :
         server.Control("game/scene/objects", Json::Object({{"scene_id", VILLAGE}})).Items()) {
      if (object["name"].AsString() == "野狗") return {object["x"].AsInt(), object["y"].AsInt()};
    }
    ADD_FAILURE() << "the village has no wild dog";
    return {};
  }
};

TEST_F(TablesRoadTest, StartsWithEveryTableLoadedAndNamesADroppedCoinFromItsSheet) {
  EnterWithNewRole();
  EXPECT_THAT(client->TakeErrors(), testing::IsEmpty());
  // The global tables stand after every sheet, so their globals show the whole list ran.
  EXPECT_EQ(ModuleRegistry::Global("AchieveParam")["max"].AsInt(), 108);
  EXPECT_FALSE(ModuleRegistry::Global("SecKill").IsNull());
  EXPECT_EQ(Lang::Text("GuildLang", "t002"), "升级行会");

  // The dog stands still from here on, wherever its wandering took it, and the role is put above it.
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  const TilePoint dog_tile = DogTile();
  const TilePoint near_dog{dog_tile.x, dog_tile.y - DOG_ABOVE};
  server.Control(
      "game/scene/teleport",
      Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", near_dog.x}, {"y", near_dog.y}}));
  Await([near_dog] { return role().GetLogicPos() == near_dog && role().IsStand(); });
  FightWithPlainAttacks();
  int64_t dog_id = 0;
  // The scene shows the dog once the server's view of the new place has come.
  Await(
      [&dog_id] {
        for (const auto& [obj_id, object] : scene().GetObjListByType(SceneObjType::Monster))
          if (object->GetName() == "野狗") dog_id = obj_id;
        return dog_id != 0;
      },
      "the wild dog in the role's view");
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
