#include "testserver/game/handlers/ActivityMonsterHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DEFAULT_WAVE_SECONDS = 1800;
const std::string MONSTER_TABLE = "server/config/monster/StdMonster.json";
constexpr const char* TIP_BAG_FULL = "背包空间不足，无法获得活动怪物的奖励";

// The events whose tables carry a monster refresh: the calendar name and the table.
struct RefreshOf {
  std::string_view event;
  std::string_view table;
};
constexpr std::array<RefreshOf, 4> REFRESHES = {{
    {"operate_two", "server/config/activity/OperateActConfig.json"},
    {"celebrate", "server/config/activity/QingdianActConfig.json"},
    {"new_year", "server/config/activity/NewYearActConfig.json"},
    {"server_revelry", "server/config/activity/SeverRevelryActConfig.json"},
}};

class ActivityMonsters {
 public:
  ActivityMonsters(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game), scenes_(std::move(scenes)) {}

  void Follow() {
    const int64_t now = game_.world.Now();
    for (size_t i = 0; i < REFRESHES.size(); ++i) {
      Wave& wave = waves_[i];
      const auto running = game_.event_running.find(REFRESHES[i].event);
      const bool runs = running != game_.event_running.end() && running->second && running->second();
      if (!runs) {
        if (wave.ends_at != 0) EndWave(wave);
        continue;
      }
      if (wave.ends_at != 0 && now < wave.ends_at) continue;
      if (wave.ends_at != 0) EndWave(wave);
      StartWave(i, now);
    }
  }

  void Killed(uint32_t role_id, int64_t obj_id) {
    for (size_t i = 0; i < REFRESHES.size(); ++i) {
      if (waves_[i].obj_ids.erase(obj_id) == 0) continue;
      // A kill that the store undoes leaves its monster standing, with the scene, and in its wave.
      if (game_.world.HasStore())
        game_.world.Store().OnUndo([this, i, obj_id] { waves_[i].obj_ids.insert(obj_id); });
      Role* role = game_.world.FindRole(role_id);
      if (role == nullptr) return;
      const Json awards = Fitting(Config(i)["award"], *role);
      if (awards.Size() == 0) return;
      // GiveAwards tells the player of a kind it cannot give; what else it refuses is a bag too full.
      if (!GiveAwards(game_, *role, awards, ItemGetType::OtherGetItem,
                      fmt::format("the monster refresh of {}", REFRESHES[i].event)) &&
          !UngivenKind(awards)) {
        if (Session* session = game_.SessionOf(role_id)) TellRefusal(*session, TIP_BAG_FULL);
      }
      return;
    }
  }

 private:
  struct Wave {
    int64_t ends_at = 0;  // Unix seconds; 0 while none stands.
    int scene_id = 0;
    std::set<int64_t> obj_ids;  // Those still standing.
  };

  Json Config(size_t i) { return game_.world.Table(std::string(REFRESHES[i].table))["flushMonCfg"]; }

  // The award entries that fit the role's profession and sex.
  static Json Fitting(const Json& list, const Role& role) {
    const int job = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % 10;
    const int sex = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    Json awards = Json::Array();
    for (const Json& row : list.Items()) {
      if (row["job"].AsInt() > 0 && row["job"].AsInt() != job) continue;
      if (row["sex"].AsInt(-1) >= 0 && row["sex"].AsInt(-1) != sex) continue;
      awards.Push(row);
    }
    return awards;
  }

  // The monster row of a kind: its name, level and fight from the monster table.
  Json MonsterRow(int monster_id) {
    Json row = game_.world.Table(MONSTER_TABLE)[std::to_string(monster_id)];
    if (!row.IsObject()) row = Json::Object();
    row.Set("monster_id", monster_id);
    if (!row.Has("level")) row.Set("level", 1);
    return row;
  }

  void StartWave(size_t i, int64_t now) {
    const Json config = Config(i);
    Wave& wave = waves_[i];
    wave.scene_id = config["sceneId"].AsInt();
    int64_t seconds = 0;
    for (const Json& row : config["monsterList"].Items()) {
      // They stand from the range's first corner inward, so that a wide range keeps them together.
      const Json range = row["range"];
      const Tile corner{range.At(0).AsInt(), range.At(1).AsInt()};
      const int count = std::max(row["num"].AsInt(1), 0);
      for (const int64_t id :
           scenes_->SpawnMonsters(wave.scene_id, corner, MonsterRow(row["monsterId"].AsInt()), count))
        wave.obj_ids.insert(id);
      seconds = std::max<int64_t>(seconds, row["livetime"].AsInt64());
    }
    wave.ends_at = now + (seconds > 0 ? seconds : DEFAULT_WAVE_SECONDS);
    if (!wave.obj_ids.empty())
      Log(fmt::format("the monster refresh of {}: {} monsters in scene {}", REFRESHES[i].event,
                      wave.obj_ids.size(), wave.scene_id));
  }

  void EndWave(Wave& wave) {
    for (const int64_t id : wave.obj_ids) scenes_->Despawn(id, false);
    wave = Wave{};
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  std::array<Wave, REFRESHES.size()> waves_;
};

}  // namespace

void AddActivityMonsterHandlers(Game& game, std::shared_ptr<SceneRules> scenes) {
  const auto monsters = std::make_shared<ActivityMonsters>(game, std::move(scenes));
  EachServerSecond(game, [monsters] { monsters->Follow(); });
  game.monster_killed
      .Connect([monsters](uint32_t role_id, int, int64_t obj_id) { monsters->Killed(role_id, obj_id); })
      .Detach();
}

}  // namespace ostrel::testserver
