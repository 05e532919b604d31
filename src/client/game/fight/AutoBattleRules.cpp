/*
 * Makes the choices of automatic fighting in free functions that keep no state between calls; the
 * wander is the one argument they change. Both forms of target selection end in the same
 * comparison, the snapshot form by wrapping its spans as finders. Distances stay squared whole
 * numbers, and the nearest-object searches break ties by object id, so the order of the input does
 * not change their answer. An empty optional means nothing was found, while a skill choice falls
 * back to id 0.
 */
#include "client/game/fight/AutoBattleRules.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "client/systool/GameMath.h"

namespace ostrel::AutoBattle {
namespace {

int Distance2(TilePoint a, TilePoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Writes the range only on success, so a failed probe leaves the caller's last value in place. An
// id of 0 or less, or an unset callback, counts as not usable.
bool Usable(const SkillQuery& query, int skill_id, int& range) {
  if (skill_id <= 0 || !query.usable) return false;
  const auto [ok, reach] = query.usable(skill_id);
  if (ok) range = reach;
  return ok;
}

bool HasBuff(const SkillQuery& query, int group) {
  return query.has_buff && query.has_buff(group);
}

// The nearest living enemy within a squared distance.
std::optional<std::pair<int64_t, int>> NearestEnemyWithin(std::span<const Fighter> objects, TilePoint from,
                                                          int reach2, const EnemyTest& is_enemy) {
  struct Candidate {
    int distance2;
    int64_t obj_id;
    const Fighter* obj;
  };
  // The candidates point into the caller's span, so they must not outlive this call.
  std::vector<Candidate> in_reach;
  for (const Fighter& obj : objects) {
    if (obj.is_dead) continue;
    const int distance2 = Distance2(obj.pos, from);
    // A limit of -1 admits nothing, since a squared distance is never below 0.
    if (distance2 <= reach2) in_reach.push_back({distance2, obj.obj_id, &obj});
  }
  // Once sorted, the first candidate that passes the enemy test is the answer and the rest need no
  // test.
  std::sort(in_reach.begin(), in_reach.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.distance2, a.obj_id) < std::tie(b.distance2, b.obj_id);
  });
  for (const Candidate& candidate : in_reach)
    if (is_enemy ? is_enemy(*candidate.obj) : candidate.obj->is_enemy)
      return std::pair{candidate.obj_id, candidate.distance2};
  return std::nullopt;
}

}  // namespace

// A reach of 2.5 gives 6.25 and so 6: an offset of (2, 1) at 5 is inside, (2, 2) at 8 is not. The
// small addition absorbs rounding: the square root of 3, squared in doubles, falls just under 3
// and would otherwise floor to 2. Zero admits the own cell alone, and a negative reach admits
// nothing.
int ReachLimit2(double reach) {
  if (reach <= 0) return reach == 0 ? 0 : -1;
  return static_cast<int>(std::floor(reach * reach + 1e-9));
}

std::optional<std::pair<int64_t, int>> NearestEnemy(std::span<const Fighter> objects, TilePoint from,
                                                    double reach, const EnemyTest& is_enemy) {
  return NearestEnemyWithin(objects, from, ReachLimit2(reach), is_enemy);
}

std::optional<int64_t> SelectTarget(const NearestFinder& monsters, const NearestFinder& players,
                                    bool players_allowed, double reach) {
  const int limit2 = ReachLimit2(reach);
  auto best = monsters ? monsters(limit2) : std::nullopt;
  if (players_allowed && players) {
    // The limit is inclusive, so the finder may return a player exactly as far off as the monster;
    // the strict comparison then keeps the monster. With a monster at 9, a player at 9 loses and
    // one at 4 wins.
    if (const auto player = players(best ? best->second : limit2);
        player && (!best || player->second < best->second))
      best = player;
  }
  if (!best) return std::nullopt;
  return best->first;
}

