#include "testserver/game/Looks.h"

#include <string>

#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr int PROFESSION_STAGES = 10;
// The model of a monster that no table knows: the first monster's.
constexpr int UNKNOWN_MONSTER_MODEL = 1;

bool IsWorldMonster(const World& world, int monster_id) {
  for (const auto& [scene_id, scene] : world.Config()["scenes"].Members()) {
    for (const Json& row : scene["monsters"].Items())
      if (row["monster_id"].AsInt() == monster_id) return true;
  }
  for (const auto& [dungeon, row] : world.Config()["dungeon_monsters"].Members())
    if (row["monster_id"].AsInt() == monster_id) return true;
  return false;
}

}  // namespace

int DefaultBody(int prof, int /*sex*/) {
  return prof % PROFESSION_STAGES;
}

int MonsterModel(World& world, const Json& row) {
  if (const int own = row["model_id"].AsInt(); own > 0) return own;
  const int monster_id = row["monster_id"].AsInt();
  const std::string key = std::to_string(monster_id);
  if (const int model = world.Table("server/config/monster/StdMonster.json")[key]["modelid"].AsInt();
      model > 0)
    return model;
  if (const int model = world.Table("auto_new/monster_auto.json")["monster_list"][key]["resid"].AsInt();
      model > 0)
    return model;
  return IsWorldMonster(world, monster_id) ? monster_id : UNKNOWN_MONSTER_MODEL;
}

int NpcModel(World& world, int npc_id) {
  const int model = world.Config()["npc_models"][std::to_string(npc_id)].AsInt();
  return model > 0 ? model : npc_id;
}

}  // namespace ostrel::testserver
