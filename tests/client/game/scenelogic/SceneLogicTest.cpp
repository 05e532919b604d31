/*
 * Checks which scene logic SceneLogic::Create builds, which one SceneLogic::Current returns, and
 * what two dungeon logics do on Enter and Out. FakeFuben stands in for the dungeon port: it
 * answers lookups with fixed values and logs the commands it receives, so the tests can compare
 * their order. The fixture also collects the task show types sent through the global event system.
 * Enter comes before Out in each run, because Out undoes what Enter set up.
 */
#include "client/game/scenelogic/SceneLogic.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "client/events/MainUIEventType.h"
#include "client/game/scenelogic/CgFbLogic.h"
#include "client/game/scenelogic/CommonSceneLogic.h"
#include "client/game/scenelogic/TafangFbLogic.h"
#include "client/ports/FubenPort.h"
#include "client/ports/SceneLogicPort.h"
#include "protocolcommon/records/FubenType.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

// Ids without a branch give type 0. Only Tafang has a guide show type, so the other dungeons
// exercise the path where the optional is empty.
struct FakeFuben : FubenPort {
  int GetFubenTypeById(int fb_id) const override {
    if (fb_id == 301) return FubenType::Strength;
    if (fb_id == 401) return FubenType::Tafang;
    if (fb_id == 201) return FubenType::Material;
    return 0;
  }
  std::optional<GuideShowType> GetGuideShowType(int fuben_type) const override {
    if (fuben_type == FubenType::Tafang) return GuideShowType{.enter = 7, .out = 8};
    return std::nullopt;
  }
  void SetTaskFollow() override { calls.push_back("SetTaskFollow"); }
  void CloseTaskFollow() override { calls.push_back("CloseTaskFollow"); }
  void GetFubenEnterInfo() override { calls.push_back("GetFubenEnterInfo"); }
  int GetCheckPointCount() const override { return 12; }
  void OpenStrengthRV() override { calls.push_back("OpenStrengthRV"); }
  Json GetTafangPlacePosT() const override { return Json::Array({Json(3)}); }
  Json GetTafangGuide() const override { return Json::Array({Json(4)}); }
  void OpenTfOptView() override { calls.push_back("OpenTfOptView"); }
  void CloseTfOptView() override { calls.push_back("CloseTfOptView"); }

  std::vector<std::string> calls;
  // Binding makes the fake reachable through the port without passing it to the code under test.
  // It is declared after calls, so the log exists before the binding and outlives it.
  Binding binding{*this};
};

// A dungeon id other than 0 decides first, by the type the port gives for it; with id 0 the scene
// type decides. Id 999 has type 0 in the fake and still gets the general FbSceneLogic. The typeid
// checks demand the exact class, where dynamic_cast to a base would also accept a derived logic.
TEST(SceneLogicTest, TheFactoryPicksTheLogicByDungeonTypeThenBySceneType) {
  FakeFuben fuben;
  const struct {
    int scene_type;
    int fb_id;
    int fuben_type;
    bool (*is_kind)(const BaseSceneLogic&);
  } cases[] = {
      {0, 0, 0, [](const BaseSceneLogic& l) { return dynamic_cast<const CommonSceneLogic*>(&l) != nullptr; }},
      {1, 0, 0, [](const BaseSceneLogic& l) { return typeid(l) == typeid(BaseSceneLogic); }},
      {0, 301, FubenType::Strength,
       [](const BaseSceneLogic& l) { return dynamic_cast<const CgFbLogic*>(&l) != nullptr; }},
      {0, 401, FubenType::Tafang,
       [](const BaseSceneLogic& l) { return dynamic_cast<const TafangFbLogic*>(&l) != nullptr; }},
      {0, 201, FubenType::Material,
       [](const BaseSceneLogic& l) { return typeid(l) == typeid(FbSceneLogic); }},
      {0, 999, 0, [](const BaseSceneLogic& l) { return typeid(l) == typeid(FbSceneLogic); }},
  };
  for (const auto& c : cases) {
    // Adds the scene type and dungeon id to a failure message, since all cases share the same
    // assertions.
    SCOPED_TRACE(testing::Message() << c.scene_type << "/" << c.fb_id);
    const std::unique_ptr<BaseSceneLogic> logic = SceneLogic::Create(c.scene_type, c.fb_id);
    EXPECT_TRUE(c.is_kind(*logic));
    EXPECT_EQ(logic->GetSceneType(), c.scene_type);
    EXPECT_EQ(logic->GetFubenType(), c.fuben_type);
  }
}

