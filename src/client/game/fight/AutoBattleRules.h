#pragma once

// The decisions of auto-battle, taken from a small snapshot of the scene so that they depend on nothing
// else: which enemy to fight, which skill to use on it, whether it stands in a crowd, where to wander when
// nothing is in sight and which drop to pick up. Randomness comes from the caller.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "client/game/skill/SkillTables.h"
#include "native/map/PathFinder.h"

namespace ostrel::AutoBattle {

// A monster or a player as the decisions see it.
struct Fighter {
  int64_t obj_id = 0;
  TilePoint pos;  // Its fight cell.
  bool is_enemy = false;
  bool is_dead = false;
  bool is_pet = false;
  int monster_id = 0;
};

// A drop as the pick-up sees it.
struct Drop {
  int64_t obj_id = 0;
  TilePoint pos;
  bool passes_filter = false;  // The player's pick-up filter lets it through.
  bool is_remind = false;      // Flagged for the automatic pick-up.
  double locked_until = 0;     // Chosen before; skipped until then.
  int fall_priority = 0;       // Lower is picked first.
};

// Whether an object is an enemy; without one, its `is_enemy` says. Asking the scene is costly, so the search
// asks only about the objects in reach, nearest first, until one is an enemy.
using EnemyTest = std::function<bool(const Fighter&)>;

// The nearest living enemy within `reach` cells of `from`, and its squared distance. Distances are compared
// squared on both sides, so the reach is a true radius. Ties go to the lower object id.
std::optional<std::pair<int64_t, int>> NearestEnemy(std::span<const Fighter> objects, TilePoint from,
                                                    double reach, const EnemyTest& is_enemy = {});

// The squared limit of a reach in cells.
int ReachLimit2(double reach);

// The nearest living enemy of one group within a squared distance (included), and its squared distance. The
// scene answers it from its grid; a snapshot answers it with NearestEnemy.
using NearestFinder = std::function<std::optional<std::pair<int64_t, int>>(int limit2)>;

// The target among monsters, or also players when allowed: a player replaces the monster only when strictly
// nearer, so the players' search is narrowed to the monster's distance.
std::optional<int64_t> SelectTarget(const NearestFinder& monsters, const NearestFinder& players,
                                    bool players_allowed, double reach);
std::optional<int64_t> SelectTarget(std::span<const Fighter> monsters, std::span<const Fighter> players,
                                    bool players_allowed, TilePoint from, double reach,
                                    const EnemyTest& is_enemy = {});

// Whether a monster counts in the hunt for a kind: alive and of that kind, whatever its relation.
bool IsOfKind(const Fighter& monster, int monster_id);
// The nearest living monster of a kind within `reach` cells (plain distance), whatever its relation.
std::optional<int64_t> NearestOfKind(std::span<const Fighter> monsters, int monster_id, TilePoint from,
                                     double reach);

// Whether at least two living enemies, monsters counted first, then players, stand in the square of `range`
// cells round (x, y).
bool IsMultiTarget(std::span<const Fighter> monsters, std::span<const Fighter> players, TilePoint at,
                   int range);

// 2 when another living monster that is no pet and not the role's own pet stands in the 3x3 square round the
// target's cell; 1 otherwise. With a direction (0-7, from the target towards the role), a monster on one of
// the three cells on the far side of the target is skipped.
int CrowdCount(std::span<const Fighter> monsters, int64_t target_id, TilePoint target_pos, int dir,
               int64_t role_pet_id);

// What the skill choice asks about the role and its target.
struct SkillQuery {
  int profession = 0;
  // Whether the automation may cast the skill now, and its reach.
  std::function<std::pair<bool, int>(int skill_id)> usable;
  std::function<bool(int group)> has_buff;
  bool pet_out = false;
  bool has_target = false;
  bool target_poisoned = false;
  // The crowd round the target (1 or 2), asked only when it matters.
  std::function<int()> crowd;
};

struct SkillChoice {
  int skill_id = 0;  // 0: melee.
  int range = 1;
};

SkillChoice ChooseSkill(const GuaJiSkillPri& table, const SkillQuery& query);

// The wander under way.
struct Wander {
  TilePoint centre;
  int dir = 1;  // 1-8: the eight-way direction numbers plus one.
  int rand_limit = 15;
};

// Draws a whole number from lo to hi, both included.
using RandomInt = std::function<int(int lo, int hi)>;

// The point to walk to, turning the direction after a blocked point or one exactly 20 cells off; none once
// the tries run out. Leaves the direction for the next wander in `wander`.
std::optional<TilePoint> FindWanderPoint(Wander& wander, const std::function<bool(TilePoint)>& is_blocked,
                                         const RandomInt& random);

// The drop to pick: among those the filter lets through, flagged for reminding and not locked at `now`, the
// lowest fall priority, then the nearest, then the lower id.
std::optional<int64_t> ChoosePickUp(std::span<const Drop> drops, TilePoint from, double now);

}  // namespace ostrel::AutoBattle
