// The figures of the village against the real server: every one has its body drawn, and a tap on one does
// what a tap on a figure does: an NPC is walked to and talked to, a monster is fought.

#include <gmock/gmock.h>

#include "client/core/RenderUnit.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XLayout.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int VILLAGE = 1;
constexpr int SCARECROW = 101;
constexpr double BODY_MIDDLE = 50;  // Points above a figure's feet.

class FiguresRoadTest : public testing::Test {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the figures road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void SetUp() override {
    server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] {
      return scene().GetSceneId() == VILLAGE && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr && !scene().GetNpcList().empty() &&
             !scene().GetMonsterList().empty();
    });
    // Every figure in sight has its sheet by now.
    Await([] {
      for (const auto* group : {&scene().GetNpcList(), &scene().GetMonsterList()}) {
        for (const auto& [key, obj] : *group) {
          if (obj->GetModel().GetHeight() <= 0) return false;
        }
      }
      return scene().GetMainRole()->GetModel().GetHeight() > 0;
    });
  }

  // Where a finger taps a figure: on its body, above its feet.
  static Vec2 BodyOf(const SceneObj& obj) {
    const Vec2 feet = obj.GetModel().GetPos();
    return HandleRenderUnit->WorldToScreen({feet.x, feet.y + BODY_MIDDLE});
  }
  // A finger on the figure's body, once no window lies over it: the scene's own hit test finds the figure
  // there, as a tap on a figure that is drawn must.
  void TapOn(const SceneObj& obj) {
    const Vec2 feet = obj.GetModel().GetPos();
    ASSERT_EQ(scene().GetClickObj(feet.x, feet.y + BODY_MIDDLE), &obj) << obj.GetName();
    Await([&] {
      return !std::dynamic_pointer_cast<XLayout>(Director::Instance->getInput().WidgetAt(BodyOf(obj)));
    });
    test::Tap(BodyOf(obj));
  }
  static SceneObj* Named(const Scene::ObjGroup& group, std::string_view name) {
    for (const auto& [key, obj] : group) {
      if (obj->GetName() == name) return obj;
    }
    return nullptr;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(FiguresRoadTest, TheMainRoleNpcsAndMonstersShowTheirBodiesAndNoPictureIsMissing) {
  const std::string body = scene().GetMainRole()->GetModel().GetMainAnimate()->getAnimatePath();
  EXPECT_THAT(body, testing::StartsWith("res/role/1/"));
  for (const auto* group : {&scene().GetNpcList(), &scene().GetMonsterList()}) {
    for (const auto& [key, obj] : *group) {
      const auto& sprite = obj->GetModel().GetMainAnimate();
      ASSERT_NE(sprite, nullptr) << obj->GetName();
      EXPECT_GT(sprite->getFrameIndex(), -1) << obj->GetName() << " " << sprite->getAnimatePath();
    }
  }
  client->RunFor(2);
  EXPECT_THAT(client->log.Lines(), Not(testing::Contains(HasSubstr("Missing picture"))));
  for (const Json& request : server.Requests("/cdn"))
    EXPECT_EQ(request["status"].AsInt(), 200) << request.Dump();
}

TEST_F(FiguresRoadTest, ATapOnAnNpcWalksToItAndTalks) {
  const SceneObj* elder = Named(scene().GetNpcList(), "村长");
  ASSERT_NE(elder, nullptr);
  TapOn(*elder);
  NpcDialogView& dialog = *TaskCtrl::Instance->GetNpcDialogView();
  Await([&] { return dialog.IsOpen() && dialog.IsLoaded(); });
  const TilePoint at = scene().GetMainRole()->GetLogicPos();
  const TilePoint npc = elder->GetLogicPos();
  EXPECT_LE(std::max(std::abs(at.x - npc.x), std::abs(at.y - npc.y)), 3);
}

TEST_F(FiguresRoadTest, ATapOnAMonsterFightsIt) {
  SceneObj* scarecrow = nullptr;
  for (const auto& [key, obj] : scene().GetMonsterList()) {
    if (static_cast<const Monster*>(obj)->GetMonsterId() == SCARECROW) scarecrow = obj;
  }
  ASSERT_NE(scarecrow, nullptr);
  const int64_t obj_id = scarecrow->GetObjId();
  // Three tiles below it, so that it stands in the open middle of the screen, clear of the icons.
  const TilePoint below{scarecrow->GetLogicPos().x, scarecrow->GetLogicPos().y - 3};
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", below.x}, {"y", below.y}}));
  Await([&] {
    const SceneObj* seen = scene().GetObjectByObjId(obj_id);
    return scene().GetMainRole()->GetLogicPos() == below && seen != nullptr &&
           seen->GetModel().GetHeight() > 0;
  });
  scarecrow = scene().GetObjectByObjId(obj_id);
  TapOn(*scarecrow);
  Await([&] {
    for (const Json& object :
         server.Control("game/scene/objects", Json::Object({{"role", "Hero"}})).Items()) {
      if (object["obj_id"].AsInt64() == obj_id) return object["hp"].AsInt() < 60;
    }
    return true;  // Killed already.
  });
}

}  // namespace
}  // namespace ostrel