TEST(SceneLogicTest, CurrentIsTheScenesLogicOrACommonOneWithoutAScene) {
  // Runs before the local scene below is bound, so this is the fallback case.
  EXPECT_NE(dynamic_cast<const CommonSceneLogic*>(&SceneLogic::Current()), nullptr);
  struct Scene : SceneLogicPort {
    const BaseSceneLogic* GetSceneLogic() const override { return logic.get(); }
    // Declared before binding, so the logic exists by the time the port can be asked for it.
    std::unique_ptr<BaseSceneLogic> logic = SceneLogic::Create(3, 0);
    Binding binding{*this};
  } scene;
  // Compares addresses: Current must hand out the scene's own object, not an equal one.
  EXPECT_EQ(&SceneLogic::Current(), scene.logic.get());
}

class FbSceneLogicTest : public testing::Test {
 protected:
  FbSceneLogicTest() {
    // Subscribed in the constructor body, after all members are built, so show_types is ready for
    // the first event.
    shows_ = GlobalEventSystem->Bind(MainUIEventType::TASK_SHOW_TYPE_CHANGE,
                                     [this](int type) { show_types.push_back(type); });
  }

  test::Kernel kernel_;
  FakeFuben fuben;
  std::vector<int> show_types;

 private:
  // Declared after show_types, so the subscription is destroyed before the vector its handler
  // writes to.
  Subscription shows_;
};

TEST_F(FbSceneLogicTest, TheCheckpointLogicNotesItsStartAndShowsTheResultOnLeaving) {
  auto logic = SceneLogic::Create(0, 301);
  auto& checkpoints = dynamic_cast<CgFbLogic&>(*logic);
  EXPECT_EQ(checkpoints.GetCgStartLevel(), 0);
  logic->Enter(0, 0);
  // The 12 is the fake's GetCheckPointCount, read on Enter; before that the start level is 0.
  EXPECT_EQ(checkpoints.GetCgStartLevel(), 12);
  EXPECT_THAT(fuben.calls, ElementsAre("SetTaskFollow", "GetFubenEnterInfo"));
  fuben.calls.clear();
  logic->Out(0, 0);
  EXPECT_THAT(fuben.calls, ElementsAre("CloseTaskFollow", "OpenStrengthRV"));
  // Strength has no guide show type, so entering adds nothing and leaving sends just the one
  // event.
  EXPECT_THAT(show_types, ElementsAre(FbSceneLogic::TASK_SHOW_TYPE_LEFT));
  EXPECT_EQ(logic->GetFubenType(), 0);
}

TEST_F(FbSceneLogicTest, TowerDefenceCopiesItsTablesWhileItRuns) {
  auto logic = SceneLogic::Create(0, 401);
  auto& tower = dynamic_cast<TafangFbLogic&>(*logic);
  logic->Enter(0, 0);
  // The place table and the guide table hold different numbers, 3 and 4, so swapping the two would
  // fail here. At counts from 0.
  EXPECT_EQ(tower.GetAutoPlacePosT().At(0).ToNumber(), 3);
  EXPECT_EQ(tower.GetGuideT().At(0).ToNumber(), 4);
  EXPECT_THAT(show_types, ElementsAre(7));
  logic->Out(0, 0);
  EXPECT_TRUE(tower.GetAutoPlacePosT().IsNull());
  EXPECT_TRUE(tower.GetGuideT().IsNull());
  EXPECT_THAT(fuben.calls, ElementsAre("SetTaskFollow", "GetFubenEnterInfo", "OpenTfOptView",
                                       "CloseTaskFollow", "CloseTfOptView"));
  // 7 and 8 are the enter and out values of the fake's GuideShowType. On leaving, the general
  // event comes before the guide's own.
  EXPECT_THAT(show_types, ElementsAre(7, FbSceneLogic::TASK_SHOW_TYPE_LEFT, 8));
}

}  // namespace
}  // namespace ostrel
