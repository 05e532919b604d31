#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/game/scenelogic/CommonSceneLogic.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/ports/SceneLogicPort.h"
#include "protocolcommon/ObjAttr.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int BOARD_COUNT = 100;

struct Scene : SceneLogicPort {
  const BaseSceneLogic* GetSceneLogic() const override { return &logic; }
  CommonSceneLogic logic;
  Binding binding{*this};
};

// Budget: 10 ms. Players with a VIP sign and a guild, each board drawn from its record and laid out; the
// time includes tearing the boards down.
void Create100RoleNameBoards(benchmark::State& state) {
  const test::TestUi ui;
  const Scene scene;
  RoleVo vo;
  vo.name = "远方的旅人";
  vo.guild_name = "Wolves";
  vo.SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 3);
  for (auto _ : state) {
    std::vector<std::unique_ptr<RoleNameBoard>> boards;
    boards.reserve(BOARD_COUNT);
    for (int i = 0; i < BOARD_COUNT; ++i) {
      boards.push_back(BoardFactory::CreateRoleNameBoard(vo, i, i));
      benchmark::DoNotOptimize(boards.back()->GetNameLine()->getInnerContainerSize());
    }
  }
}
BENCHMARK(Create100RoleNameBoards)->Unit(benchmark::kMillisecond);

// Budget: 10 ms. Monsters' plain boards, one name each.
void Create100NameBoards(benchmark::State& state) {
  const test::TestUi ui;
  for (auto _ : state) {
    std::vector<std::unique_ptr<NameBoard>> boards;
    boards.reserve(BOARD_COUNT);
    for (int i = 0; i < BOARD_COUNT; ++i) {
      boards.push_back(BoardFactory::CreateNameBoard("山林野狼", Color3B{169, 169, 169}));
      benchmark::DoNotOptimize(boards.back()->GetNameLine()->getInnerContainerSize());
    }
  }
}
BENCHMARK(Create100NameBoards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
