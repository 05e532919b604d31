#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "client/core/DrawObj.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/SceneRegistry.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/game/scene/sceneobj/SpecialObj.h"
#include "client/game/scenelogic/SceneNameBoards.h"
#include "client/game/vo/GameVoManager.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "engine/Sprite.h"
#include "engine/render/Canvas.h"
#include "engine/widgets/XText.h"
#include "native/HostAdapter.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

constexpr int OBJECTS = 300;
constexpr int ANIMATING = 100;
constexpr int COLUMNS = 20;

// A player as the scene draws it: shadow, body, weapon, wings, hat and name board. The animating ones walk
// without end; the others have stopped on the last frame of their action.
class Player final : public DrawObjOwner {
 public:
  Player(int index, bool is_animating) : model_(*this) {
    model_.SetPos(60 + index % COLUMNS * 52, 40 + index / COLUMNS * 40);
    if (auto shadow = Sprite::create(ResPath::GetOther("shadow"), true))
      model_.AttachNode(std::move(shadow), Vec2{}, GRQ_SHADOW, L::Shadow);
    model_.AttachNode(XText::create("无名侠客"), Vec2{0, 150}, GRQ_SCENE_OBJ, L::Name);
    const int dir = index % 8;
    const std::string_view action = is_animating ? "walk" : "stand";
    const LayerAnimOptions options{.delay_per_unit = FrameTime::Move,
                                   .loops = is_animating ? std::optional<int>() : 1,
                                   .is_pause_last_frame = !is_animating};
    for (const auto& [layer, sheet] : {std::pair{L::Main, ResPath::GetRoleAnimPath(1, action, dir)},
                                       {L::WuqiUp, ResPath::GetWuqiAnimPath(1, action, dir)},
                                       {L::ChibangUp, ResPath::GetChibangAnimPath(1, action, dir)},
                                       {L::DouLi, ResPath::GetDouLiAnimPath(1, action, dir)}}) {
      model_.ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, layer, sheet.path, sheet.name, options);
    }
  }

  bool IsReady() const { return started_ && (stopped_ || events_ > 0); }

 private:
  void OnMainAnimateCallback(AnimateSprite*, AnimateEventType event, int) override {
    started_ |= event == AnimateEventType::Start;
    stopped_ |= event == AnimateEventType::Stop;
    ++events_;
  }

  DrawObj model_;
  bool started_ = false;
  bool stopped_ = false;
  int events_ = 0;
};

// Takes what the scene draws and throws it away: the walk over the tree and its transforms, without pixels.
class NoCanvas : public Canvas {
 public:
  void DrawImage(const Texture&, std::span<const Vertex>, const Paint&) override { ++draws; }
  void DrawShape(std::span<const Vec2>, const Paint&) override {}
  void DrawText(std::string_view, const TextStyle&, const Affine&, const Paint&) override {}
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  void BeginStencil() override {}
  void BeginMasked(bool, double) override {}
  void EndMasked() override {}

  int draws = 0;
};

class Crowd {
 public:
  Crowd() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    for (int index = 0; index < OBJECTS; ++index) {
      players.push_back(std::make_unique<Player>(index, index < ANIMATING));
    }
    // The sheets load, the animating ones start and the others play their one round to its end.
    for (int frame = 0; frame < 120; ++frame) host.Step();
  }
  ~Crowd() {
    players.clear();
    HostAdapter::Instance->setUpdateHandler(nullptr);
  }

  bool IsReady() const {
    return std::ranges::all_of(players, [](const auto& player) { return player->IsReady(); });
  }

  test::TestHost host;
  test::Kernel kernel;
  std::vector<std::unique_ptr<Player>> players;
};

// One whole frame of the headless host with 300 players in view, 100 of them walking. Budget: 1.5 ms.
void BM_FrameOfDrawObjects(benchmark::State& state) {
  Crowd crowd;
  if (!crowd.IsReady()) state.SkipWithError("the figures did not load");
  for (auto _ : state) crowd.host.Step();
  state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_FrameOfDrawObjects)->Unit(benchmark::kMicrosecond);

