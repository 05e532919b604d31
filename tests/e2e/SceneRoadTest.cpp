// The scene of the whole client against the real server: entering, what is seen, and a door.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "client/events/SceneEventType.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "client/systool/EventSystem.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
constexpr int CITY = 2;
constexpr int UP_RIGHT = 1;
// The village's door to the city, and the tile below and left of it.
constexpr TilePoint DOOR_STEP{70, 171};

class SceneRoadTest : public testing::Test {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }

  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the scene road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    AwaitScene(VILLAGE);
  }
  void AwaitScene(int scene_id) {
    Await([scene_id] {
      return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(main_role().obj_id) == scene().GetMainRole();
    });
  }
  // The server's objects of the role's scene, by kind.
  std::vector<Json> Listed(const std::string& kind) const {
    std::vector<Json> found;
    for (const Json& object :
         server.Control("game/scene/objects", Json::Object({{"role", "Hero"}})).Items()) {
      if (object["kind"].AsString() == kind) found.push_back(object);
    }
    return found;
  }
  static void Step(TilePoint from, int dir) {
    CSMoveReq step;
    step.pos_x = static_cast<uint16_t>(from.x);
    step.pos_y = static_cast<uint16_t>(from.y);
    step.dir = static_cast<uint16_t>(dir);
    step.EncodeAndSend();
  }

  using ObjGroup = Scene::ObjGroup;

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(SceneRoadTest, TheVillageShowsItsNpcsAndMonstersWhichMoveAndLeave) {
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  EnterWithNewRole();
  EXPECT_EQ(scene().GetSceneName(), "新手村");
  EXPECT_EQ(scene().GetMainRole()->GetLogicPos(), (TilePoint{main_role().pos_x, main_role().pos_y}));
  Await([] { return !scene().GetNpcList().empty() && !scene().GetMonsterList().empty(); });
  // The server tells the village's areas and the one the role stands in.
  Await([] { return scene().GetSceneAreaInfo() != nullptr && !scene().GetCurAreaInfo().area_name.empty(); });
  EXPECT_EQ(scene().GetCurAreaInfo().area_name, "村口");
  const std::vector<SceneArea>& areas = scene().GetSceneAreaInfo()->area_list;
  EXPECT_TRUE(std::ranges::any_of(areas, [](const SceneArea& area) { return area.area_name == "村口"; }));

  // Every object that the scene shows is one of the server's, with its name and on its tile.
  for (const std::string kind : {"npc", "monster"}) {
    const SceneRoadTest::ObjGroup& group = kind == "npc" ? scene().GetNpcList() : scene().GetMonsterList();
    for (const auto& [key, obj] : group) {
      const std::vector<Json> listed = Listed(kind);
      const auto found = std::ranges::find_if(
          listed, [&](const Json& entry) { return entry["obj_id"].AsInt64() == obj->GetObjId(); });
      ASSERT_NE(found, listed.end()) << kind << " " << obj->GetObjId();
      EXPECT_EQ(obj->GetName(), (*found)["name"].AsString());
      EXPECT_EQ(obj->GetLogicPos(), (TilePoint{(*found)["x"].AsInt(), (*found)["y"].AsInt()}));
    }
  }
  const int64_t monster_id = scene().GetMonsterList().begin()->second->GetObjId();

  // The monsters wander, and the scene walks them where the server has them.
  std::map<int64_t, TilePoint> before;
  for (const auto& [key, obj] : scene().GetMonsterList()) before[obj->GetObjId()] = obj->GetLogicPos();
  server.Control("game/scene/wander_step", Json::Object({{"times", 3}}));
  Await([&] {
    for (const Json& listed : Listed("monster")) {
      const SceneObj* obj = scene().GetObjectByObjId(listed["obj_id"].AsInt64());
      if (obj == nullptr) continue;
      const auto* character = static_cast<const Character*>(obj);
      if (!character->IsStand()) return false;
      if (obj->GetLogicPos() != TilePoint{listed["x"].AsInt(), listed["y"].AsInt()}) return false;
    }
    return true;
  });
  EXPECT_TRUE(std::ranges::any_of(before, [](const auto& entry) {
    const SceneObj* obj = scene().GetObjectByObjId(entry.first);
    return obj != nullptr && obj->GetLogicPos() != entry.second;
  }));

  // One that the server takes away dies and leaves the scene.
  server.Control("game/scene/despawn",
                 Json::Object({{"obj_id", static_cast<double>(monster_id)}, {"die", true}}));
  Await([&] { return scene().GetObjectByObjId(monster_id) == nullptr; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(SceneRoadTest, ADoorLeadsThroughTheLoadingScreenIntoTheCity) {
  EnterWithNewRole();
  int completions = 0;
  const Subscription completed =
      GlobalEventSystem->Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [&](int, int) { ++completions; });
  server.Control(
      "game/scene/teleport",
      Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", DOOR_STEP.x}, {"y", DOOR_STEP.y}}));
  Await([] {
    return main_role().pos_x == DOOR_STEP.x && main_role().pos_y == DOOR_STEP.y && !scene().IsSceneLoading();
  });
  completions = 0;

  Step(DOOR_STEP, UP_RIGHT);
  // The city's map pictures are not on the device: the screen covers the change while they come.
  Await([] { return scene().GetSceneId() == CITY; });
  EXPECT_TRUE(scene().IsSceneLoading());
  EXPECT_TRUE(scene().GetMapLoading().IsOpen());
  AwaitScene(CITY);
  EXPECT_FALSE(scene().GetMapLoading().IsOpen());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scene().GetSceneName(), "青石城");
  EXPECT_EQ(scene().GetMainRole()->GetLogicPos(), (TilePoint{33, 43}));
  Await([] { return !scene().GetMonsterList().empty(); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
