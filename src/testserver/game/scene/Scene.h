#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocolcommon/records/SceneRecords.h"
#include "testserver/game/scene/SceneGrid.h"
#include "testserver/game/scene/SceneMap.h"

namespace ostrel::testserver {

// A kind of monster: ordinary ones are above 0, as the client reads it.
inline constexpr int MONSTER_TYPE_COMMON = 1;
// The monster that stands where a boss fell until it returns (GlobalConfig.TombstoneMonsterID of the tables);
// its enter message carries when it vanishes.
inline constexpr int TOMBSTONE_MONSTER_ID = 437;
// How long a monster takes over a tile, in milliseconds, unless it is told.
inline constexpr int MONSTER_MOVE_SPEED = 800;

// What a scene holds beside its players: an NPC, a monster, a bot player (EntityType::Role) that the
// server scripts, which others see as a player, or an item dropped on a tile (EntityType::FallItem).
struct SceneObject {
  int64_t obj_id = 0;
  EntityType entity_type = EntityType::Monster;
  std::string name;
  Tile tile;
  int dir = 4;
  int monster_id = 0;  // Monsters.
  int monster_type = MONSTER_TYPE_COMMON;
  int npc_id = 0;  // NPCs.
  int prof = 0;    // Bot players.
  int level = 1;
  int hp = 100;
  int max_hp = 0;    // The hit points it starts with when 0.
  int model_id = 0;  // Drops: the icon of the item.
  int move_speed = MONSTER_MOVE_SPEED;
  int drop_item_id = 0;  // Monsters: what falls where one dies; 0 drops nothing. Drops: what lies there.
  int drop_num = 1;
  bool drop_remind = true;  // The drop may be picked up automatically.
  int drop_item_type = 0;   // Drops: the item's type and level, from the world's item list.
  int drop_level = 0;
  int drop_coins = 0;  // Monsters: the coins that fall beside their item; 0 none. Drops: coins, not an item.
  // Monsters: what their blows on a player draw from (FightRules). A monster with no attack strikes nobody.
  int attack = 0;      // The low bound of its attack.
  int attack_max = 0;  // The high bound; the low one when below it.
  int defence = 0;     // The bounds of its defence, against physical and magic attacks alike.
  int defence_max = 0;
  int hit = 0;  // In ten-thousandths, against the other's dodge.
  int dodge = 0;
  int crit_rate = 0;           // The chance of a critical blow, in ten-thousandths.
  int crit_power = 0;          // What a critical blow adds.
  int attack_ms = 0;           // Between two of its blows; the fight's default when 0.
  int attack_range = 1;        // How many tiles away it reaches a player.
  int64_t next_attack_ms = 0;  // When on the scene's clock it may strike next.
  // The role whose own fight it was called up for (a tower floor, a tower defence wave), which it strikes on
  // a safe tile too; 0 for a monster of everyone's, which strikes nobody there.
  uint32_t foe_of = 0;
  Tile home;                   // It wanders at most `wander_radius` steps from here; 0 stands still.
  int wander_radius = 0;
  int respawn_ms = 0;  // Monsters: how long after its death it stands at home again; 0 never.
  int64_t live_until = 0;  // A tombstone: when it vanishes, in Unix seconds.
  // A pet (EntityType::Pet): the object of the role it belongs to. A drop: the object of the role that alone
  // may pick it up (0 for anybody's).
  int64_t owner_obj_id = 0;
};

// An object that a wander moved, and the tile it left.
struct WanderStep {
  int64_t obj_id = 0;
  Tile from;
  int from_dir = 0;  // The way it faced before.
};

// One scene of the world: its map and what stands on it. Wandering draws from a generator of the seed
// given, so that the same seed walks the same ways.
class Scene {
 public:
  Scene(SceneMap map, uint32_t seed) : map_(std::move(map)), random_(seed) {}

  const SceneMap& Map() const { return map_; }

  // Where a step of the main role ends: it names the tile it leaves, `from`, and its direction. Nothing when
  // it leaves another tile than `known`, the server's, or goes in no direction, off the map, or onto a
  // blocked tile; a role that stands on a blocked tile may step onto any tile of the map, as the client lets
  // it, so that it can get out.
  std::optional<Tile> CheckStep(Tile known, Tile from, int dir) const;

  // Makes a tile refuse steps onto it, or take them again, whatever the map says; the client's map does not
  // know, so a test can have the server correct a step the client thought open.
  void SetBlocked(Tile tile, bool blocked);
  // Where a push of up to `tiles` tiles in direction `dir` from `from` ends: before the first tile off the
  // map, not walkable, blocked or a door. `from` itself when the first tile is such, or `dir` is none.
  Tile PushEnd(Tile from, int dir, int tiles) const;
  // Where a role put on `tile` stands: the tile itself unless an NPC stands there, whose figure would cover
  // it; else the nearest walkable tile beside it within ARRIVAL_REACH steps that is no door and holds no NPC
  // (of each ring the first from straight up, clockwise); the tile itself when there is none.
  static constexpr int ARRIVAL_REACH = 3;
  Tile ArrivalAt(Tile tile) const;

  // The object, filed under its id, which must be new; its home is where it starts.
  SceneObject& Add(SceneObject object);
  // False when there is no such object.
  bool Remove(int64_t obj_id);
  // For the undo of a change: where the object stands in the order of the objects, nothing for none; an
  // object put back as it was (its home kept) at that place; and an object that is there again as it was,
  // on the tile it stood on.
  std::optional<size_t> PositionOf(int64_t obj_id) const;
  void PutBack(SceneObject object, size_t position);
  void Restore(const SceneObject& before);
  // Moves an object onto a tile, facing `dir`, whatever stands between; nothing for no such object.
  void Place(int64_t obj_id, Tile tile, int dir);
  // The object may be changed through the pointer, but not its tile, by which it is filed. The pointer lasts
  // until the next Add or Remove.
  SceneObject* Find(int64_t obj_id);
  const SceneObject* Find(int64_t obj_id) const;
  // In the order they were added.
  const std::vector<SceneObject>& Objects() const { return objects_; }
  // The objects within the box of half sides `half_width` and `half_height` round `centre`, in the order
  // they were added.
  std::vector<const SceneObject*> ObjectsNear(Tile centre, int half_width, int half_height) const;

  // Gives every object that wanders one chance at a step: onto a walkable tile that is no door, within its
  // range. Answers the steps taken, in the order of the objects.
  std::vector<WanderStep> Wander();
  // Moves the object one step in direction `dir` onto a walkable tile that is no door. False, with nothing
  // moved, for no such object or a step that is not open.
  bool Step(int64_t obj_id, int dir);

 private:
  SceneMap map_;
  std::vector<SceneObject> objects_;
  std::unordered_map<int64_t, size_t> index_;  // Where each object is in `objects_`, by id.
  SceneGrid grid_;
  std::set<Tile> blocked_;
  std::mt19937 random_;
};

}  // namespace ostrel::testserver