// The same frame, and the walk that a renderer makes over the scene to draw it.
void BM_FrameOfDrawObjectsWithTheSceneWalk(benchmark::State& state) {
  Crowd crowd;
  if (!crowd.IsReady()) state.SkipWithError("the figures did not load");
  NoCanvas canvas;
  for (auto _ : state) {
    crowd.host.Step();
    Director::Instance->Draw(canvas);
  }
  state.counters["images"] = benchmark::Counter(canvas.draws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfDrawObjectsWithTheSceneWalk)->Unit(benchmark::kMicrosecond);

// The scene objects' frame as the scene controller runs it: a flat pass over every object. A third of them
// are players, the rest monsters; the first 100 walk ten tiles to and fro without pause.
class ObjectScene final : public SceneObjHost {
 public:
  static constexpr int WALK_TILES = 10;

  ObjectScene() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) {
      kernel.Step(dt);
      Update(Status.NowTime, dt);
    });
    for (int index = 0; index < OBJECTS; ++index) {
      const int x = 2 + index % COLUMNS * 3;
      const int y = 2 + index / COLUMNS * 3;
      std::unique_ptr<SceneObj> obj;
      if (index % 3 == 0) {
        auto vo = std::make_unique<RoleVo>();
        vo->name = "无名侠客";
        for (const int slot : {OBJ_ATTR::ENTITY_MODEL_ID, OBJ_ATTR::ACTOR_WEAPON_APPEARANCE,
                               OBJ_ATTR::ACTOR_WING_APPEARANCE}) {
          vo->attr.Set(slot, 1);
        }
        vo->attr.Set(OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 1 << 16);
        obj = Place(std::move(vo), index, x, y);
      } else {
        auto vo = std::make_unique<MonsterVo>();
        vo->name = "稻草人";
        vo->entity_type = EntityType::Monster;
        vo->monster_type = 1;
        vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
        obj = Place(std::move(vo), index, x, y);
      }
      obj->Init(*this);
      objects.push_back(std::move(obj));
    }
    for (int frame = 0; frame < 120; ++frame) host.Step();
  }
  ~ObjectScene() override {
    objects.clear();
    HostAdapter::Instance->setUpdateHandler(nullptr);
  }

  GameMap* GetGameMap() const override { return nullptr; }
  int64_t GetMainRoleObjId() const override { return 0; }
  bool CurAreaHas(int) const override { return false; }
  bool GetIsShieldSkillEffect() const override { return false; }
  SceneObj* GetObj(int64_t) const override { return nullptr; }
  void DeleteObj(SceneObj&) override {}

  void Update(double now_time, double elapse_time) {
    for (const auto& obj : objects) obj->Update(now_time, elapse_time);
    for (int index = 0; index < ANIMATING; ++index) {
      auto& walker = static_cast<Character&>(*objects[index]);
      if (walker.GetMoveRemainDistance() > 0) continue;
      const TilePoint tile = walker.GetLogicPos();
      const int home = 2 + index % COLUMNS * 3;
      int& step = steps_[index];
      if (tile.x >= home + WALK_TILES) step = -1;
      if (tile.x <= home) step = 1;
      walker.DoMove(RenderUnit::LogicToWorldXY(tile.x + step, tile.y));
    }
  }

  bool IsWalking() const {
    for (int index = 0; index < ANIMATING; ++index) {
      if (!static_cast<const Character&>(*objects[index]).IsMove()) return false;
    }
    return true;
  }

  test::TestHost host;
  test::Kernel kernel;
  GameVoManager records;
  SceneNameBoards name_boards;  // The players' boards ask the scene's rules for their texts.
  std::vector<std::unique_ptr<SceneObj>> objects;

 private:
  template <class Vo>
  static std::unique_ptr<SceneObj> Place(std::unique_ptr<Vo> vo, int index, int x, int y) {
    vo->obj_id = index + 1;
    vo->pos_x = x;
    vo->pos_y = y;
    vo->dir = 2;
    vo->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo->attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    vo->attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 400);
    if constexpr (std::is_same_v<Vo, RoleVo>) {
      return std::make_unique<Role>(std::move(vo));
    } else {
      return std::make_unique<Monster>(std::move(vo));
    }
  }

  std::array<int, ANIMATING> steps_{};
};

// One whole frame of the headless host with 300 scene objects, 100 of them walking: their state machines,
// movement, model positions and animations. Budget: 1.5 ms.
void BM_FrameOfSceneObjects(benchmark::State& state) {
  ObjectScene scene;
  if (!scene.IsWalking()) state.SkipWithError("the walkers do not walk");
  for (auto _ : state) scene.host.Step();
  state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_FrameOfSceneObjects)->Unit(benchmark::kMicrosecond);

