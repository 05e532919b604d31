#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/core/DrawObj.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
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

}  // namespace
}  // namespace ostrel