std::optional<int64_t> SelectTarget(std::span<const Fighter> monsters, std::span<const Fighter> players,
                                    bool players_allowed, TilePoint from, double reach,
                                    const EnemyTest& is_enemy) {
  auto finder = [&](std::span<const Fighter> objects) {
    // The enemy test is captured by reference, so these finders are valid only while the outer
    // call runs.
    return [objects, from, &is_enemy](int limit2) {
      return NearestEnemyWithin(objects, from, limit2, is_enemy);
    };
  };
  return SelectTarget(finder(monsters), finder(players), players_allowed, reach);
}

bool IsOfKind(const Fighter& monster, int monster_id) {
  return monster.monster_id == monster_id && !monster.is_dead;
}

std::optional<int64_t> NearestOfKind(std::span<const Fighter> monsters, int monster_id, TilePoint from,
                                     double reach) {
  std::optional<std::pair<int64_t, int>> best;
  for (const Fighter& obj : monsters) {
    if (!IsOfKind(obj, monster_id)) continue;
    const int distance2 = Distance2(obj.pos, from);
    if (distance2 > ReachLimit2(reach)) continue;
    // The pair holds the id first and the distance second, so its halves are swapped here to
    // compare distance before id.
    if (!best || std::tie(distance2, obj.obj_id) < std::tie(best->second, best->first))
      best = {{obj.obj_id, distance2}};
  }
  if (!best) return std::nullopt;
  return best->first;
}

bool IsMultiTarget(std::span<const Fighter> monsters, std::span<const Fighter> players, TilePoint at,
                   int range) {
  int count = 0;
  for (const std::span<const Fighter> group : {monsters, players})
    for (const Fighter& obj : group) {
      // Relies on the snapshot's own enemy flag; no enemy test is passed in here.
      if (obj.is_dead || !obj.is_enemy) continue;
      if (std::abs(obj.pos.x - at.x) > range || std::abs(obj.pos.y - at.y) > range) continue;
      if (++count >= 2) return true;
    }
  return false;
}

int CrowdCount(std::span<const Fighter> monsters, int64_t target_id, TilePoint target_pos, int dir,
               int64_t role_pet_id) {
  for (const Fighter& obj : monsters) {
    // A pet id of 0 means none is known, so that comparison is then left out.
    if (obj.obj_id == target_id || obj.is_dead || obj.is_pet ||
        (role_pet_id != 0 && obj.obj_id == role_pet_id))
      continue;
    const int dx = obj.pos.x - target_pos.x;
    const int dy = obj.pos.y - target_pos.y;
    if (std::abs(dx) > 1 || std::abs(dy) > 1) continue;
    // The direction indexes the table below, so it must be checked first. An invalid one excludes
    // no cell.
    if (GameMath::IsValidDir(dir)) {
      const auto& excluded = BAN_YUE_NO_ATK_POINT_LIST[static_cast<size_t>(dir)];
      if (std::any_of(excluded.begin(), excluded.end(),
                      [&](const std::pair<int, int>& cell) { return cell.first == dx && cell.second == dy; }))
        continue;
    }
    return 2;
  }
  return 1;
}

