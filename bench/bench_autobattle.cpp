// One frame of auto-battle in a crowded scene: the pick-up scan, the target search and the skill choice with
// its attack intent. 1,000 monsters, 200 players and 300 drops must fit in 20 µs, and twice as many objects
// in at most 2.2 times that.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "client/audio/AudioManager.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/skill/SkillData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/GameScene.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int CITY = 2;  // 160 × 224 tiles.
constexpr TilePoint START{80, 110};

struct Arena {
  explicit Arena(int scale) {
    HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    MainRoleVo& vo = records.GetMainRoleVo();
    vo.attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
    vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    server.Push(SCChangeScene{
        .scene_id = CITY, .pos_x = static_cast<uint16_t>(START.x), .pos_y = static_cast<uint16_t>(START.y)});
    vo.obj_id = 9001;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    if (!ui.RunUntil([this] { return !scene.IsSceneLoading(); }))
      throw std::runtime_error("the city never loaded");
    // Spread over the whole map, so a few lie within reach and most do not.
    int64_t next_id = 1;
    auto cell = [](int i, int salt) {
      return TilePoint{(i * 37 + salt) % 150 + 5, (i * 53 + salt * 7) % 210 + 7};
    };
    for (int i = 0; i < 1000 * scale; ++i) {
      SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = next_id++, .all_name = "稻草人"};
      enter.monster_type = MONSTER_TYPE::COMMON;
      const TilePoint at = cell(i, 1);
      enter.attr.Set(OBJ_ATTR::ENTITY_X, at.x);
      enter.attr.Set(OBJ_ATTR::ENTITY_Y, at.y);
      enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
      enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
      server.Push(enter);
    }
    for (int i = 0; i < 200 * scale; ++i) {
      SCVisibleObjEnterRole enter{.obj_id = next_id++, .all_name = "路人"};
      const TilePoint at = cell(i, 2);
      enter.attr.Set(OBJ_ATTR::ENTITY_X, at.x);
      enter.attr.Set(OBJ_ATTR::ENTITY_Y, at.y);
      enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
      enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
      server.Push(enter);
    }
    // Flagged drops that the pick-up filter turns away (an empty bag), so every frame scans them all.
    for (int i = 0; i < 300 * scale; ++i) {
      const TilePoint at = cell(i, 3);
      server.Push(SCVisibleObjEnterFallItem{.obj_id = next_id++,
                                            .item_name = "x",
                                            .item_id = 2001,
                                            .item_type = 1,
                                            .pos_x = static_cast<uint16_t>(at.x),
                                            .pos_y = static_cast<uint16_t>(at.y),
                                            .is_remind = 1});
    }
    // Past the download time-out of the pictures the placeholder art lacks, so that no picture load is still
    // pending, as in a scene that has run for a while.
    ui.RunFor(31);
    server.Take<CSMoveReq>();
    guaji.SetGuajiType(GuajiType::Auto);
  }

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
  SkillData skills;
  FightCtrl fight;
  GuajiCtrl guaji;
};

void BM_AutoBattleUpdate(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  double now = 100;
  for (auto _ : state) {
    // Each frame starts with no intent and no target, so it searches afresh.
    AtkCache.is_valid = false;
    MoveCache.is_valid = false;
    arena.guaji.CancelSelect();
    GlobalData.last_atk_time = now - 10;
    arena.guaji.Update(now, 1.0 / 60);
    now += 1.0 / 60;
    benchmark::DoNotOptimize(AtkCache.is_valid);
  }
  if (!AtkCache.is_valid) state.SkipWithError("auto-battle recorded no attack");
  state.counters["objects"] = static_cast<double>(1500 * state.range(0));
}
BENCHMARK(BM_AutoBattleUpdate)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
