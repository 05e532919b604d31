// A far walk order on the largest scene: the path, the first step's request and the first frame of walking,
// which together must fit in one frame (16 ms).

#include <benchmark/benchmark.h>

#include "client/audio/AudioManager.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/GameScene.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int CITY = 2;                // 160 × 224 tiles, the largest scene.
constexpr TilePoint FROM{49, 0};       // The two tiles of the city that lie furthest apart by walking:
constexpr TilePoint TO{97, 195};       // some 250 steps.
constexpr int MOVE_SPEED = 400;

struct City {
  City() {
    HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});
    MainRoleVo& vo = records.GetMainRoleVo();
    vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, MOVE_SPEED);
    vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    server.Push(SCChangeScene{.scene_id = CITY,
                              .pos_x = static_cast<uint16_t>(FROM.x),
                              .pos_y = static_cast<uint16_t>(FROM.y)});
    vo.obj_id = 9001;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    if (!ui.RunUntil([this] { return !scene.IsSceneLoading(); })) throw std::runtime_error("the city never loaded");
    ui.RunFor(0.2);
  }

  // The role back on its start tile, standing, with the step guard forgotten.
  void Reset() {
    MainRole& role = *scene.GetMainRole();
    role.StopMove();
    role.ResetPos(FROM.x, FROM.y);
    records.GetMainRoleVo().step_guard_x = records.GetMainRoleVo().step_guard_y = -1;
    ui.RunFor(0.1);
    server.Take<CSMoveReq>();
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  AudioManager audio;
  GameVoManager records;
  SysMsgCtrl notices;
  GameMapHelper maps{*HandleRenderUnit};
  MapData map_data;
  Scene scene;
};

void BM_FarWalkOrderToFirstFrame(benchmark::State& state) {
  City city;
  for (auto _ : state) {
    state.PauseTiming();
    city.Reset();
    state.ResumeTiming();
    const bool walks = city.scene.GetMainRole()->DoMoveOperate(TO);
    city.ui.Step();
    benchmark::DoNotOptimize(walks);
    state.PauseTiming();
    if (!walks || city.server.Take<CSMoveReq>().size() != 1 || !city.scene.GetMainRole()->IsRun()) {
      state.SkipWithError("the walk did not start with one step");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["path_tiles"] = static_cast<double>(city.scene.GetMainRole()->GetPathPosList().size());
}
BENCHMARK(BM_FarWalkOrderToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