// Works down through tiers: the first list, the buff skill, the general list, then the single and
// group target skills. An id of 0 means nothing is chosen yet and opens the next tier.
SkillChoice ChooseSkill(const GuaJiSkillPri& table, const SkillQuery& query) {
  SkillChoice choice;
  int range = 1;
  for (const PriFirstEntry& entry : table.PRI_FIRST_LIST) {
    if (entry.buff_group) {
      // A buff entry is provisional: the loop goes on, and a later usable entry replaces it. An
      // entry without a buff group ends the search.
      if (!HasBuff(query, *entry.buff_group) && Usable(query, entry.skill_id, range))
        choice = {.skill_id = entry.skill_id, .range = 0};
      continue;
    }
    if (Usable(query, entry.skill_id, range)) {
      choice = {.skill_id = entry.skill_id, .range = range};
      break;
    }
  }
  // For profession 1 an active buff selects the skill itself at range 1, without a call to Usable.
  // The next step covers the case where the buff is missing.
  const auto [buff_skill, buff_group] = table.BUFF_SKILL;
  if (choice.skill_id == 0 && query.profession == 1 && HasBuff(query, buff_group))
    choice = {.skill_id = buff_skill, .range = 1};
  if (choice.skill_id == 0) {
    // Profession 3 goes by whether its pet is out instead of by a buff.
    const bool due = query.profession == 3 ? !query.pet_out : !HasBuff(query, buff_group);
    if (due && Usable(query, buff_skill, range)) choice = {.skill_id = buff_skill, .range = 0};
  }
  if (choice.skill_id == 0)
    for (const int skill_id : table.PRI_LIST)
      if (Usable(query, skill_id, range)) {
        choice = {.skill_id = skill_id, .range = range};
        break;
      }
  if (choice.skill_id != 0 || !query.has_target) return choice;
  const TargetSkill& one = table.ONE_TARGET;
  const TargetSkill& many = table.MANY_TARGET;
  // A failed take leaves the choice as it was, so the caller can try the other skill.
  auto take = [&](const TargetSkill& skill) {
    if (!Usable(query, skill.skill_id, range)) return false;
    choice = {.skill_id = skill.skill_id, .range = range};
    return true;
  };
  if (one.enabled && many.enabled) {
    // If the group skill has a buff group, poison decides: an unpoisoned target counts as 2 and
    // puts the group skill first. Otherwise the callback is asked, and without one the crowd stays
    // 1.
    int crowd = 1;
    if (many.buff_group)
      crowd = query.target_poisoned ? 1 : 2;
    else if (query.crowd)
      crowd = query.crowd();
    if (crowd >= 2) {
      if (!take(many)) take(one);
    } else if (!take(one)) {
      take(many);
    }
  } else if (many.enabled) {
    take(many);
  } else if (one.enabled) {
    take(one);
  }
  return choice;
}

std::optional<TilePoint> FindWanderPoint(Wander& wander, const std::function<bool(TilePoint)>& is_blocked,
                                         const RandomInt& random) {
  for (int count = 2;; ++count) {
    int dir = wander.dir;
    // Tries 2 to 10 use the full distance, then each further 8 take off a tenth: 0.9 for 11 to 18,
    // 0.8 for 19 to 26. The scale reaches 0 at count 83, which ends the loop after 81 tries.
    const double scale = 1 - std::ceil(std::max(count - 10, 0) / 8.0) / 10;
    if (scale <= 1e-9) return std::nullopt;
    if (count == 2) wander.rand_limit = random(15, 25);
    // The subtraction stops rounding noise from adding a cell: 20 times a scale of 0.3 comes out
    // just above 6 and would become 7.
    const int off = static_cast<int>(std::ceil(wander.rand_limit * scale - 1e-9));
    if (dir < 1 || dir > 8) dir = 1;
    const GameMath::DirStep step = GameMath::DirOffset[static_cast<size_t>(dir - 1)];
    const TilePoint candidate{wander.centre.x + step.x * off, wander.centre.y + step.y * off};
    wander.dir = dir;
    if (off != 20 && !(is_blocked && is_blocked(candidate))) return candidate;
    if (count == 2) {
      // Picks one of the seven other directions with one draw. For direction 3, draws 1 and 2
      // stand, and 3 to 7 become 4 to 8.
      const int drawn = random(1, 7);
      wander.dir = drawn < dir ? drawn : drawn + 1;
    } else {
      // A 9 is turned back to 1 by the range check of the next round.
      wander.dir = dir + 1;
    }
  }
}

std::optional<int64_t> ChoosePickUp(std::span<const Drop> drops, TilePoint from, double now) {
  const Drop* best = nullptr;
  int best_distance2 = 0;
  for (const Drop& drop : drops) {
    // A lock that ends exactly at now no longer holds the drop back.
    if (!drop.passes_filter || !drop.is_remind || drop.locked_until > now) continue;
    const int distance2 = Distance2(drop.pos, from);
    if (best == nullptr || std::tie(drop.fall_priority, distance2, drop.obj_id) <
                               std::tie(best->fall_priority, best_distance2, best->obj_id)) {
      best = &drop;
      best_distance2 = distance2;
    }
  }
  if (best == nullptr) return std::nullopt;
  return best->obj_id;
}

}  // namespace ostrel::AutoBattle
