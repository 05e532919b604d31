// What the test server's sight costs in a crowded scene: N players and M monsters round one camp of a field,
// and one step of a player, one monster coming and dying, or one wander of every monster. Each is told to
// everybody whose sight it touches; the clients' ends are emptied outside the timing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int FIELD = 2;
constexpr Tile CAMP{31, 44};
constexpr int SPREAD = 9;  // The crowd stands within this many tiles of the camp, all in each other's sight.
constexpr int RIGHT = 2;
constexpr int LEFT = 6;

class Crowd {
 public:
  Crowd(int players, int monsters) {
    SetLogSink([](LogLevel, std::string_view) {});
    game_.world.Load(folder_.Write("world.json", R"({"scene_rules": {"wander_ms": 1500}})"));
    game_.world.Open(std::string(Database::IN_MEMORY));
    const Scene& scene = *rules_.FindScene(FIELD);
    std::vector<Tile> tiles;
    for (int dy = -SPREAD; dy <= SPREAD; ++dy) {
      for (int dx = -SPREAD; dx <= SPREAD; ++dx) {
        const Tile tile{CAMP.x + dx, CAMP.y + dy};
        const Tile right{tile.x + 1, tile.y};
        if (scene.Map().IsWalkable(tile) && scene.Map().IsWalkable(right) && !scene.Map().DoorAt(right))
          tiles.push_back(tile);
      }
    }
    for (int i = 0; i < players; ++i) Enter("p" + std::to_string(i), tiles[i * 7 % tiles.size()]);
    for (int i = 0; i < monsters; ++i) {
      rules_.Spawn(FIELD, {.name = "山贼", .tile = tiles[(i * 11 + 3) % tiles.size()], .wander_radius = 3});
    }
    Drain();
  }
  ~Crowd() { SetLogSink({}); }

  // One step to the right of the first player and back, and what the others are told of it.
  void StepThere() {
    Role& role = *roles_.front();
    rules_.Step(*sessions_.front(), role, TileOf(role), RIGHT);
  }
  void StepBack() {
    Role& role = *roles_.front();
    rules_.Step(*sessions_.front(), role, TileOf(role), LEFT);
  }
  void SpawnAndKill() {
    const auto obj_id = rules_.Spawn(FIELD, {.name = "山贼", .tile = TileOf(*roles_.back())});
    rules_.Despawn(*obj_id, true);
  }
  void Wander() { rules_.WanderOnce(); }

  // Empties the clients' ends of the connections, so that the server's never fill.
  void Drain() {
    for (auto& line : lines_) line->Take();
  }

 private:
  static Tile TileOf(const Role& role) {
    return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
            static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  }

  // The role comes straight onto its tile of the field through the scene rules, without the login's other
  // answers, so that only sight is measured.
  void Enter(const std::string& name, Tile tile) {
    Role* role = game_.world.AddRole(*game_.world.AccountId(name), {.name = name});
    game_.world.SetPlace(*role, FIELD, tile.x, tile.y);
    auto& line = lines_.emplace_back(
        std::make_unique<test::RoleLine>(game_, *role, static_cast<int>(game_.sessions.size())));
    rules_.Arrive(line->Session(), *role);
    rules_.Enter(line->Session(), *role);
    roles_.push_back(role);
    sessions_.push_back(&line->Session());
    Drain();
  }

  test::TempDir folder_;
  Game game_;
  SceneRules rules_{game_};
  std::vector<Role*> roles_;
  std::vector<Session*> sessions_;
  std::vector<std::unique_ptr<test::RoleLine>> lines_;
};

void BM_ServerSightStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    crowd.StepThere();
    crowd.StepBack();
    state.PauseTiming();
    crowd.Drain();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

void BM_ServerSightSpawnAndDeath(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    crowd.SpawnAndKill();
    state.PauseTiming();
    crowd.Drain();
    state.ResumeTiming();
  }
}

void BM_ServerSightWander(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    crowd.Wander();
    state.PauseTiming();
    crowd.Drain();
    state.ResumeTiming();
  }
}

// Players, monsters: the soak's crowd of fifty, a small one, and many monsters round few players.
#define SIGHT_CASES Args({10, 20})->Args({50, 50})->Args({50, 200})->Args({5, 300})
BENCHMARK(BM_ServerSightStep)->SIGHT_CASES;
BENCHMARK(BM_ServerSightSpawnAndDeath)->SIGHT_CASES;
BENCHMARK(BM_ServerSightWander)->SIGHT_CASES;

}  // namespace
}  // namespace ostrel::testserver
