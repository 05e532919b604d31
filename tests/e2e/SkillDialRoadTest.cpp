// The skill dial of the whole client against the real server: a tap on a cell casts at a monster, the
// server's hurt and cooldown come back, the cell's mask runs, and a second tap while it cools sends nothing.

#include <gmock/gmock.h>

#include <source_location>

#include "client/events/ObjectEventType.h"
#include "client/game/common/BaseController.h"
#include "client/game/common/GameEnum.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/dial/MainuiSkillDial.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// The warrior's fourth attack skill: 12 s of its own cooldown, 20 hurt at level 1.
constexpr int KAI_TIAN = 6;
constexpr int KAI_TIAN_CELL = 4;
// A tile of the village outside its safe zone, with another beside it.
constexpr TilePoint FIELD{60, 51};

class SkillDialRoadTest : public test::WorldRoadFixture {
 protected:
  void EnterWithNewRole() {
    WorldRoadFixture::EnterWithNewRole();
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    // Out of the village's safe zone, where nobody fights.
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", FIELD.x}, {"y", FIELD.y}}));
    Await([] {
      const MainRole* role = Scene::Instance->GetMainRole();
      return !Scene::Instance->IsSceneLoading() && role != nullptr && role->GetLogicPos() == FIELD;
    });
    listener.emplace();
    // The combat controller takes the damage messages; what they did shows in the monsters' hit points.
    listener->Bind(ObjectEventType::OBJ_ATTR_CHANGE, [this](SceneObj& obj, ObjectEventType::ObjAttrKey key,
                                                            VoValue value) {
      if (obj.GetType() == SceneObjType::Monster && key == ObjectEventType::ObjAttrKey{OBJ_ATTR::CREATURE_HP})
        hits.emplace_back(obj.GetObjId(), std::get<double>(value));
    });
  }
  MainuiSkillDial& dial() {
    return static_cast<MainuiSkillDial&>(*MainuiCtrl::Instance->GetView()->GetSkillbar());
  }
  int64_t SpawnNextToTheRole(int hp) {
    const int64_t obj_id =
        server
            .Control("game/scene/spawn",
                     Json::Object(
                         {{"role", "Hero"}, {"dx", 1}, {"dy", 0}, {"name", "稻草人"}, {"hp", hp}}))["obj_id"]
            .AsInt64();
    Await([&] { return Scene::Instance->GetObjectByObjId(obj_id) != nullptr; });
    return obj_id;
  }
  size_t Casts() const {
    return server.Control("game/requests", Json::Object({{"msg_type", CSUseSkillReq::MSG_TYPE}})).Size();
  }

  std::optional<BaseController> listener;
  std::vector<std::pair<int64_t, double>> hits;  // A monster's id and the hit points a blow left it.
};

TEST_F(SkillDialRoadTest, ACellCastsAtAMonsterShowsTheCooldownAndRefusesARecastWhileCooling) {
  EnterWithNewRole();
  MainuiSkillItem& cell = dial().GetBar().GetCell(KAI_TIAN_CELL);
  // The first skill list puts the warrior's attack skills onto the bar, and the bar onto the dial.
  Await([&] { return cell.GetData() == SkillBarEntry{2, KAI_TIAN}; });

  const int64_t scarecrow = SpawnNextToTheRole(20);
  // The login screen is gone once nothing covers the cell.
  const Vec2 at = test::ScreenCenterOf(*cell.GetView());
  Await([&] { return Director::Instance->getInput().WidgetAt(at) == cell.GetView(); });
  test::Tap(cell.GetView());
  Await([&] { return !hits.empty(); });
  EXPECT_EQ(hits[0].first, scarecrow);
  EXPECT_EQ(hits[0].second, 0);  // A blow of 20 took all of its 20.
  Await([&] {
    const SceneObj* obj = Scene::Instance->GetObjectByObjId(scarecrow);
    return obj == nullptr || obj->IsRealDead();
  });

  // The server's cooldown has arrived: the mask runs down over the skill's 12 s.
  Await([&] { return SkillData::Instance->GetSkill(KAI_TIAN)->skill_exp > 0; });
  EXPECT_GT(SkillData::Instance->GetSkillCD(KAI_TIAN), Status.NowTime + 10);
  ASSERT_TRUE(cell.GetMask()->isVisible());
  const double first = cell.GetMask()->getPercentage();
  EXPECT_GT(first, 80);
  const double later = Status.NowTime + 0.5;
  Await([&] { return Status.NowTime >= later; });
  EXPECT_LT(cell.GetMask()->getPercentage(), first);
  EXPECT_TRUE(cell.GetMask()->isVisible());

  // Another monster stands there, but the skill still cools: the tap sends nothing.
  SpawnNextToTheRole(100);
  ASSERT_EQ(Casts(), 1U);
  test::Tap(cell.GetView());
  const double settled = Status.NowTime + 0.5;
  Await([&] { return Status.NowTime >= settled; });
  EXPECT_EQ(Casts(), 1U);
  EXPECT_EQ(hits.size(), 1U);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// The village's bot player stands south of the safe zone; a fighter of its level in the attack-all mode
// sees it as an enemy, and an up-swipe on the attack button picks it.
TEST_F(SkillDialRoadTest, AnUpSwipePicksTheVillagesBotPlayer) {
  EnterWithNewRole();
  test::SetAttrs(server, "Hero",
                 {{OBJ_ATTR::CREATURE_LEVEL, 60}, {OBJ_ATTR::ACTOR_PK_MODE, GameEnum::ATTACK_MODE_ALL}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", 59}, {"y", 66}}));
  const SceneObj* bot = nullptr;
  Await([&] {
    for (const auto& [obj_id, role] : Scene::Instance->GetRoleList())
      if (role->GetVo().name == "血刀客") bot = role;
    return bot != nullptr && Scene::Instance->IsEnemy(bot);
  });
  const SceneObj* selected = nullptr;
  const Subscription picks = GlobalEventSystem->Bind(
      ObjectEventType::BE_SELECT, [&](SceneObj* obj, const std::string&) { selected = obj; });
  const Vec2 button = test::ScreenCenterOf(*dial().GetBar().GetCommonItem().GetView());
  Await([&] {
    return Director::Instance->getInput().WidgetAt(button) == dial().GetBar().GetCommonItem().GetView();
  });
  test::Press(button);
  test::MoveFinger(button + Vec2{0, 20});
  test::Release(button + Vec2{0, 40});
  EXPECT_EQ(selected, bot);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
