// The test server answering a steady stream for a long stretch of its own clock: players in a field, each
// stepping there and back and striking its monster every second, the monsters dying, dropping and coming
// back, the drops lying their lifetime. After a warm-up that outlasts a drop's lifetime it reports the bytes
// its heap holds more each minute (counter `held_bytes_per_minute`, by a line through a look every ten
// seconds), which a server that runs for a week must keep at 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "HeldBytes.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "engine/base/Log.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/FightHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int FIELD = 2;
constexpr Tile CAMP{31, 44};
constexpr int SPREAD = 9;
constexpr int RIGHT = 2;
constexpr int LEFT = 6;
constexpr int BANDIT = 104;
constexpr int RESPAWN_MS = 2000;
constexpr int DROP_ITEM = 2001;
constexpr double WARM_UP_MINUTES = SceneRules::DROP_LIFETIME_MS / 60'000.0 + 1;
constexpr double LOOK_EVERY_SECONDS = 10;

class Field {
 public:
  explicit Field(int players) {
    SetLogSink([](LogLevel, std::string_view) {});
    game_.world.Load(folder_.Write("world.json", R"({"scene_rules": {"wander_ms": 1500}})"));
    game_.world.Open(std::string(Database::IN_MEMORY));
    rules_ = AddSceneHandlers(game_, control_);
    AddFightHandlers(game_, control_, rules_);
    const Scene& scene = *rules_->FindScene(FIELD);
    std::vector<Tile> places;  // A player's tile with a free one on its right for its step, and its monster's.
    for (int dy = -SPREAD; dy <= SPREAD; dy += 2) {
      for (int dx = -SPREAD; dx <= SPREAD; dx += 3) {
        const Tile tile{CAMP.x + dx, CAMP.y + dy};
        const Tile right{tile.x + 1, tile.y};
        const Tile below{tile.x, tile.y + 1};
        if (scene.Map().IsWalkable(tile) && scene.Map().IsWalkable(right) && !scene.Map().DoorAt(right) &&
            scene.Map().IsWalkable(below))
          places.push_back(tile);
      }
    }
    for (int i = 0; i < players && i < std::ssize(places); ++i) Enter("p" + std::to_string(i), places[i]);
    Drain();
  }
  ~Field() { SetLogSink({}); }

  // One second of play: every player steps there and back and strikes its monster, and the game's turn.
  void PlaySecond() {
    now_ms_ += 1000;
    rules_->Tick(now_ms_);
    for (Player& player : players_) {
      Request(player, Step(player.tile, RIGHT));
      Request(player, Step({player.tile.x + 1, player.tile.y}, LEFT));
      Request(player, CSNearAttackReq{.obj_id = MonsterAt(player.monster_home)});
    }
    Drain();
  }

  int Players() const { return static_cast<int>(players_.size()); }

 private:
  struct Player {
    std::unique_ptr<test::RoleLine> line;
    Tile tile;
    Tile monster_home;
  };

  void Enter(const std::string& name, Tile tile) {
    Role* role = game_.world.AddRole(*game_.world.AccountId(name), {.name = name});
    game_.world.SetPlace(*role, FIELD, tile.x, tile.y);
    const Tile home{tile.x, tile.y + 1};
    auto line = std::make_unique<test::RoleLine>(game_, *role, static_cast<int>(game_.sessions.size()));
    line->Enter();
    players_.push_back({std::move(line), tile, home});
    rules_->Spawn(FIELD, {.name = "山贼",
                          .tile = home,
                          .monster_id = BANDIT,
                          .hp = 100,
                          .drop_item_id = DROP_ITEM,
                          .home = home,
                          .respawn_ms = RESPAWN_MS});
  }

  static CSMoveReq Step(Tile from, int dir) {
    CSMoveReq step;
    step.pos_x = static_cast<uint16_t>(from.x);
    step.pos_y = static_cast<uint16_t>(from.y);
    step.dir = static_cast<uint16_t>(dir);
    return step;
  }

  int64_t MonsterAt(Tile home) const {
    for (const SceneObject& object : rules_->FindScene(FIELD)->Objects())
      if (object.entity_type == EntityType::Monster && object.tile == home) return object.obj_id;
    return 0;  // Dead, back soon.
  }

  template <class M>
  static void Request(Player& player, const M& request) {
    player.line->Send(request);
  }

  // Empties the clients' ends of the connections and what the sessions hold for them.
  void Drain() {
    for (Session& session : game_.sessions) session.socket.Flush();
    for (Player& player : players_) player.line->Take();
  }

  test::TempDir folder_;
  Game game_;
  ControlRegistry control_;
  std::shared_ptr<SceneRules> rules_;
  std::vector<Player> players_;
  int64_t now_ms_ = 1000;
};

// range(0) players, range(1) minutes of the server's clock after the warm-up.
void BM_ServerSteadyState(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  bench::HeldBytesTrace held;
  const auto seconds = static_cast<int>((WARM_UP_MINUTES + static_cast<double>(state.range(1))) * 60);
  for (auto _ : state) {
    for (int second = 1; second <= seconds; ++second) {
      field.PlaySecond();
      if (second % static_cast<int>(LOOK_EVERY_SECONDS) == 0) held.Look(second / 60.0);
    }
  }
  const auto per_minute = held.BytesPerMinute(WARM_UP_MINUTES);
  if (!per_minute) return state.SkipWithError("too few looks after the warm-up");
  state.counters["held_bytes_per_minute"] = *per_minute;
  state.counters["held_MiB"] = held.LastMiB();
  state.counters["players"] = field.Players();
}
BENCHMARK(BM_ServerSteadyState)->Args({20, 10})->Args({20, 30})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel::testserver
