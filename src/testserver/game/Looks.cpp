/*
 * Works out the model and look numbers of characters, monsters and NPCs from the world's config
 * and tables. Most lookups take a value only when it is above 0 and otherwise go on to the next
 * source or a fixed fallback, so a missing entry still gives a usable number.
 */
#include "testserver/game/Looks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr int PROFESSION_STAGES = 10;
// The model of a monster that no table knows: the first monster's.
constexpr int UNKNOWN_MONSTER_MODEL = 1;
constexpr int HAT_LEVELS_A_STAGE = 6;
constexpr int64_t LOW_HALF = 0xFFFF;

// Searches every scene's monsters, then the dungeon monsters; a linear walk, which MonsterModel
// makes only after its tables gave nothing.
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

// Only the last decimal digit counts: a prof of 23 gives body 3.
int DefaultBody(int prof, int /*sex*/) {
  return prof % PROFESSION_STAGES;
}

// The first source above 0 wins: the row's own model_id, then StdMonster, then monster_auto. After
// those, a monster placed in the world uses its id as its model.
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

int WingLook(World& world, int wing_level) {
  if (wing_level < 1) return 0;
  // Levels count from 1 and the list from 0, so level 1 reads entry 0.
  const Json row =
      world.Table("server/config/wing/Wounts.json")["Levels"].At(static_cast<size_t>(wing_level - 1));
  return row.IsObject() ? std::max(0, row["wingId"].AsInt()) : 0;
}

int HatLook(World& world, int hat_item_id) {
  const Json levels = world.Table("server/config/Equip/EquipStoveCfg.json")["HatUpgrade"];
  // The entry's position gives the stage: entries 0 to 5 are stage 1, 6 to 11 stage 2. An item
  // that no entry awards gives 0.
  for (size_t k = 0; k < levels.Size(); ++k) {
    if (levels.At(k)["award"]["id"].AsInt() == hat_item_id)
      return static_cast<int>(k) / HAT_LEVELS_A_STAGE + 1;
  }
  return 0;
}

// Packs the hat above the low 16 bits of foot, replacing any hat already there: foot 5 with hat 2
// gives 2 * 65536 + 5 = 131077.
double FootWithHat(double foot, int hat) {
  const int64_t kept = static_cast<int64_t>(foot) & LOW_HALF;
  return static_cast<double>((static_cast<int64_t>(hat) << 16) | kept);
}

int GodEquipLook(int lowest_god_slot_level) {
  return lowest_god_slot_level >= 1 ? GOD_EQUIP_SET_EFFECT : 0;
}

}  // namespace ostrel::testserver
