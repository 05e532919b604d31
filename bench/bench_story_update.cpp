// The cutscene engine's frame. Idle, as in every frame of the game, it must stay within 50 ns; while a story
// plays in a scene of 500 monsters that it keeps hidden, within 0.1 ms.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "client/audio/AudioManager.h"
#include "client/core/DrawObj.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/story/Story.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/GameScene.h"
#include "engine/base/Json.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int CITY = 2;
constexpr TilePoint START{80, 110};
// Also the value the playing benchmark checks the scene's monster list against before it measures.
constexpr int MONSTERS = 500;

// One story of one dialog show that lasts until it is clicked.
StoryTable OneDialog() {
  return StoryTable::FromJson(
      *Json::Parse(R"({"story_list": [{"id": 1, "trigger_type": 1, "trigger_param": 45,
      "show_list": {"1": {"show_id": 1, "next_time": -1, "next_show": "", "actor": "1##npc##1",
                          "action": "dialog##{colorandsize;caae89;28;村长}\n  年轻人。", "unuseful": "", "audio": ""}}}]})"));
}

// Brings up a scene with the main role and its monsters for the playing benchmark. All of it
// happens in the constructor, before the timed loop, and a `City` that exists has finished loading
// its scene.
struct City {
  City() {
    HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});
    MainRoleVo& vo = records.GetMainRoleVo();
    vo.attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
    vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    server.Push(SCChangeScene{
        .scene_id = CITY, .pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
    vo.obj_id = 9001;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    // Frames run until the scene reports that loading is over; the monsters are pushed only after
    // that. Giving up throws, so no benchmark runs on a half-loaded city.
    if (!ui.RunUntil([this] { return !scene.IsSceneLoading(); }))
      throw std::runtime_error("the city never loaded");
    for (int i = 0; i < MONSTERS; ++i) {
      // Ids run from 1 to 500, distinct from one another and from the main role's 9001.
      SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = i + 1, .all_name = "稻草人"};
      enter.monster_type = MONSTER_TYPE::COMMON;
      // Rows of 20, one monster to a tile: x from 70 to 89 and y from 98 to 122. Monster i = 250
      // lands at 80, 110, the role's own start tile.
      enter.attr.Set(OBJ_ATTR::ENTITY_X, START.x - 10 + i % 20);
      enter.attr.Set(OBJ_ATTR::ENTITY_Y, START.y - 12 + i / 20);
      enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
      enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
      server.Push(enter);
    }
    ui.RunFor(31);  // Past the download time-out of the pictures the placeholder art lacks.
    server.Take<CSMoveReq>();
  }

  // Members are built in this order and destroyed in reverse, so `ui` exists before `maps`
  // dereferences `HandleRenderUnit` and outlives everything below it.
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  AudioManager audio;
  GameVoManager records;
  SysMsgCtrl notices;
  GameMapHelper maps{*HandleRenderUnit};
  MapData map_data;
  MainuiData mainui;
  Scene scene;
};

void BM_StoryIdleUpdate(benchmark::State& state) {
  test::TestUi ui;
  // The table holds a story, but nothing starts it, so each update takes the idle path.
  Story story({.table = OneDialog()});
  double now = 100;
  for (auto _ : state) {
    story.Update(now, 1.0 / 60);
    now += 1.0 / 60;
    benchmark::DoNotOptimize(story.GetIsStoring());
  }
}
BENCHMARK(BM_StoryIdleUpdate)->Unit(benchmark::kNanosecond);

void BM_StoryPlayingUpdate(benchmark::State& state) {
  City city;
  Story story({.table = OneDialog()});
  story.SetOpenStoryForTests(true);
  // The pointer refers to the story's own table, which holds this single entry.
  story.StartStory(&story.Table().stories[0]);
  city.ui.Step();
  // `SkipWithError` does not return. Called before the loop, it makes the loop run zero times, and
  // the code after the loop still executes.
  if (!story.GetIsStoring()) state.SkipWithError("the story did not start");
  if (city.scene.GetMonsterList().size() != MONSTERS) state.SkipWithError("the monsters did not come");
  double now = 200;
  for (auto _ : state) {
    story.Update(now, 1.0 / 60);
    now += 1.0 / 60;
    benchmark::DoNotOptimize(story.GetIsStoring());
  }
  // Checked after the timing, so the walk over the list costs the measured frames nothing. One
  // visible monster fails the run, since its time would not be that of a scene kept hidden.
  for (const auto& [id, monster] : city.scene.GetMonsterList()) {
    if (monster->GetModel().IsVisible()) state.SkipWithError("a monster shows during the story");
  }
  state.counters["objects"] = MONSTERS;
}
// In this unit the 0.1 ms budget reads as 100.
BENCHMARK(BM_StoryPlayingUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
