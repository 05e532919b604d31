/*
 * Checks FindSceneRoute on the packaged scenes and on faulty doors written for the test. Each
 * route is reduced to the scenes its doors lead to, without the starting scene, so an empty list
 * stands for no route.
 */
#include "client/config/SceneRoute.h"

#include "support/DataFixture.h"

namespace ostrel {
namespace {

class SceneRouteTest : public test::DataFixture {
 protected:
  std::vector<int> ScenesOnTheWay(int from, int to) {
    std::vector<int> scenes;
    for (const SceneDoor& door :
         FindSceneRoute(from, to, [&](int id) { return manager_.GetSceneConfig(id); })) {
      scenes.push_back(door.to_scene_id.value());
    }
    return scenes;
  }
};

TEST_F(SceneRouteTest, TakesTheFirstRouteInTheOrderOfTheDoors) {
  const struct {
    int from, to;
    std::vector<int> scenes;
    const char* why;
  } cases[] = {
      {2, 125, {4, 5, 125}, "through a hidden door"},
      {15, 7, {14, 13, 3, 2, 7}, "not the shorter way through 128"},
      {128, 3, {2, 3}, "a direct door before any detour"},
      {162, 2, {}, "its only door leads to itself"},
      {162, 162, {}, "the same scene"},
      {103, 2, {}, "no doors"},
      {2, 103, {}, "no door leads there"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScenesOnTheWay(c.from, c.to), c.scenes) << c.why;
  // Finding no route is an ordinary answer: the four cases with an empty list log no error either.
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(SceneRouteTest, GivesUpAtAFaultyDoor) {
  // In both scenes a door with a usable target id follows the faulty one, so an empty route shows
  // that the search stops there and does not skip ahead.
  WriteModule("config/scenes/scene_6",
              R"({"id": 6, "doors": {"door_list": [{"to_scene_id": 99}, {"to_scene_id": 1}]}})");
  WriteModule("config/scenes/scene_9", R"({"id": 9, "doors": {"door_list": [{}, {"to_scene_id": 1}]}})");

  EXPECT_TRUE(ScenesOnTheWay(6, 2).empty());
  EXPECT_TRUE(log_.Contains("not config scene_id =99"));
  EXPECT_TRUE(ScenesOnTheWay(9, 2).empty());
  // The message ends in the id of the scene that holds the door, here 9.
  EXPECT_TRUE(log_.Contains("breadth_first_search the to_scene_id is null9"));
}

}  // namespace
}  // namespace ostrel