// The same 300 objects made from their records by the scene's registry and run by its frame update, the
// first 100 walking. Its pass over the registry itself allocates nothing; the counter shows what a frame of
// the whole host allocates. Budget: as the flat pass above.
class RegistryScene {
 public:
  RegistryScene() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) {
      kernel.Step(dt);
      Walk();
      registry.Update(Status.NowTime, dt);
    });
    for (int index = 0; index < OBJECTS; ++index) {
      const int x = 2 + index % COLUMNS * 3;
      const int y = 2 + index / COLUMNS * 3;
      if (index % 3 == 0) {
        auto vo = Record<RoleVo>(index, x, y);
        vo->name = "无名侠客";
        for (const int slot : {OBJ_ATTR::ENTITY_MODEL_ID, OBJ_ATTR::ACTOR_WEAPON_APPEARANCE,
                               OBJ_ATTR::ACTOR_WING_APPEARANCE}) {
          vo->attr.Set(slot, 1);
        }
        vo->attr.Set(OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 1 << 16);
        Character* made = registry.CreateRole(std::move(vo));
        if (index < ANIMATING) walkers_[index] = made;
      } else {
        auto vo = Record<MonsterVo>(index, x, y);
        vo->name = "稻草人";
        vo->entity_type = EntityType::Monster;
        vo->monster_type = 1;
        vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
        Character* made = registry.CreateMonster(std::move(vo));
        if (index < ANIMATING) walkers_[index] = made;
      }
    }
    // The sheets load, and every walker goes out and back once, so that each sheet it turns to is loaded
    // and each square of the scene's grid it passes has held it: what follows is the steady frame.
    for (int frame = 0; frame < 120 || (frame < MAX_WARM_UP_FRAMES && !HasWalkedARound()); ++frame)
      host.Step();
  }
  ~RegistryScene() { HostAdapter::Instance->setUpdateHandler(nullptr); }

  static constexpr int MAX_WARM_UP_FRAMES = 20000;

  // Whether every walker has turned back home and set out again.
  bool HasWalkedARound() const {
    return std::ranges::all_of(turns_, [](int turns) { return turns >= 2; });
  }

  bool IsWalking() const {
    return std::ranges::all_of(walkers_, [](const Character* walker) { return walker != nullptr && walker->IsMove(); });
  }

  test::TestHost host;
  test::Kernel kernel;
  GameVoManager records;
  SceneNameBoards name_boards;  // The players' boards ask the scene's rules for their texts.
  SceneRegistry registry;

 private:
  template <class Vo>
  static std::unique_ptr<Vo> Record(int index, int x, int y) {
    auto vo = std::make_unique<Vo>();
    vo->obj_id = index + 1;
    vo->pos_x = x;
    vo->pos_y = y;
    vo->dir = 2;
    vo->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo->attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    vo->attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 400);
    return vo;
  }

  void Walk() {
    for (int index = 0; index < ANIMATING; ++index) {
      Character* walker = walkers_[index];
      if (walker == nullptr || walker->GetMoveRemainDistance() > 0) continue;
      const TilePoint tile = walker->GetLogicPos();
      const int home = 2 + index % COLUMNS * 3;
      int& step = steps_[index];
      const int before = step;
      if (tile.x >= home + ObjectScene::WALK_TILES) step = -1;
      if (tile.x <= home) step = 1;
      if (before != 0 && step != before) ++turns_[index];
      walker->DoMove(RenderUnit::LogicToWorldXY(tile.x + step, tile.y));
    }
  }

  std::array<Character*, ANIMATING> walkers_{};
  std::array<int, ANIMATING> steps_{};
  std::array<int, ANIMATING> turns_{};
};

// Budget: no allocation in a steady frame; the benchmark fails when one allocates.
void BM_FrameThroughTheScene(benchmark::State& state) {
  RegistryScene scene;
  if (!scene.IsWalking() || !scene.HasWalkedARound()) state.SkipWithError("the walkers do not walk");
  const int64_t before = allocation_count;
  for (auto _ : state) scene.host.Step();
  const int64_t allocations = allocation_count - before;
  if (allocations != 0) state.SkipWithError("a steady frame allocated");
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_FrameThroughTheScene)->Unit(benchmark::kMicrosecond);

// The registry's own pass with objects that do nothing: what the scene adds to the objects' work.
void BM_RegistryPassOfIdleObjects(benchmark::State& state) {
  test::TestHost host;
  test::Kernel kernel;
  GameVoManager records;
  SceneNameBoards name_boards;  // The players' boards ask the scene's rules for their texts.
  SceneRegistry registry;
  for (int index = 0; index < OBJECTS; ++index) {
    auto vo = std::make_unique<SpecialVo>();
    vo->obj_id = index + 1;
    vo->model_id = 1;
    vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
    registry.CreateSpecialObj(std::move(vo));
  }
  registry.Update(0, 0);
  const int64_t before = allocation_count;
  for (auto _ : state) registry.Update(1, 1.0 / 60);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocation_count - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_RegistryPassOfIdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
